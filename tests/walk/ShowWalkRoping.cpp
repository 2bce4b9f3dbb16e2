// The walk on the roping event: its team run on the run page, then a team ridden in there, which
// the live standing ranks from its first run without a Recalc; then its draw slips printed.
#include "ShowWalk.h"
#include "XInput.h"

#include "draw/frmDraw.h"
#include "draw/frmDrawControls.h"
#include "platform/Ask.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "run/frmRunRace.h"
#include "run/frmRunRaceControls.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace X = XInput;

namespace {

using L = frmRunRaceLogic;
// Has to match the name SetUpTheShow types for its second event; the tree, the labels and the draw
// page's grid are searched with it.
const QString kRoping = QStringLiteral("Team Roping");

// Picks the member from the roper picker's list, opened with its arrow.
void PickRoper(QComboBox& picker, qint64 member)
{
    // Aims 6 pixels in from the right edge at half height, where the arrow is. A list that is
    // already open is left alone, as another click there would close it.
    if (!picker.view()->isVisible()) X::Click(&picker, QPoint(picker.width() - 6, picker.height() / 2));
    // The items carry the member's id as data, so the row is found by id and not by how the name
    // is written. An absent member gives row -1.
    ASSERT_TRUE(X::ClickListRow(picker, picker.findData(member))) << picker.objectName().toStdString() << ": the list opens";
    // A popup still open would swallow the next click, so the picker waits until its list is gone.
    EXPECT_TRUE(X::WaitFor([&] { return !picker.view()->isVisible(); }));
}

// The ranking sheet's rows of the entry (its names carry the entry's id as tag), each as its texts.
QList<QStringList> RankingRows(const Grid::SpreadSheet& sheet, qint64 id)
{
    // An unknown entry gives an empty list. Sheet columns count from 1 but the texts from 0, so a
    // reader takes column RankTime, 3, at index 2.
    QList<QStringList> rows;
    // Starts at row 3, so the first two rows are never taken for an entry.
    for (int r = 3; r <= sheet.MaxRows(); ++r) {
        if (sheet.TagValue(1, r) != id) continue;
        QStringList texts;
        for (int c = 1; c <= sheet.MaxCols(); ++c) texts << sheet.Text(c, r).trimmed();
        rows << texts;
    }
    return rows;
}

// Sheet columns counted from 1; RankAll is 2 and RankTime 3, and column 4 is skipped because no
// check reads it.
enum RankingCol { RankName = 1, RankAll, RankTime, RankToFirst = 5 };

} // namespace

void ShowWalk::RideInOnTheRoping()
{
    // Takes the page showing in the frame instead of opening one, so the step that opened the run
    // page must come right before this one.
    auto* page = qobject_cast<frmRunRace*>(m_frame->PageArea->currentWidget());
    ASSERT_TRUE(page) << "the run page is still open";
    const frmRunRaceControls& c = page->Controls();
    ASSERT_TRUE(X::ClickItem(*c.TreeView1, kRoping));
    // The grids are read below, so the walk first waits until the page has switched from the
    // previous event to this one.
    ASSERT_TRUE(X::WaitFor([&] { return c.lblEventName->text().contains(kRoping); })) << c.lblEventName->text().toStdString();
    Grid::Spread& grid = *c.fpSpread10;
    const Grid::SpreadSheet& ranking = c.vaspread2->Sheet();
    // Common tail of the queries here. It ends inside the where clause, so a caller can narrow it
    // by appending " and ...".
    const QString ofEvent = QStringLiteral(" from EventDraw d join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                           "where e.EventName = 'Team Roping'");
    // The highest id is the first team's because the count on the next line allows just one entry.
    const qint64 first = Sql(QStringLiteral("select max(d.EventDrawId)") + ofEvent).toLongLong();
    ASSERT_EQ(Count(QStringLiteral("select count(*)") + ofEvent), 1);

    // A team's run: its row on "All" picked, the time typed, OK.
    auto run = [&](qint64 id, const QString& time) {
        // The row is looked up by the entry's id, and again after OK, so the check holds even if
        // the grid has been refilled or reordered.
        const int row = grid.Sheet().FindRowByTag(L::TagId, id);
        // An assertion in this lambda leaves only the lambda, which is why both calls are wrapped
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(row, 0) << "the team " << id << " has a row on the run grid";
        X::ClickCell(grid, L::AllContestant, row);
        ASSERT_TRUE(X::WaitFor([&] { return c.lstName->count() == 2; })) << "the panel names the header and the heeler";
        X::Retype(c.txtTimerTime, time, QString());
        X::Click(c.cmdRunOk);
        // RunStatus 5 is how the database marks the run that the grid shows as "OK". The leader's
        // time below is also taken from runs with this status.
        EXPECT_TRUE(X::WaitFor([&] { return Count(QStringLiteral("select d.RunStatus") + ofEvent + QStringLiteral(" and d.EventDrawId = ?"), {id}) == 5; }));
        EXPECT_EQ(grid.Sheet().Text(L::AllStatus, grid.Sheet().FindRowByTag(L::TagId, id)), QStringLiteral("OK"));
        EXPECT_DOUBLE_EQ(Sql(QStringLiteral("select d.FinalTime") + ofEvent + QStringLiteral(" and d.EventDrawId = ?"), {id}).toDouble(), time.toDouble());
    };
    ASSERT_NO_FATAL_FAILURE(run(first, QStringLiteral("7.5")));
    // A team has two rows on the Ranking sheet, one for each contestant; the place is read from
    // the first of them.
    ASSERT_EQ(RankingRows(ranking, first).size(), 2);
    EXPECT_EQ(RankingRows(ranking, first)[0][RankAll - 1], QStringLiteral("1"));

    // Ride In: Baker heads, Adams heels, Add Entry, Close.
    const qint64 adams = Sql(QStringLiteral("select MemberId from Members where LastName = 'Adams'")).toLongLong();
    const qint64 baker = Sql(QStringLiteral("select MemberId from Members where LastName = 'Baker'")).toLongLong();
    // Stays false when a step inside the screen fails, because the failed step returns before the
    // line that sets it.
    bool closed = false;
    // The screen is modal: the walk drives it from inside the run page's click, as the user does.
    Ask::PushDialog([&](QDialog& screen) {
        // The handler is given the screen unshown, so it shows it, works it and returns its result
        // in place of the usual modal loop.
        screen.show();
        // A lambda of its own because the ASSERT macros return without a value, while the handler
        // around it must return the dialog's result.
        const auto drive = [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
            screen.activateWindow();
            // Simulated clicks and keys are dependable only once the window is on screen and
            // active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            auto* header = Find<QComboBox>(&screen, "cbxHeader");
            auto* heeler = Find<QComboBox>(&screen, "cbxHeeler");
            // Checks that the header picker is visible and not merely present, since the screen
            // could hold it hidden for other kinds of event.
            ASSERT_TRUE(header && heeler && header->isVisible()) << "the roping layout shows";
            ASSERT_NO_FATAL_FAILURE(PickRoper(*header, baker));
            ASSERT_NO_FATAL_FAILURE(PickRoper(*heeler, adams));
            X::Click(Find<QPushButton>(&screen, "cmdAddRoper"));
            // Counted before Close is clicked, so it is Add Entry that stores the team and not the
            // closing of the screen.
            EXPECT_EQ(Count(QStringLiteral("select count(*)") + ofEvent), 2) << "Add Entry adds the team";
            X::Click(Find<QPushButton>(&screen, "cmdClose"));
            closed = X::WaitFor([&] { return !screen.isVisible(); });
        };
        drive();
        if (screen.isVisible()) screen.reject(); // a failed step leaves no modal screen over the walk
        return screen.result();
    });
    X::Click(c.cmdRideIn);
    // The handler has finished by the time the click returns, so the flag is final here.
    ASSERT_TRUE(closed) << "the ride-in screen was driven and closed";
    EXPECT_EQ(Shown(), QStringList{});

    // The ridden-in team has the newest and so the highest id; the next line makes sure it is not
    // the first team again.
    const qint64 team = Sql(QStringLiteral("select max(d.EventDrawId)") + ofEvent).toLongLong();
    ASSERT_NE(team, first);
    // The inner select sorts by EntryOrder so that the names are strung together header first. A
    // swap of the two pickers would show as "Header:Adams Heeler:Baker".
    EXPECT_EQ(Sql(QStringLiteral("select group_concat(c.Description || ':' || m.LastName, ' ') from (select * from EventDrawContestants "
                                 "order by EntryOrder) c join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                                 "join Members m on m.MemberId = c.MemberId where e.EventName = 'Team Roping' and c.EventDrawId = ?"),
                  {team})
                  .toString(),
              QStringLiteral("Header:Baker Heeler:Adams"));
    // On the Ranking sheet before it runs: the header's row, then the heeler's.
    QList<QStringList> rows = RankingRows(ranking, team);
    ASSERT_EQ(rows.size(), 2) << "the ridden-in team has its rows on the Ranking sheet";
    EXPECT_EQ(rows[0][RankName - 1], QStringLiteral("Baker, Bob"));
    EXPECT_EQ(rows[1][RankName - 1], QStringLiteral("Adams, Amy"));

    // Its first run is ranked and measured against the leader at once.
    ASSERT_NO_FATAL_FAILURE(run(team, QStringLiteral("8.1")));
    // The leader's time is read back as 7.5, and 7.5 - 8.1 = -0.6, so the text is "-0.600". A team
    // behind the leader has a negative gap.
    const double leader = Sql(QStringLiteral("select min(d.FinalTime)") + ofEvent + QStringLiteral(" and d.RunStatus = 5")).toDouble();
    const QString toFirst = QString::number(leader - 8.1, 'f', 3);
    // Pins the computed text to a fixed value, so a wrong leader time cannot slip through by
    // matching an equally wrong sheet.
    EXPECT_EQ(toFirst, QStringLiteral("-0.600"));
    rows = RankingRows(ranking, team);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][RankName - 1], QStringLiteral("Baker, Bob"));
    EXPECT_EQ(rows[0][RankAll - 1], QStringLiteral("2"));
    EXPECT_EQ(rows[0][RankTime - 1], QStringLiteral("8.100"));
    EXPECT_EQ(rows[0][RankToFirst - 1], toFirst);
    // The label's text is parsed and written again with three decimals, so the number is compared
    // and not the label's own format.
    EXPECT_EQ(QString::number(c.lblTimeToFirst->text().toDouble(), 'f', 3), toFirst) << c.lblTimeToFirst->text().toStdString();
    // value() gives an empty text when the row or column is missing, where an index would run past
    // the end; the check then simply fails.
    EXPECT_EQ(RankingRows(ranking, first).value(0).value(RankAll - 1), QStringLiteral("1")) << "the leader keeps first";
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Goes through the draw page: choose the roping event, generate its slips into a grid, then print
// that grid and read the PDF back.
void ShowWalk::PrintTheSlips()
{
    auto* page = qobject_cast<frmDraw*>(Open("cmdDraw"));
    ASSERT_TRUE(page);
    const frmDrawControls& c = page->Controls();
    X::ClickCell(*c.fpSpread9, 1, RowHolding(c.fpSpread9->Sheet(), kRoping));
    // The slips are made for the event the page shows, so the walk waits for the change before it
    // generates them.
    ASSERT_TRUE(X::WaitFor([&] { return c.lblEventName->text().contains(kRoping); })) << c.lblEventName->text().toStdString();
    X::ClickTab(*c.vaTabPro2, QStringLiteral("Time Sheets && Draw Slips"));
    X::Click(Find<QPushButton>(page, "cmdSlips"));
    // Searched for inside the slips tab, so a grid of the same name elsewhere on the page cannot
    // be taken instead.
    auto* slips = Find<Grid::Spread>(c.slipsTab, "fpSpread1");
    ASSERT_TRUE(slips);
    ASSERT_TRUE(X::WaitFor([&] { return slips->Sheet().MaxRows() > 0; })) << "Generate Slips fills the grid";
    // Without this a file from an earlier print would end the wait below at once, and the checks
    // would read the wrong PDF.
    Printer::ClearWritten();
    X::Click(Find<QPushButton>(page, "cmdPreview"));
    ASSERT_TRUE(X::WaitFor([] { return !Printer::Written().isEmpty(); })) << "Print writes the slips";
    const QString pdf = Printer::Written().constFirst();
    EXPECT_EQ(OutputFiles::PdfTitle(pdf), QStringLiteral("Draw Slips"));
    EXPECT_EQ(PdfWords::Overlaps(pdf).join('\n'), QString());
    // Each slip whole on its page: a page holds as many slip tops as slip bottoms.
    const auto words = PdfWords::Read(pdf);
    // The texts are joined with spaces because a caption such as "Total 1st & 2nd" may come out of
    // the PDF in several pieces.
    const QString all = PdfWords::Texts(words).join(QLatin1Char(' '));
    for (const char* caption : {"Cattle Number", "Total 1st & 2nd"}) EXPECT_TRUE(all.contains(QLatin1String(caption))) << caption;
    for (int p = 1; p <= OutputFiles::PdfPages(pdf); ++p) {
        const QStringList texts = PdfWords::Texts(words, p);
        // "Contestants" stands at the top of a slip and "Penned" at the bottom. Two whole slips on
        // a page give 2 and 2; a slip split over the page end would give 2 and 1 there.
        EXPECT_EQ(texts.count(QStringLiteral("Contestants")), texts.count(QStringLiteral("Penned"))) << "page " << p;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}
