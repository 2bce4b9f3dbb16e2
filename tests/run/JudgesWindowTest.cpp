// "Judges Scores" on the real run page: the dialog's boxes typed and tabbed through, a timer line
// arriving while it is open, and OK's total in the Score field with the focus on "Next up".
#include "PtyPair.h"
#include "RunFixture.h"

#include "platform/Settings.h"
#include "platform/grid/Spread.h"
#include "run/frmEventJudge.h"
#include "run/frmRunRace.h"
#include "support/ActiveWindow.h"
#include "support/OnView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class JudgesWindowTest : public RunTest {
protected:
    void TearDown() override
    {
        // The saved device names a pseudo-terminal that ends with the test. Clearing it keeps
        // later pages from trying to open it; this runs after a skipped or failed test too.
        Settings::Save(QStringLiteral("Timer"), QStringLiteral("Device"), QString());
        RunTest::TearDown();
    }
};

// A timer line and the dialog both write to the Score field. The test fixes the order, timer first
// and OK second, so that the judges' total must be the one that stays.
TEST_F(JudgesWindowTest, TheDialogsTotalOverwritesATimerLineAndTheFinalScoreFollows)
{
    PtyPair pty;
    if (!pty.Up()) GTEST_SKIP() << "socat could not join two pseudo-terminals";
    Module1::ComPort = "1";
    Module1::ComBaud = "9600";
    Module1::ComParity = "N";
    Module1::ComWord = "8";
    Module1::ComStop = "1";
    // The port settings and the last show have to be in place before the page is created and
    // shown, since the port is expected to be open right after that.
    Settings::Save(QStringLiteral("Timer"), QStringLiteral("Device"), pty.A());
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Reining", "Score", 1);
    Set(show, event, "EventNoOfJudge", 3);
    AddEntry(show, event, 1, {{"DrawNumber", 1}});
    Module1::SetLastShow(show);

    frmRunRace page;
    ASSERT_TRUE(ActiveWindow::Show(page));
    ASSERT_TRUE(Module1::TimerPortOk);
    const frmRunRaceControls& c = page.Controls();
    QTreeWidgetItem* node = c.TreeView1->topLevelItem(0);
    QTest::mouseClick(c.TreeView1->viewport(), Qt::LeftButton, {}, c.TreeView1->visualItemRect(node).center());
    c.fpSpread10->SheetAt(1).PickCell(3, 1);
    emit c.fpSpread10->Click(3, 1);
    ASSERT_TRUE(c.cmdJudge->isVisible());

    QString timerWhileOpen;
    // Queued before the button is clicked, because the click returns only when the dialog is done.
    // The handler plays the user.
    Ask::PushDialog([&](QDialog& d) {
        auto* dialog = dynamic_cast<frmEventJudge*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        if (!ActiveWindow::Show(*dialog)) return int(QDialog::Rejected);
        EXPECT_EQ(dialog->windowTitle(), "Judges Score");
        EXPECT_EQ(OnView::CoveredControls(dialog), QStringList());
        EXPECT_EQ(dialog->lblEventDrawId->text(), "1");
        for (int k = 0; k < frmEventJudgeLogic::kBoxes; ++k) {
            EXPECT_EQ(dialog->txtD[k]->isVisible(), k < 3) << k;
            EXPECT_EQ(dialog->Label1[k]->isVisible(), k < 3) << k;
        }
        dialog->txtD[0]->setFocus();
        for (const char* score : {"8", "9", "8.5"}) {
            // Typing goes to whichever box has the focus, so this also checks that Tab moves on to
            // the next judge. The scores 8, 9 and 8.5 add up to 25.5, an average of 8.5.
            QWidget* box = QApplication::focusWidget();
            QTest::keyClicks(box, score);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(dialog->lblAverage->text(), " 8.5");
        pty.Send("ABC12.345\r");
        // Waits up to three seconds with events running, as the line arrives through the port
        // while the dialog is open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.txtTimerTime->text() == "12.345"; }, 3000));
        timerWhileOpen = c.txtTimerTime->text();
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        return dialog->result();
    });
    c.cmdJudge->click();
    // Stays empty if the handler gave up early, so this also proves that the dialog was really
    // worked through.
    EXPECT_EQ(timerWhileOpen, "12.345");
    EXPECT_EQ(c.txtTimerTime->text(), " 8.5");
    EXPECT_EQ(c.lblFinalTime->text(), "8.500");
    EXPECT_EQ(page.focusWidget(), c.cmdNextUp); // the page's focus when it is active again
    const QString stored = Values::Text(Scalar("select count(*) from EventDrawJudge where EventDrawId = 1"));
    EXPECT_EQ(stored, "3");
}

} // namespace
