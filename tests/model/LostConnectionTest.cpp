// The server session ends in the middle of an action (the server restarts, the network drops):
// the action is rolled back and says so, and the next action connects again.
#include "HeldListFixture.h"
#include "platform/ActionResult.h"
#include "support/Said.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// From a second connection, ends the session that has begun writing to the database.
class SessionKiller {
public:
    explicit SessionKiller(ServerLocation db) : m_thread([this, db] { Run(db); }) {}
    ~SessionKiller() { Join(); }
    // Asked once the action is over: our session may see its end before the killer sees its answer.
    bool Killed()
    {
        Join();
        return m_killed;
    }

private:
    void Run(const ServerLocation& s)
    {
        const QString name = QStringLiteral("session-killer");
        {
            QSqlDatabase db = s.AddDatabase(name);
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                         "where datname = ? and pid <> pg_backend_pid() and backend_xid is not null"));
                QElapsedTimer t;
                t.start();
                while (!m_killed && t.elapsed() < 10000) {
                    q.addBindValue(s.name);
                    if (q.exec() && q.next()) m_killed = q.value(0).toBool();
                    else QThread::msleep(20);
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    void Join()
    {
        if (m_thread.joinable()) m_thread.join();
    }
    std::atomic<bool> m_killed{false};
    std::thread m_thread;
};

class LostConnectionTest : public HeldListTest {
protected:
    void SetUp() override
    {
        if (!TestDb::OnServer()) GTEST_SKIP() << "PostgreSQL only: a file has no session to lose";
        HeldListTest::SetUp();
        OpenEvent();
        for (int i = 1; i <= 3; ++i) AddEntry([&](clsEntry& e) { e.DrawNumber = 6 + i; });
    }
    QStringList DrawNumbers()
    {
        QStringList out;
        for (Recordset rs = Sql(QStringLiteral("select DrawNumber from EventDraw order by EventDrawId")); !rs.Eof(); rs.MoveNext())
            out << Values::Text(rs.Value(0));
        return out;
    }
};

TEST_F(LostConnectionTest, AnActionCutOffMidwayWritesNothingSaysSoAndTheNextActionWorks)
{
    // The first row's update waits, so the session is cut off with one row written and two to go.
    Sql(QStringLiteral("create function cv_stall() returns trigger language plpgsql as "
                       "$$ begin perform pg_sleep(5); return null; end $$"));
    Sql(QStringLiteral("create trigger stall after update on EventDraw for each row when (new.DrawNumber = 1) execute function cv_stall()"));
    const std::shared_ptr<Connection> before = Module1::DbConnection;
    ExpectSqlFailures();
    ActionResult result;
    {
        SessionKiller killer(Module1::DbServer);
        result = event.AssignDraw();
        EXPECT_TRUE(killer.Killed());
    }
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, Said::ConnectionLost);
    for (int i = 0; i <= event.EntryCnt; ++i) EXPECT_EQ(event.Entry(i)->DrawNumber, 7 + i); // memory as it was

    // The next statement connects again, on the same connection object, and finds nothing half-written.
    EXPECT_EQ(DrawNumbers(), (QStringList{"7", "8", "9"}));
    EXPECT_EQ(Module1::DbConnection, before);
    Sql(QStringLiteral("drop trigger stall on EventDraw"));
    const ActionResult again = event.AssignDraw();
    EXPECT_TRUE(again.Ok) << again.Message.toStdString();
    EXPECT_EQ(DrawNumbers(), (QStringList{"1", "2", "3"}));
}

// A new entry goes to the server in two exchanges, the second with its rows and the COMMIT. Cut off
// there, it leaves neither its rows nor the show's raised id mark, and the next entry is written.
TEST_F(LostConnectionTest, ANewEntryCutOffAtItsCommitLeavesNothing)
{
    Sql(QStringLiteral("create function cv_stall() returns trigger language plpgsql as "
                       "$$ begin perform pg_sleep(5); return null; end $$"));
    Sql(QStringLiteral("create trigger stall after insert on EventDrawContestants for each row execute function cv_stall()"));
    const auto rows = [&] {
        return Scalar(QStringLiteral("select count(*) from EventDraw")).toString() + ' '
               + Scalar(QStringLiteral("select count(*) from EventDrawContestants")).toString() + ' '
               + Values::Text(Scalar(QStringLiteral("select LastEntryId from Shows where RaceId = ?"), {event.ShowId}));
    };
    const QString before = rows();
    const auto newEntry = [&] {
        auto e = std::make_unique<clsEntry>();
        e->ShowId = event.ShowId;
        e->EventId = event.EventId;
        e->EntryName = QStringLiteral("Late");
        e->AddContestant(0);
        return e;
    };
    ExpectSqlFailures();
    {
        SessionKiller killer(Module1::DbServer);
        EXPECT_FALSE(newEntry()->CreateEntry(false, false, false));
        EXPECT_TRUE(killer.Killed());
    }
    EXPECT_EQ(rows(), before);
    Sql(QStringLiteral("drop trigger stall on EventDrawContestants"));
    EXPECT_TRUE(newEntry()->CreateEntry(false, false, false));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw")).toInt(), 4);
}

// The server ends a session that sits between actions: the next action finds it gone before it
// sends anything, connects again and is written, without a failure.
TEST_F(LostConnectionTest, ASessionEndedWhileIdleIsFoundBeforeTheNextActionWhichIsWritten)
{
    const QVariant pid = Scalar(QStringLiteral("select pg_backend_pid()"));
    {
        const ServerLocation s = Module1::DbServer;
        QSqlDatabase db = s.AddDatabase(QStringLiteral("ender"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select pg_terminate_backend(?, 5000)")); // returns once the session has ended
        q.addBindValue(pid);
        ASSERT_TRUE(q.exec() && q.next() && q.value(0).toBool());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ender"));
    const ActionResult next = event.AssignDraw();
    EXPECT_TRUE(next.Ok) << next.Message.toStdString();
    EXPECT_EQ(DrawNumbers(), (QStringList{"1", "2", "3"}));
    EXPECT_NE(Scalar(QStringLiteral("select pg_backend_pid()")), pid);
}

} // namespace
