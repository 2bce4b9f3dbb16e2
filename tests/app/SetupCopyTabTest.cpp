/*
 * Drives the setup page's copy tab through its own widgets and checks that the copy reaches both
 * the event list and the database. The test fills a database, opens the page on the last chosen
 * show, ticks the copy options, names the copy and presses the button. It then reads the labels
 * and the grid, and asks the tables for the new event 2. The seeded draw runs against the entry
 * order, so a copy that kept the wrong order would put a different member first.
 */
#include "SetupPage.h"

#include "app/frmMenu.h"
#include "core/Lookups.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "setup/frmSetup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace {

using SetupCopyTabTest = AppTest;

// One show, the last chosen, with event "Barrels" of two entries drawn 2 and 1.
void Fill()
{
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('Spring Show', '9/1/2026')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType) values (1, 1, 0, 'Barrels', 'Time', 1, 1, 'None')"));
    for (int id = 1; id <= 2; ++id) {
        // Draw numbers run against the ids: entry 1 gets 3 - 1 = 2 and entry 2 gets 3 - 2 = 1.
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, DisplayOrder) values (1, 1, ?, ?, ?)"),
                         {id, 3 - id, id});
        // Members are 11 and 12, so a MemberId tells which entry it came from.
        Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) "
                                        "values (1, 1, ?, 1, ?)"),
                         {id, 10 + id});
    }
    // The test never picks a show, so the page has to find this one as the last chosen.
    Module1::SetLastShow(1);
}

} // namespace

TEST_F(SetupCopyTabTest, TickedBoxesMakeTheCopyThatTheEventListThenSelects)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    auto* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    auto* list = Find<Grid::Spread>(page, "fpSpread1");
    ASSERT_TRUE(tabs && list);
    tabs->setCurrentIndex(tabs->count() - 1); // "Duplicate"
    auto* keep = Find<QCheckBox>(page, "chkCopy");
    auto* draw = Find<QCheckBox>(page, "chkDraw");
    auto* reverse = Find<QCheckBox>(page, "chkReverseOrder");
    auto* entryOrder = Find<QCheckBox>(page, "chkEntryOrder");
    auto* name = Find<QLineEdit>(page, "txtEventName");
    ASSERT_TRUE(keep && draw && reverse && entryOrder && name);
    EXPECT_EQ(name->text(), QStringLiteral("Copy of Barrels"));
    // The draw box is disabled until chkCopy is ticked, so the order of the clicks below matters.
    EXPECT_FALSE(draw->isEnabled());

    keep->click();
    ASSERT_TRUE(keep->isChecked());
    EXPECT_TRUE(draw->isEnabled() && reverse->isEnabled() && entryOrder->isEnabled());
    draw->click();
    reverse->click();
    entryOrder->click(); // cleared: the reverse draw order decides
    name->setText(QStringLiteral("Barrels Slack"));
    QTest::mouseClick(Find<QPushButton>(page, "cmdCopy"), Qt::LeftButton);

    EXPECT_EQ(Find<QLabel>(page, "lblWorkingGo")->text(), QStringLiteral("Complete. "));
    ASSERT_EQ(list->Sheet().MaxRows(), 2);
    EXPECT_EQ(list->Sheet().Text(1, 2), QStringLiteral("Barrels Slack"));
    EXPECT_EQ(list->Sheet().Text(3, 2), QStringLiteral("2"));
    EXPECT_EQ(Find<QLabel>(page, "lblEventId")->text(), QStringLiteral("2"));
    // Drawn highest first: entry 1 (draw 2) runs first in the locked copy.
    Recordset rs = Module1::ExecSql(QStringLiteral("select c.MemberId, d.DrawNumber from EventDraw d join EventDrawContestants c "
                                                   "on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                                                   "where d.RaceId = 1 and d.EventId = 2 order by d.DrawNumber"));
    // Two rows in the order of the new draw numbers: member 11 held draw 2 in the source and now
    // comes first, while an unreversed copy would start with member 12.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(Values::ToInt(rs.Value(0)), 11);
    EXPECT_EQ(Values::ToInt(Module1::ExecSql(QStringLiteral("select EventLocked from ShowEvents where RaceId = 1 and EventId = 2")).Value(0)), 1);
}
