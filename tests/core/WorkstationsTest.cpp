// Two workstations on one file: separate processes, as in a show office.
#include "core/Module1.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

namespace {
QProcess* Start(const QStringList& args)
{
    auto* p = new QProcess;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(CORVANE_DBWORKER), args);
    p->waitForStarted();
    return p;
}
void WaitReady(QProcess* p)
{
    QElapsedTimer t;
    t.start();
    while (!p->canReadLine() && t.elapsed() < 15000) p->waitForReadyRead(100);
    ASSERT_EQ(p->readLine().trimmed(), QByteArray("ready"));
}
} // namespace

using WorkstationsTest = ShowDbTest;

TEST_F(WorkstationsTest, AWriterWaitsForAnotherWorkstationsTransactionAndThenSucceeds)
{
    std::unique_ptr<QProcess> holder(Start({QStringLiteral("hold"), DbFile(), QStringLiteral("2000")}));
    WaitReady(holder.get());
    QElapsedTimer t;
    t.start();
    {
        WriteTransaction tx(Module1::Db());
        ASSERT_TRUE(tx.Active());
        Sql(QStringLiteral("insert into Fees (FeeDesc) values ('mine')"));
        EXPECT_TRUE(tx.Commit());
    }
    EXPECT_GT(t.elapsed(), 1000);
    ASSERT_TRUE(holder->waitForFinished(15000));
    EXPECT_EQ(holder->exitCode(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 2);
}

TEST_F(WorkstationsTest, TwoWorkstationsAllocatingIdsNeverShareOne)
{
    std::unique_ptr<QProcess> a(Start({QStringLiteral("alloc"), DbFile(), QStringLiteral("200")}));
    std::unique_ptr<QProcess> b(Start({QStringLiteral("alloc"), DbFile(), QStringLiteral("200")}));
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowFees")).toInt(), 400);
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct FeeId) from ShowFees")).toInt(), 400);
}

TEST_F(WorkstationsTest, AProcessKilledMidActionLeavesNoneOfItsRows)
{
    std::unique_ptr<QProcess> p(Start({QStringLiteral("crash"), DbFile()}));
    WaitReady(p.get());
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    p->waitForFinished(5000);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 0);
    // The file is whole and writable again.
    Sql(QStringLiteral("insert into Fees (FeeDesc) values ('after')"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 1);
}
