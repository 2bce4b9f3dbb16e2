// The run page's timer port on a real serial line: opened from the settings row (a device in the
// settings store standing in for the port), each line's time in the timer field with the final
// time following, a garbled line told in the status bar.
#include "PtyPair.h"
#include "RunFixture.h"

#include "core/StatusPanels.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

class TimerPortTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        if (!pty.Up()) GTEST_SKIP() << "socat could not join two pseudo-terminals";
        UseSettings({"1", "9600", "N", "8", "1"}, pty.A());
        show = AddShow();
    }
    void TearDown() override
    {
        Settings::Save(QStringLiteral("Timer"), QStringLiteral("Device"), QString());
        RunTest::TearDown();
    }
    struct Port {
        const char *port, *baud, *parity, *word, *stop;
    };
    static void UseSettings(const Port& p, const QString& device)
    {
        Module1::ComPort = QLatin1String(p.port);
        Module1::ComBaud = QLatin1String(p.baud);
        Module1::ComParity = QLatin1String(p.parity);
        Module1::ComWord = QLatin1String(p.word);
        Module1::ComStop = QLatin1String(p.stop);
        Settings::Save(QStringLiteral("Timer"), QStringLiteral("Device"), device);
    }
    // The page opened with a host that keeps the timer field after each serial event.
    void OpenRecording()
    {
        frmRunRaceLogic::Host host;
        host.OnComm = [this](const std::function<void()>& handle) {
            handle();
            seen << F().txtTimerTime;
        };
        logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{grid, rank, ranking}, host);
        Open(show);
        ASSERT_TRUE(Module1::TimerPortOk);
    }
    bool Arrived(int count) { return QTest::qWaitFor([&] { return seen.size() >= count; }, 3000); }

    PtyPair pty;
    qint64 show = 0;
    QStringList seen;
};

TEST_F(TimerPortTest, ThePortOpensOnlyWithWholeSettingsAndNeverSaysSo)
{
    struct Case {
        Port port;
        bool missingDevice, ok;
    } cases[] = {
        {{"1", "9600", "N", "8", "1"}, false, true},
        {{"4", "1200", "N", "8", "2"}, false, true}, // a pseudo-terminal takes no parity and only 8 bits
        {{"2", "19200", "N", "8", "1"}, false, true},
        {{"", "9600", "N", "8", "1"}, false, false},
        {{"A", "9600", "N", "8", "1"}, false, false},
        {{"1", "9600", "X", "8", "1"}, false, false},
        {{"1", "9600", "N", "6", "1"}, false, false},
        {{"1", "9600", "N", "8", "3"}, false, false},
        {{"1", "fast", "N", "8", "1"}, false, false},
        {{"1", "9600", "N", "8", "1"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2,%3,%4,%5 %6").arg(c.port.port, c.port.baud, c.port.parity, c.port.word, c.port.stop)
                         .arg(c.missingDevice).toStdString());
        UseSettings(c.port, c.missingDevice ? Folder() + QStringLiteral("/no-such-tty") : pty.A());
        Module1::TimerPortOk = !c.ok;
        logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{grid, rank, ranking});
        Open(show);
        EXPECT_EQ(Module1::TimerPortOk, c.ok);
        EXPECT_EQ(F().cbxRace.Count(), 1); // the page opened all the same
    }
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
}

TEST_F(TimerPortTest, ALineGivesItsTimeAndTheFinalTimeFollowsHoweverTheWritesFall)
{
    OpenRecording();
    F().txtPenaltyTime = QStringLiteral("5");
    ASSERT_TRUE(pty.Send("ABC12.345\r"));
    ASSERT_TRUE(Arrived(1));
    EXPECT_EQ(F().txtTimerTime, "12.345");
    EXPECT_EQ(F().lblFinalTime, "17.345");

    // Half a line waits for the rest.
    ASSERT_TRUE(pty.Send("XYZ9."));
    QTest::qWait(300);
    EXPECT_EQ(seen.size(), 1);
    ASSERT_TRUE(pty.Send("5\r"));
    ASSERT_TRUE(Arrived(2));
    EXPECT_EQ(F().txtTimerTime, "9.5");
    EXPECT_EQ(F().lblFinalTime, "14.500");

    // A timer ending its lines with CR LF: every time, whole.
    ASSERT_TRUE(pty.Send("ABC1.100\r\nABC2.200\r\nABC3.300\r\n"));
    ASSERT_TRUE(Arrived(5));
    EXPECT_EQ(seen, (QStringList{"12.345", "9.5", "1.100", "2.200", "3.300"}));
}

TEST_F(TimerPortTest, AGarbledLineLeavesTheFieldAndIsToldInTheStatusBar)
{
    OpenRecording();
    ASSERT_TRUE(pty.Send("ABC12.345\r"));
    ASSERT_TRUE(Arrived(1));
    ASSERT_TRUE(pty.Send(QByteArray("ABC1\x00" "2.5\r", 9)));
    ASSERT_TRUE(Arrived(2));
    EXPECT_EQ(F().txtTimerTime, "12.345");
    EXPECT_EQ(F().lblFinalTime, "12.345");
    EXPECT_EQ(StatusPanels::Text(StatusPanels::Message), "Timer line not read: ABC1\\x002.5");
    ASSERT_TRUE(pty.Send("ABCD1\r"));
    ASSERT_TRUE(Arrived(3));
    EXPECT_EQ(StatusPanels::Text(StatusPanels::Message), "Timer line not read: ABCD1");
    EXPECT_EQ(F().txtTimerTime, "12.345");
}

} // namespace
