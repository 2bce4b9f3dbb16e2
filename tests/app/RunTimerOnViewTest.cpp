// The timer on the run page as the user meets it: the page opened from the menu reads the timer
// through the device the settings store names, and a line it cannot read shows in the status bar.
#include "RunPage.h"

#include "platform/Settings.h"
#include "run/PtyPair.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>

namespace {

using RunTimerOnViewTest = AppTest;

TEST_F(RunTimerOnViewTest, TimesReachTheTimerFieldAndAnUnreadLineTheStatusBar)
{
    PtyPair pty;
    if (!pty.Up()) GTEST_SKIP() << "socat could not join two pseudo-terminals";
    UseDatabase([] {
        Module1::ExecSql(QStringLiteral("update ShowConfig set ComPort = '2', ComBaud = '9600', ComParity = 'N', ComWord = '8', ComStop = '1'"));
    });
    Settings::Save(QStringLiteral("Timer"), QStringLiteral("Device"), pty.A());
    frmFrame& f = Start();
    frmRunRace* page = RunPage::Open(f);
    ASSERT_TRUE(page);
    EXPECT_TRUE(Module1::TimerPortOk);
    QLineEdit* timer = page->Controls().txtTimerTime;

    ASSERT_TRUE(pty.Send("ABC12.345\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer->text() == "12.345"; }, 3000));
    EXPECT_EQ(page->Controls().lblFinalTime->text(), "12.345");
    ASSERT_TRUE(pty.Send("ABC:12\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.StatusBar2->currentMessage().isEmpty(); }, 3000));
    EXPECT_EQ(f.StatusBar2->currentMessage(), "Timer line not read: ABC:12");
    EXPECT_EQ(timer->text(), "12.345");
}

} // namespace
