// The server stops and starts again under a running workstation (pg_ctl -m immediate, as a crash or
// an administrator's restart does), on a server of the test's own. The statement that meets the
// ended session fails as lost, whatever path it took, and the workstation goes on without a restart.
#include "core/Module1.h"
#include "platform/ActionResult.h"
#include "platform/WriteTransaction.h"
#include "support/OwnServer.h"
#include "support/Said.h"
#include "support/ShowDb.h"

#include <functional>

namespace {

class ServerRestartTest : public OnOwnServer<ShowDbTest> {
protected:
    static bool Insert(int id)
    {
        return Module1::ExecOk(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName) values (1, 1, ?, 'Team')"), {id});
    }
    int Rows() { return Scalar(QStringLiteral("select count(*) from EventDraw")).toInt(); }
    static ActionResult Batched(const std::function<bool()>& writes)
    {
        WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
        if (!tx.Active() || !writes() || !tx.Commit()) return ActionResult::NotWritten(tx);
        return ActionResult::Done();
    }
};

} // namespace

// Between two actions: the next one is written on a new session, and so are the ones after it.
TEST_F(ServerRestartTest, TheActionAfterARestartIsWrittenAndSoAreTheOnesAfterIt)
{
    ASSERT_TRUE(Batched([] { return Insert(1); }));
    ASSERT_TRUE(server->Restart());
    const ActionResult second = Batched([] { return Insert(2) && Module1::ReadRows(QStringLiteral("select count(*) from EventDraw")); });
    EXPECT_TRUE(second.Ok) << second.Message.toStdString();
    EXPECT_TRUE(Batched([] { return Insert(3); }));
    EXPECT_TRUE(WriteTransaction::Perform(Module1::Db(), [] { return Insert(4); }));
    EXPECT_EQ(Rows(), 4);
}

// The session ends while a batched transaction holds it: the batch that meets the end fails as
// lost, at its first read or at its commit, leaves nothing, and the next action connects again.
TEST_F(ServerRestartTest, ABatchThatMeetsTheEndedSessionFailsAsLostAndTheNextActionConnectsAgain)
{
    ExpectSqlFailures();
    for (const bool readFirst : {true, false}) {
        SCOPED_TRACE(readFirst);
        ActionResult lost;
        {
            WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
            ASSERT_TRUE(tx.Active());
            ASSERT_TRUE(server->Restart());
            const bool ok = Insert(1) && (!readFirst || Module1::ReadRows(QStringLiteral("select count(*) from EventDraw")));
            if (!ok || !tx.Commit()) lost = ActionResult::NotWritten(tx);
        }
        EXPECT_EQ(lost.Message, Said::ConnectionLost);
        const ActionResult next = Batched([] { return Insert(2) && Module1::ReadRows(QStringLiteral("select count(*) from EventDraw")); });
        EXPECT_TRUE(next.Ok) << next.Message.toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw where EventDrawId = 1")).toInt(), 0);
        Sql(QStringLiteral("delete from EventDraw"));
    }
}
