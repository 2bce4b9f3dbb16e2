// The Show Entry screen's entries grid through the menu: its sheets and the title line of the one on show.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/grid/Spread.h"

#include <QLineEdit>
#include <QTabBar>

namespace {

using ShowEntrySheetsTest = AppTest;

// An event with two rotations and a perf.
void Fill()
{
    // The show gets its number from the database. The rows below use 1 for it, so this insert must
    // be the first into Shows.
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 1, 0, 'Sorting', 'Time', 1, 1, 'None', 'None')"));
    // The id serves as the section's number, its order and part of its name: 1 gives "Rotation 1".
    for (int id : {1, 2})
        Module1::ExecSql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder, "
                                        "DrawLocked) values (1, 1, ?, ?, 0, ?, 0)"),
                         {id, QStringLiteral("Rotation %1").arg(id), id});
    Module1::ExecSql(QStringLiteral("insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder, DrawLocked) "
                                    "values (1, 1, 1, 'Slack', 0, 1, 0)"));
    Module1::SetLastShow(1);
}

} // namespace

TEST_F(ShowEntrySheetsTest, TurningToASheetNamesItInTheTitleLine)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    // The event has to be chosen first, since the title line is built from its name.
    emit c.fpSpread9->Click(1, 1);
    auto* tabs = c.fpSpread10->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    // All, Rotations, Perfs and Alpha, at tabs 0 to 3.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Alpha"));
    EXPECT_EQ(c.txtName->text(), QStringLiteral("Sorting - All"));

    struct Case {
        int tab;
        QString title;
    };
    // Tab 0 comes last because it is already current at the start, and QTabBar reports no change
    // when set to the index it has. Coming back from tab 3 makes it a real turn.
    const Case steps[] = {{1, "Sorting - Rotations"}, {2, "Sorting - Perfs"}, {3, "Sorting - Alpha"}, {0, "Sorting - All"}};
    for (const Case& step : steps) {
        tabs->setCurrentIndex(step.tab);
        EXPECT_EQ(c.txtName->text(), step.title) << step.tab;
        // Tabs count from 0 and sheets from 1, so tab 3 must show sheet 4.
        EXPECT_EQ(c.fpSpread10->SheetIndex(), step.tab + 1) << step.tab;
    }
}
