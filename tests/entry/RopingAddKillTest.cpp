// A roping add killed at random points: the pick entry with its draw entries, their contestants and
// payments are written together or not at all.
#include "EntryFixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class RopingAddKillTest : public RopingEntryTest {
protected:
    void SetUp() override
    {
        RopingEntryTest::SetUp();
        // Both ropers paid, 25 draw entries each: one pick entry and 50 draw entries.
        for (int h = 0; h < 2; ++h) {
            Choose(h, h == 0 ? header : heeler);
            F().roper[h].optPaid = true;
            F().roper[h].txtDraw = QStringLiteral("25");
        }
        F().txtHeaderAmt = QStringLiteral("40");
        F().txtHeelerAmt = QStringLiteral("45");
    }
    // What an add writes, counted: entries by kind, contestant rows, payments.
    QList<int> State()
    {
        const QVariantList key{show, event};
        return {Count("EventDraw", "RaceId = ? and EventId = ? and PickDraw = 1", key),
                Count("EventDraw", "RaceId = ? and EventId = ? and PickDraw = 2", key),
                Count("EventDrawContestants", "RaceId = ? and EventId = ?", key), Count("showpayments", "RaceId = ?", {show})};
    }
    // The add in a child process, killed after delayMs (never, when negative); whether it was killed.
    bool AddInChild(int delayMs)
    {
        Module1::CloseDatabase(); // no connection crosses the fork
        const pid_t pid = fork();
        if (pid == 0) {
            if (!Module1::OpenDatabase()) _exit(3);
            _exit(logic->cmdAddRoper_Click().Ok ? 0 : 4);
        }
        bool killed = false;
        if (pid > 0 && delayMs >= 0) {
            QThread::usleep(static_cast<unsigned long>(delayMs) * 1000);
            killed = kill(pid, SIGKILL) == 0;
        }
        int status = 0;
        if (pid > 0) waitpid(pid, &status, 0);
        EXPECT_TRUE(Module1::OpenDatabase());
        if (delayMs < 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        return killed && WIFSIGNALED(status);
    }
};

TEST_F(RopingAddKillTest, AKilledAddLeavesTheStateBeforeOrAfter)
{
    const QList<int> empty = State();
    QElapsedTimer timer;
    timer.start();
    AddInChild(-1);
    const int whole = static_cast<int>(timer.elapsed());
    const QList<int> one = State();
    ASSERT_EQ(one[0], empty[0] + 1);
    ASSERT_EQ(one[1], empty[1] + 50);
    QList<int> delta;
    for (int i = 0; i < one.size(); ++i) delta << one[i] - empty[i];

    std::mt19937 random(34);
    std::uniform_int_distribution<int> delay(0, std::max(whole, 1));
    int cut = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const QList<int> before = State();
        QList<int> after = before;
        for (int i = 0; i < after.size(); ++i) after[i] += delta[i];
        AddInChild(delay(random));
        const QList<int> now = State();
        EXPECT_TRUE(now == before || now == after) << "trial " << trial << ": " << now[0] << " pick, " << now[1] << " draw entries";
        if (now == before) ++cut;
    }
    // Some trials must have been cut before the commit, or the test proves nothing.
    EXPECT_GT(cut, 0);
}

} // namespace
