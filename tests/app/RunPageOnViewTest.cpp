// The run page as the user meets it: opened from the menu's "Run", its controls by name, a show and
// an event clicked through to the grid, every control reachable, and F10 holding up the announcer.
#include "RunPage.h"

#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "run/frmRunRaceView.h"
#include "support/OnView.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using RunPageOnViewTest = AppTest;

// The entry has no status and no time, so it counts as not yet run. The tests below can then tell
// loading an entry from saving one.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventDate) values "
                                    "(1, 1, 0, 'Barrels', 'Time', 1, 1, 'None', '2008-06-14'), "
                                    "(1, 2, 1, 'Barrels 2', 'Time', 2, 1, 'None', '2008-06-15')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'O''Neil', 'Al')"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, EntryNumber) values (1, 1, 1, 1, '12')"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) values (1, 1, 1, 1, 1)"));
    Module1::SetLastShow(1);
}

// Follows the page from opening to a loaded event, then tries F10. The grid is read before and
// after the click, because the event is selected on opening but its entries are loaded only when
// it is clicked.
TEST_F(RunPageOnViewTest, TheRunButtonOpensThePageAndAnEventClickedFillsTheGrid)
{
    UseDatabase(Fill);
    frmRunRace* page = RunPage::Open(Start());
    ASSERT_TRUE(page);
    for (const char* name :
         {"cbxRace", "TreeView1", "lblDate", "lblFormat", "lblNoOfContest", "lblRake", "lblRakeA", "lblCap", "lblNoOfJudges",
          "lblJudgeFormat", "lblJudgeDiscard", "lblEventName", "lblAudit", "vaTabPro1", "txtPerfName", "fpSpread10", "lblWorking",
          "cmdRideIn", "cmdRecalc", "cmdPrintRun", "cmdExcel", "cmdManualPush", "optAutoRank", "vaspread2", "lblDrawNumber",
          "lblLeadStatus", "lstName", "lstStock", "fpRank", "txtTimerTime", "lblTime", "lblScore", "txtNoPenned", "lblPenned",
          "txtPenaltyTime", "lblPenaltyA", "lblHandicap", "lblHandicapCaption", "lblFinalTime", "lblFT", "lblTimeStatus", "msk1",
          "cmdJudge", "cmdRunNoTime", "cmdRunOk", "cmdNextUp", "lblBio", "lblTimeToFirst", "cmdViewResults", "cmdPenGo"})
        EXPECT_NE(page->findChild<QWidget*>(name), nullptr) << name;
    const frmRunRaceControls& c = page->Controls();
    EXPECT_EQ(c.cbxRace->currentText(), "Spring Show");
    ASSERT_EQ(c.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* barrels = c.TreeView1->topLevelItem(0);
    // "Barrels 2" carries event 1 in EventGoId, so it hangs beneath "Barrels" instead of standing
    // beside it.
    EXPECT_EQ(barrels->childCount(), 1);
    EXPECT_EQ(c.TreeView1->currentItem(), barrels);
    EXPECT_EQ(c.fpSpread10->SheetAt(1).MaxRows(), 0); // selected, not loaded

    RunPage::ClickItem(c.TreeView1, barrels);
    // Show, event and date are joined into one caption, and the stored 2008-06-14 is written as
    // 6/14/2008, without leading zeros.
    EXPECT_EQ(c.lblEventName->text(), "Spring Show : Barrels 6/14/2008");
    EXPECT_EQ(c.txtPerfName->text(), "Barrels - All");
    EXPECT_EQ(c.fpSpread10->SheetAt(1).Text(frmRunRaceLogic::AllContestant, 1), "O'Neil, Al");
    EXPECT_EQ(c.gridArea->currentWidget(), c.fpSpread10);
    EXPECT_TRUE(c.TreeView1->isEnabled());
    EXPECT_EQ(OnView::CoveredControls(page), QStringList());

    // F10 held up shows the announcer; let go on it, it hides.
    frmRunRaceView* view = page->Announcer();
    // The announcer exists before it is first shown, so the pointer can be taken while it is still
    // hidden.
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isVisible());
    // The key has to start in an edit box to prove that the page takes F10 before the box does.
    c.txtTimerTime->setFocus();
    QTest::keyPress(c.txtTimerTime, Qt::Key_F10);
    EXPECT_TRUE(view->isVisible());
    // It must be a window of its own and not a panel laid over the page.
    EXPECT_TRUE(view->isWindow());
    // The release is sent to the announcer, not the box: it is the window in front by then, so it
    // must handle the release itself.
    QTest::keyRelease(view, Qt::Key_F10);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(c.txtTimerTime->text(), "0"); // the key never reached the box
}

// Walks the keyboard path of one run. Enter goes from timer to penalty to the OK button without
// storing, and the stored status is read before and after F3 to show which key saves.
TEST_F(RunPageOnViewTest, EnterMovesTheFocusOnAndSavesNothingWhileF3InTheTimerSaves)
{
    UseDatabase(Fill);
    frmRunRace* page = RunPage::Open(Start());
    ASSERT_TRUE(page);
    const frmRunRaceControls& c = page->Controls();
    QTreeWidgetItem* barrels = c.TreeView1->topLevelItem(0);
    RunPage::ClickItem(c.TreeView1, barrels);
    // PickCell moves the current cell without a mouse, so the Click signal is sent by hand for the
    // same cell to load the entry into the panel.
    c.fpSpread10->SheetAt(1).PickCell(3, 1);
    emit c.fpSpread10->Click(3, 1);
    EXPECT_EQ(c.lstName->count(), 1);
    // Asks the database again at each call. The unsaved entry's status is null, which coalesce
    // turns into 0, so "not saved" reads as "0" instead of an empty text.
    auto stored = [] {
        return Values::Text(Module1::ExecSql(QStringLiteral("select coalesce(RunStatus, 0) from EventDraw where EventDrawId = 1")).Value(0));
    };
    c.txtTimerTime->setFocus();
    // Gives queued events a turn before the selection is read.
    QTest::qWait(1);
    EXPECT_EQ(c.txtTimerTime->selectedText(), c.txtTimerTime->text()); // typing replaces it
    QTest::keyClicks(c.txtTimerTime, "15.5");
    // The final time follows the typing, before Enter is pressed, and is shown with three
    // decimals: 15.5 becomes 15.500.
    EXPECT_EQ(c.lblFinalTime->text(), "15.500");
    QTest::keyClick(c.txtTimerTime, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c.txtPenaltyTime);
    QTest::keyClick(c.txtPenaltyTime, Qt::Key_Return);
    // Enter brings the focus to this button but must not press it, as the unchanged status below
    // confirms.
    EXPECT_EQ(QApplication::focusWidget(), c.cmdRunOk);
    EXPECT_EQ(stored(), "0");
    // Focus stands on the OK button by now and has to go back, because F3 is tried from the timer
    // box.
    c.txtTimerTime->setFocus();
    QTest::keyClick(c.txtTimerTime, Qt::Key_F3);
    // The save reaches the database and the grid alike, then moves the focus to cmdNextUp, ready
    // for the next entry.
    EXPECT_EQ(stored(), "5");
    EXPECT_EQ(c.fpSpread10->SheetAt(1).Text(frmRunRaceLogic::AllStatus, 1), "OK");
    EXPECT_EQ(QApplication::focusWidget(), c.cmdNextUp);
}

} // namespace
