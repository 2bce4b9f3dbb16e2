// The Show Entry screen's shortcut keys reach the layout on view, whatever control has the focus.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>

namespace {

using ShowEntryShortcutTest = AppTest;

// One event with the roping format and no members: the test needs the roping panel on view, not an
// entry that can be saved.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 1, 0, 'Heading', 'Roping', 1, 2, 'Roping', 'None')"));
    Module1::SetLastShow(1);
}

} // namespace

TEST_F(ShowEntryShortcutTest, CtrlEAddsThroughTheLayoutOnViewAndCtrlShiftEDoesNothing)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    emit c.fpSpread9->Click(1, 1);
    ASSERT_TRUE(c.grpRoping->isVisible());
    // Watching both Add buttons shows which layout the key reached, not just that something was
    // clicked.
    QSignalSpy roper(c.cmdAddRoper, &QPushButton::clicked), basic(c.cmdAdd, &QPushButton::clicked);
    c.cbxRace->setFocus();
    QApplication::processEvents();
    // The near misses go first, while both counts are still 0, so a click from Ctrl+Shift+E or
    // Alt+E cannot be mistaken for the one from Ctrl+E.
    QTest::keyClick(c.cbxRace, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(c.cbxRace, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(roper.count() + basic.count(), 0);
    QTest::keyClick(c.cbxRace, Qt::Key_E, Qt::ControlModifier);
    // One click on the roping button, and none on the basic one, whose layout is not on view.
    EXPECT_EQ(roper.count(), 1);
    EXPECT_EQ(basic.count(), 0);
}
