// The Show Entry screen's entries grid: a Paid click, the tips, and the popups that close when
// their grid loses the focus.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

namespace {

using ShowEntryGridEditsTest = AppTest;

// One show, one event and one member with a single entry. The fee of 20 is the amount the payment
// check looks for, and the entry has no draw number, which the tip and the position count report
// as Unassigned.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 1, 0, 'Barrels', 'Time', 1, 1, 'Barrels', 'None')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, FirstName, LastName) values (7, 'Ann', 'Lee')"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder) values (1, 1, 1, 1)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, EventFee) "
                                    "values (1, 1, 1, 1, 7, 20)"));
    Module1::SetLastShow(1);
}

} // namespace

TEST_F(ShowEntryGridEditsTest, APaidClickRecordsThePaymentAndThePopupsCloseWhenLeft)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    // Loads the first event by emitting the grid's signal in place of a mouse click. The assertion
    // after it guards the later lines, which all address entry row 1.
    emit c.fpSpread9->Click(1, 1);
    ASSERT_EQ(c.fpSpread10->SheetAt(1).MaxRows(), 1);

    // The signal below is emitted by hand, so the cell is set to ticked first; a handler that
    // reads the cell then finds the new state.
    c.fpSpread10->SheetAt(1).SetText(frmShowEntryLogic::AllPaid, 1, QStringLiteral("1"));
    emit c.fpSpread10->ButtonClicked(frmShowEntryLogic::AllPaid, 1, 1);
    EXPECT_EQ(Values::ToInt(Module1::ExecSql(QStringLiteral("select count(*) from showpayments where Amount = 20")).Value(0)), 1);

    QString tip;
    bool shown = false;
    // The tip comes back through the two pointers. They can be read right after the emit because
    // directly connected slots have run by then.
    emit c.fpSpread10->TextTipFetch(frmShowEntryLogic::AllDraw, 1, &tip, &shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(tip, QStringLiteral("Draw is Unassigned"));

    QTest::mouseClick(c.cmdPosCnt, Qt::LeftButton);
    EXPECT_TRUE(c.fraPosCount->isVisible());
    // The popup closes when its grid loses the focus, so the grid must have it first; otherwise
    // moving to cbxRace would prove nothing.
    EXPECT_TRUE(c.fpSpread11->View()->hasFocus());
    EXPECT_EQ(c.fpSpread11->SheetAt(1).Text(1, 1), QStringLiteral("Unassigned"));
    c.cbxRace->setFocus();
    // Lets a close that was queued, and not done at once, run before the check.
    QApplication::processEvents();
    EXPECT_FALSE(c.fraPosCount->isVisible());

    // The second popup goes through the same cycle: open from the grid, then close when the focus
    // moves away.
    emit c.fpSpread10->DblClick(frmShowEntryLogic::AllEntryId, 1);
    EXPECT_TRUE(c.fraCarryOver->isVisible());
    EXPECT_EQ(c.fpSpread12->SheetAt(1).Text(1, 1), QStringLiteral("Carry Overs from this entry"));
    c.cbxRace->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(c.fraCarryOver->isVisible());
}
