// The walk's first steps: the first start, the show and its events, the members.
#include "ShowWalk.h"
#include "XInput.h"

#include "core/Module1.h"
#include "members/frmContestant.h"
#include "platform/grid/Spread.h"
#include "setup/frmSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QScreen>
#include <QStackedWidget>
#include <iostream>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace X = XInput;

namespace {

// The first event pays two places: 10 points and $100, 5 points and $50.
void PointsAndPayouts(frmSetup& page)
{
    // Called with the first event still selected, as the places belong to the chosen event. It
    // returns nothing so that the ASSERT macros can be used; the caller checks for their failure.
    auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("vaTabPro1"));
    ASSERT_TRUE(tabs);
    X::ClickTab(*tabs, QStringLiteral("P && P"));
    // The grid and the button are looked up under the tab in front, which keeps same-named
    // controls on other tabs out.
    QWidget* tab = tabs->currentWidget();
    auto* places = tab->findChild<Grid::Spread*>(QStringLiteral("fpSpread3"));
    auto* add = tab->findChild<QPushButton*>(QStringLiteral("cmdAddRow"));
    ASSERT_TRUE(places && add);
    // Points first, then dollars, in order of place: the first pair becomes place 1.
    const std::pair<const char*, const char*> pays[] = {{"10", "100"}, {"5", "50"}};
    int row = 0;
    for (const auto& [points, money] : pays) {
        X::Click(add);
        // The row number moves on inside the check: after each click the grid must have exactly
        // one row more, and that row is then filled.
        ASSERT_EQ(places->Sheet().MaxRows(), ++row);
        X::TypeInCell(*places, 2, row, QLatin1String(points));
        X::TypeInCell(*places, 3, row, QLatin1String(money));
    }
    // Goes back to the tab where the caller carries on with the next event.
    X::ClickTab(*tabs, QStringLiteral("General"));
}

} // namespace

// Creates the main frame that the later steps work in, so it has to run before them.
void ShowWalk::FirstStart()
{
    m_frame = std::make_unique<frmFrame>();
    ASSERT_TRUE(m_frame->MDIForm_Load());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    // The walk types and clicks like a user, so the frame must be active before the first key is
    // sent.
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    // With no location stored the program made its database from the template and went on.
    EXPECT_TRUE(QFileInfo::exists(QDir(Module1::DbPath).filePath(QStringLiteral("CorvaneData.db")))) << Module1::DbPath.toStdString();
    // The template brings configuration but no shows, so a count above 0 would mean the walk did
    // not start from a fresh database.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Shows")), 0);
    EXPECT_GE(Count(QStringLiteral("select count(*) from ShowConfig")), 1);
    EXPECT_TRUE(Shown().isEmpty());
}

// Builds what the other steps rest on: one show, one fee and two events, the first with paying
// places. The name and fee fields are checked in the database right after typing, since no save
// button is clicked.
void ShowWalk::SetUpTheShow()
{
    auto* page = qobject_cast<frmSetup*>(Open("cmdSetup"));
    ASSERT_TRUE(page);
    auto* race = Find<QComboBox>(page, "cbxRace");
    auto* name = Find<QLineEdit>(page, "txtName");
    auto* events = Find<Grid::Spread>(page, "fpSpread1");
    ASSERT_TRUE(race && name && events);
    X::Click(Find<QPushButton>(page, "cmdCreate"));
    ASSERT_EQ(Count(QStringLiteral("select count(*) from Shows")), 1);
    X::Retype(name, QStringLiteral("Spring Classic"));
    EXPECT_EQ(Sql(QStringLiteral("select RaceName from Shows")).toString(), QStringLiteral("Spring Classic"));
    // The list of shows has to take over the new name as well, not just the database.
    EXPECT_EQ(race->currentText(), QStringLiteral("Spring Classic"));

    // A show fee for the stalls: Add, then its name and amount typed into the fee grid.
    auto* fees = Find<Grid::Spread>(page, "fpFees");
    X::Click(Find<QPushButton>(page, "cmdAddFee"));
    ASSERT_EQ(fees->Sheet().MaxRows(), 1);
    X::TypeInCell(*fees, 1, 1, QStringLiteral("Stall"));
    X::TypeInCell(*fees, 2, 1, QStringLiteral("25"));
    // Read without a condition, as the show has this one fee.
    EXPECT_EQ(Sql(QStringLiteral("select FeeDesc from ShowFees")).toString(), QStringLiteral("Stall"));
    EXPECT_EQ(Sql(QStringLiteral("select FeeAmt from ShowFees")).toDouble(), 25.0);

    // A time event with an entry fee, and a roping event of two contestants.
    const struct {
        // Kept as text because the fields are typed into; the checks below turn the numbers back
        // into integers.
        const char* name;
        const char* format; // picked from the format list; null keeps "Time"
        const char* contestants;
        const char* fee;
    } made[] = {{"Open Barrels", nullptr, "1", "50"}, {"Team Roping", "Roping", "2", "80"}};
    auto* eventName = Find<QComboBox>(page, "cbxEvents");
    auto* format = Find<QComboBox>(page, "cbxFormat");
    ASSERT_TRUE(eventName && format);
    int row = 0;
    for (const auto& e : made) {
        SCOPED_TRACE(e.name);
        X::Click(Find<QPushButton>(page, "cmdAdd"));
        // The message gathers the number of stored events, what was asked, the focused widget and
        // the one under the mouse, to tell a click that went astray from an Add that did nothing.
        ASSERT_EQ(events->Sheet().MaxRows(), ++row) << Count(QStringLiteral("select count(*) from ShowEvents")) << " events; "
                                                    << Shown().join('|').toStdString() << " focus "
                                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-")
                                                    << " under " << (QApplication::widgetAt(QCursor::pos()) ? QApplication::widgetAt(QCursor::pos())->objectName().toStdString() : "-");
        X::Retype(eventName, QLatin1String(e.name));
        if (e.format) {
            X::Click(format);
            // findText gives the row in the list, or -1 if the format is not offered, and the
            // click then cannot succeed.
            ASSERT_TRUE(X::ClickListRow(*format, format->findText(QLatin1String(e.format))));
            // Tab moves on from the format list, as a user would, before the next field is typed
            // into.
            X::Key(QStringLiteral("Tab"));
        }
        X::Retype(Find<QLineEdit>(page, "mskNoofContestants"), QLatin1String(e.contestants));
        X::Retype(Find<QLineEdit>(page, "mskAmt"), QLatin1String(e.fee));
        const QVariantList key{QString::fromLatin1(e.name)};
        // An event made without touching the format list must be stored as "Time".
        EXPECT_EQ(Sql(QStringLiteral("select EventFormat from ShowEvents where EventName = ?"), key).toString(),
                  QLatin1String(e.format ? e.format : "Time"));
        // Count serves here to read one whole number from a column; nothing is counted.
        EXPECT_EQ(Count(QStringLiteral("select EventNoOfContestants from ShowEvents where EventName = ?"), key), QString::fromLatin1(e.contestants).toInt());
        EXPECT_EQ(Count(QStringLiteral("select EventAmt from ShowEvents where EventName = ?"), key), QString::fromLatin1(e.fee).toInt());
        EXPECT_EQ(events->Sheet().Text(1, row), QLatin1String(e.name));
        // Just the first event gets places, and at once, while it is still the selected one.
        // Adding the second event would move the selection.
        if (row == 1) {
            ASSERT_NO_FATAL_FAILURE(PointsAndPayouts(*page));
            // Each place becomes rank:points:payout, so place 1 with 10 points and $100 reads
            // "1:10:100". The casts drop any decimals, and the inner select puts the ranks in
            // order.
            EXPECT_EQ(Sql(QStringLiteral("select group_concat(Rank || ':' || cast(Points as integer) || ':' || cast(Payouts as integer), ' ') from "
                                         "(select * from EventPnP order by Rank)")).toString(),
                      QStringLiteral("1:10:100 2:5:50"));
        }
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// The three members are the ones the later steps look for by name, so the spelling matters: the
// roping looks up "Adams" and "Baker" in the database.
void ShowWalk::AddMembers()
{
    auto* page = qobject_cast<frmContestant*>(Open("cmdContestant"));
    ASSERT_TRUE(page);
    auto* names = Find<QComboBox>(page, "cbxName");
    auto* last = Find<QLineEdit>(page, "txtLastName");
    auto* first = Find<QLineEdit>(page, "txtFirstName");
    ASSERT_TRUE(names && last && first);
    int made = 0;
    // The first pair is written out to fix the element type; the other two braces then convert to
    // it.
    for (const auto& [l, f] : {std::pair{"Adams", "Amy"}, {"Baker", "Bob"}, {"Cole", "Cal"}}) {
        X::Click(Find<QPushButton>(page, "cmdCreateNew"));
        // Create New must store a blank member at once, before a name is typed, so the count rises
        // by one with each click.
        ASSERT_EQ(Count(QStringLiteral("select count(*) from Members")), ++made);
        X::Retype(last, QLatin1String(l));
        X::Retype(first, QLatin1String(f));
        // The member just made has the highest id. Checking that row shows the names went to the
        // new member and not over an earlier one.
        EXPECT_EQ(Sql(QStringLiteral("select LastName || ', ' || FirstName from Members where MemberId = (select max(MemberId) from Members)"))
                      .toString(),
                  QStringLiteral("%1, %2").arg(QLatin1String(l), QLatin1String(f)));
    }
    EXPECT_EQ(names->count(), 3);
    // The member made last stays selected, and its entry in the list shows the name typed after it
    // was created.
    EXPECT_TRUE(names->currentText().startsWith(QStringLiteral("Cole, Cal"))) << names->currentText().toStdString();
    EXPECT_TRUE(Shown().isEmpty());
}
