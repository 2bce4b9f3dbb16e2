// The walk after the runs: the results page ranks them, Apply Points & Payouts pays the places
// (and asks before it clears what no place pays), and Create Go's makes the next go of the best.
#include "ShowWalk.h"
#include "XInput.h"

#include "draw/frmDraw.h"
#include "draw/frmDrawControls.h"
#include "platform/Ask.h"
#include "platform/PageBrowser.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace X = XInput;

namespace {

// Columns of the points and payouts grid: one contestant an entry, so the team's column is hidden
// and the contestant's money is the entry's.
enum PayoutCol { Earnings = 3, Points = 4, Contestant = 9 };

} // namespace

// Needs the three barrels runs already stored and the two paying places set up for that event. The
// random draw decides who rode which time, so the expected names come from ByTime and none is
// written out here.
void ShowWalk::ResultsAndPayouts()
{
    QWidget* page = Open("cmdResults");
    ASSERT_TRUE(page);
    auto* outer = Find<QTabWidget>(page, "vaTabPro1");
    auto* inner = Find<QTabWidget>(page, "vaTabPro2");
    auto* tree = Find<QTreeWidget>(page, "trvEvents");
    auto* grid = Find<Grid::Spread>(page, "fpPp");
    auto* browser = Find<PageBrowser>(page, "WebBrowser1");
    ASSERT_TRUE(outer && inner && tree && grid && browser);
    // Taken once and read again after each click, so the checks below see whatever the grid holds
    // at that moment.
    const Grid::SpreadSheet& pp = grid->Sheet();
    // The places as the page and the grid list them: fastest first.
    auto ranked = [&](const char* when) {
        // A failed assertion here leaves just the lambda; the walk itself goes on with the next
        // step. Rows 1 to 3 are the places, rows 4 and 5 the two group rows.
        ASSERT_EQ(pp.MaxRows(), 5) << when << ": three places, then the empty \"No Time\" and \"Disqualified\" groups";
        for (int place = 1; place <= 3; ++place) EXPECT_EQ(pp.Text(Contestant, place), ByTime(place)) << when << ", place " << place;
        EXPECT_TRUE(browser->toPlainText().contains(ByTime(1))) << when << ": the results page names the winner";
    };
    // The money and points the database holds for the entry of a place.
    auto held = [&](int place) {
        // Shared tail of the three queries in the return below. The entry is found through its
        // contestant's "Last, First" name, which picks one row because the event has one
        // contestant an entry and the names differ.
        const QString of = QStringLiteral("from EventDraw d join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                          "join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId and "
                                          "c.EventDrawId = d.EventDrawId join Members m on m.MemberId = c.MemberId "
                                          "where e.EventName = ? and m.LastName || ', ' || m.FirstName = ?");
        // Bound in the order of the question marks: event name, then contestant. ByTime sorts by
        // time alone, so paying or clearing money never changes which entry a place stands for.
        const QVariantList key{kBarrels, ByTime(place)};
        return QStringLiteral("%1/%2/%3")
            .arg(Sql(QStringLiteral("select d.Earnings ") + of, key).toDouble())
            .arg(Sql(QStringLiteral("select c.Earnings ") + of, key).toDouble())
            .arg(Sql(QStringLiteral("select c.Points ") + of, key).toDouble());
    };

    // The tree is clicked after this tab is in front, since a real mouse click needs the widget on
    // screen.
    X::ClickTab(*outer, QStringLiteral("Results"));
    ASSERT_TRUE(X::ClickItem(*tree, kBarrels));
    ranked("after the event's click");
    // Recalculating unchanged runs has to leave the ranking as the event's click gave it.
    X::Click(Find<QPushButton>(page, "cmdRecalc"));
    ranked("after Calculate");

    // The doubled ampersand is Qt's way to write a literal one in a tab caption; a single one
    // would mark a shortcut key.
    X::ClickTab(*inner, QStringLiteral("Payouts && Points"));
    X::Click(Find<QPushButton>(page, "cmdApply"));
    // The event's first place pays $100 and 10 points, its second $50 and 5 points. Third place
    // has no paying row and must end with nothing.
    EXPECT_EQ(held(1), QStringLiteral("100/100/10"));
    EXPECT_EQ(held(2), QStringLiteral("50/50/5"));
    EXPECT_EQ(held(3), QStringLiteral("0/0/0"));
    // Joins the grid's own texts, money then points, so a failure prints what the user would see,
    // such as "$50.00 5.00".
    const auto shown = [&](int place) { return pp.Text(Earnings, place) + QLatin1Char(' ') + pp.Text(Points, place); };
    EXPECT_EQ(shown(1), QStringLiteral("$100.00 10.00"));
    EXPECT_EQ(shown(2), QStringLiteral("$50.00 5.00"));
    // Reading Shown also empties it for the checks that follow: the loop below expects one
    // question a pass, not a growing list.
    EXPECT_TRUE(Shown().isEmpty()) << "nobody held money: no question";

    // Money typed for the third place is stored; Apply then asks whether to clear it, No keeps it.
    X::TypeInCell(*grid, Earnings, 3, QStringLiteral("10"));
    // The typed amount reaches both the entry and its contestant, while the points stay 0. That
    // leaves one entry holding money no place pays, which is what Apply must ask about.
    EXPECT_EQ(held(3), QStringLiteral("10/10/0"));
    const QString question = QStringLiteral("1 listed entry holds money or points that no place pays now. Clear them?");
    // No has to come first: it leaves "10/10/0" in place, so the second Apply still has something
    // to ask about. With Yes first, the money would be gone and the next pass would get no
    // question.
    for (const auto& [answer, third] : {std::pair{Ask::Answer::No, "10/10/0"}, {Ask::Answer::Yes, "0/0/0"}}) {
        // Queued before the click because Apply asks its question while the click is being
        // handled.
        Ask::PushAnswer(answer);
        X::Click(Find<QPushButton>(page, "cmdApply"));
        EXPECT_EQ(Shown(), QStringList{question});
        // Applying again must set the paid places to the same amounts, not add to them: after
        // three Applies first place still holds 100, not 300.
        EXPECT_EQ(held(1), QStringLiteral("100/100/10"));
        EXPECT_EQ(held(2), QStringLiteral("50/50/5"));
        EXPECT_EQ(held(3), QLatin1String(third)) << (answer == Ask::Answer::Yes ? "Yes clears" : "No keeps");
        EXPECT_EQ(shown(1), QStringLiteral("$100.00 10.00"));
        // The grid has to follow the database after either answer, without a fresh click on the
        // event.
        EXPECT_EQ(pp.Text(Earnings, 3), answer == Ask::Answer::Yes ? QStringLiteral("$0.00") : QStringLiteral("$10.00"));
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // Paper reads as the screen does: the grid's print shows its money, points and captions whole.
    Printer::ClearWritten();
    // The list of written files was emptied just above, so the first one in it is the file from
    // this click.
    X::Click(Find<QPushButton>(page, "cmdPrintPP"));
    ASSERT_TRUE(X::WaitFor([] { return !Printer::Written().isEmpty(); })) << "Print writes the grid";
    const QString pdf = Printer::Written().constFirst();
    EXPECT_EQ(OutputFiles::PdfTitle(pdf), QStringLiteral("Points & Payouts"));
    // Joined into one string so that a failure names the texts that overlap; no overlaps gives an
    // empty string.
    EXPECT_EQ(PdfWords::Overlaps(pdf).join('\n'), QString());
    const QStringList words = PdfWords::Texts(PdfWords::Read(pdf));
    // The list compares whole texts, so "$100.00" does not pass for "10.00", and an amount cut off
    // at a column's edge is not found.
    for (const char* whole : {"$100.00", "10.00", "$50.00"}) EXPECT_TRUE(words.contains(QLatin1String(whole))) << whole;
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Makes a second go from the two fastest barrels entries and leaves it in the database as the
// event "Short Go". It needs the three finished runs; the money paid out earlier plays no part in
// its checks.
void ShowWalk::NextGo()
{
    auto* page = qobject_cast<frmDraw*>(Open("cmdDraw"));
    ASSERT_TRUE(page);
    X::Click(page->Controls().cmdGo);
    QPointer<QWidget> window; // the window deletes itself when it closes
    // The click gives no handle to the window it opens, so the top-level windows are searched by
    // object name until a visible one turns up.
    ASSERT_TRUE(X::WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPenGo") && w->isVisible()) window = w;
        return window != nullptr;
    })) << "Create Go's opens";
    auto* events = Find<Grid::Spread>(window, "fpSpread4");
    auto* teams = Find<Grid::Spread>(window, "fpSpread3");
    auto* location = Find<Grid::Spread>(window, "fpSpread1");
    ASSERT_TRUE(events && teams && location);

    const int source = RowHolding(events->Sheet(), kBarrels);
    // RowHolding returns 0 when nothing matches, and that must not go on as a row to click.
    ASSERT_GT(source, 0);
    // The click in column 1 puts a "1" there, the grid's sign for a ticked row.
    X::ClickCell(*events, 1, source);
    EXPECT_EQ(events->Sheet().Text(1, source), QStringLiteral("1")) << "the event is ticked";
    X::Click(Find<QPushButton>(window, "cmdSel"));
    const Grid::SpreadSheet& ranked = teams->Sheet();
    // All three entries have a finished run, so all three are offered, fastest first, with the
    // name in column 5.
    ASSERT_EQ(ranked.MaxRows(), 3);
    for (int place = 1; place <= 3; ++place) EXPECT_EQ(ranked.Text(5, place), ByTime(place)) << "team " << place;
    // The best two go on.
    X::Retype(Find<QLineEdit>(window, "txtNumber"), QStringLiteral("2"));
    // The ticks of the three rows strung together: "110" means teams 1 and 2 are chosen and team 3
    // is not. The number typed above sets them without a click on a row.
    EXPECT_EQ(ranked.Text(1, 1) + ranked.Text(1, 2) + ranked.Text(1, 3), QStringLiteral("110"));
    X::Click(Find<QPushButton>(window, "cmdLoad"));
    EXPECT_EQ(Find<Grid::Spread>(window, "fpSpread2")->Sheet().MaxRows(), 2);
    // Picks where the new go will stand in the order of events.
    X::ClickCell(*location, 1, 1);
    // Text takes the column first, so this is column 0 of row 1, beside the row just clicked.
    EXPECT_EQ(location->Sheet().Text(0, 1), QStringLiteral("Go will be assigned here >>>"));
    X::Retype(Find<QLineEdit>(window, "txtGoName"), QStringLiteral("Short Go"));
    X::Click(Find<QPushButton>(window, "OKButton"));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Go 'Short Go' Created")});

    // ShowEvents is joined to itself: g is the new go, b the event whose EventId g carries in
    // EventGoId. A value comes back only if the go points at the barrels event.
    const QVariant go = Sql(QStringLiteral("select g.EventId from ShowEvents g join ShowEvents b on b.RaceId = g.RaceId and b.EventId = g.EventGoId "
                                           "where g.EventName = 'Short Go' and b.EventName = ?"),
                            {kBarrels});
    ASSERT_TRUE(go.isValid()) << "the go is made under its base event";
    // Both entries of the go must carry the barrels event's id in GoEventId; an entry without the
    // link would bring the count below 2.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw d join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                   "where e.EventName = 'Short Go' and d.GoEventId = (select EventId from ShowEvents where EventName = ?)"),
                    {kBarrels}),
              2)
        << "each entry of the go links to its first-go entry";
    QStringList expected{ByTime(1), ByTime(2)};
    // The query lists names alphabetically, so the expected pair is sorted too. The check is about
    // who goes on, not in which order they will ride.
    expected.sort();
    EXPECT_EQ(Sql(QStringLiteral("select group_concat(name, '|') from (select m.LastName || ', ' || m.FirstName as name from EventDraw d "
                                 "join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                                 "join Members m on m.MemberId = c.MemberId join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                 "where e.EventName = 'Short Go' order by name)"))
                  .toString(),
              expected.join(QLatin1Char('|')))
        << "the two fastest go on";
    // The list must refresh while the window stays open, with the new row below the one it was
    // made from.
    EXPECT_GT(RowHolding(events->Sheet(), QStringLiteral("Short Go")), source) << "the event list shows the new go under its event";
    X::Click(Find<QPushButton>(window, "CancelButton"));
    // Two ends count as closed: the pointer has turned null because the window is already deleted,
    // or the window is hidden and its deletion still pending.
    EXPECT_TRUE(X::WaitFor([&] { return !window || !window->isVisible(); }));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}
