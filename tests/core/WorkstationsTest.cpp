// Two workstations on one file: separate processes, as in a show office.
#include "core/Module1.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <csignal>
#include <cstdio>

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

class WorkstationsTest : public ShowDbTest {
protected:
    // The show database as the worker takes it: the file, or the server's database.
    QString Location() const
    {
        const ServerLocation& s = Module1::DbServer;
        return TestDb::OnServer() ? QStringLiteral("pg:") + s.host + '|' + s.name + '|' + s.user : DbFile();
    }
};

TEST_F(WorkstationsTest, AWriterWaitsForAnotherWorkstationsTransactionAndThenSucceeds)
{
    std::unique_ptr<QProcess> holder(Start({QStringLiteral("hold"), Location(), QStringLiteral("2000")}));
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
    std::unique_ptr<QProcess> a(Start({QStringLiteral("alloc"), Location(), QStringLiteral("200")}));
    std::unique_ptr<QProcess> b(Start({QStringLiteral("alloc"), Location(), QStringLiteral("200")}));
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowFees")).toInt(), 400);
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct FeeId) from ShowFees")).toInt(), 400);
}

TEST_F(WorkstationsTest, AProcessKilledMidActionLeavesNoneOfItsRows)
{
    std::unique_ptr<QProcess> p(Start({QStringLiteral("crash"), Location()}));
    WaitReady(p.get());
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    p->waitForFinished(5000);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 0);
    // The file is whole and writable again.
    Sql(QStringLiteral("insert into Fees (FeeDesc) values ('after')"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 1);
}

// Two workstations entering one show at once. A few seconds here; CORVANE_TEST_ENTRY_SECONDS sets a
// longer run by hand.
TEST_F(WorkstationsTest, TwoWorkstationsEnteringOneShowShareNoIdAndLoseNoEntry)
{
    const qint64 show = AddShow();
    QStringList events;
    for (const char* name : {"Barrels", "Poles", "Team Roping"}) events << QString::number(AddEvent(show, QLatin1String(name)));
    const int seconds = std::max(2, qEnvironmentVariableIntValue("CORVANE_TEST_ENTRY_SECONDS"));
    const QStringList args{QStringLiteral("entries"), Location(), QString::number(show), events.join(','), QString::number(seconds * 1000)};
    std::unique_ptr<QProcess> a(Start(args));
    std::unique_ptr<QProcess> b(Start(args));
    QSet<QString> reported; // "event id order" of every entry a workstation was told is in
    int failed = 0;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(seconds * 1000 + 60000));
        EXPECT_EQ(p->exitCode(), 0);
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("done ")) {
                EXPECT_FALSE(reported.contains(QString::fromLatin1(line.mid(5)))) << line.constData();
                reported.insert(QString::fromLatin1(line.mid(5)));
            } else if (line.startsWith("failed ")) {
                ++failed;
            }
        }
    }
    EXPECT_EQ(failed, 0);
    ASSERT_GT(reported.size(), 20);
    QSet<QString> stored;
    for (Recordset rs = Sql(QStringLiteral("select EventId, EventDrawId, DisplayOrder from EventDraw where RaceId = ?"), {show}); !rs.Eof();
         rs.MoveNext())
        stored.insert(QStringLiteral("%1 %2 %3").arg(rs.Text(0), rs.Text(1), rs.Text(2)));
    EXPECT_EQ(stored, reported); // every entry reported is there, and nothing else
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct EventDrawId) from EventDraw where RaceId = ?"), {show}).toInt(), reported.size());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from (select distinct EventId, DisplayOrder from EventDraw where RaceId = ?) d"), {show})
                  .toInt(),
              reported.size());
    std::printf("[ entries ] %lld in %d s, %d refused\n", static_cast<long long>(reported.size()), seconds, failed);
}

// Two workstations entering while a third removes the show's highest entry again and again: no id
// is issued twice, so a screen still showing a removed entry can never reach a new one.
TEST_F(WorkstationsTest, TwoWorkstationsEnteringWhileTheHighestEntryIsRemovedNeverShareOrReuseAnId)
{
    const qint64 show = AddShow();
    QStringList events;
    for (const char* name : {"Barrels", "Poles"}) events << QString::number(AddEvent(show, QLatin1String(name)));
    const QStringList args{QStringLiteral("entries"), Location(), QString::number(show), events.join(','), QStringLiteral("3000")};
    // First one workstation's entries, the highest of them removed, so the two that follow must
    // not issue it again however the machine schedules them; then removals while both enter.
    QSet<int> removed;
    std::unique_ptr<QProcess> first(Start({args[0], args[1], args[2], args[3], QStringLiteral("300")}));
    ASSERT_TRUE(first->waitForFinished(60000));
    QByteArray firstOut = first->readAllStandardOutput();
    {
        WriteTransaction tx(Module1::Db());
        ASSERT_TRUE(tx.Active());
        Recordset top = Sql(QStringLiteral("select max(EventDrawId) from EventDraw where RaceId = ?"), {show});
        const int id = top.Eof() ? 0 : top.Value(0).toInt();
        ASSERT_GT(id, 0);
        Sql(QStringLiteral("delete from EventDraw where RaceId = ? and EventDrawId = ?"), {show, id});
        ASSERT_TRUE(tx.Commit());
        removed.insert(id);
    }
    std::unique_ptr<QProcess> a(Start(args));
    std::unique_ptr<QProcess> b(Start(args));
    QByteArray outA, outB;
    const auto running = [&] { return a->state() != QProcess::NotRunning || b->state() != QProcess::NotRunning; };
    const auto read = [&] {
        outA += a->readAllStandardOutput();
        outB += b->readAllStandardOutput();
    };
    while (running()) {
        {
            WriteTransaction tx(Module1::Db());
            if (!tx.Active()) continue; // the others held the file beyond the busy wait: try again
            Recordset top = Sql(QStringLiteral("select max(EventDrawId) from EventDraw where RaceId = ?"), {show});
            const int id = top.Eof() ? 0 : top.Value(0).toInt();
            if (id > 0) Sql(QStringLiteral("delete from EventDraw where RaceId = ? and EventDrawId = ?"), {show, id});
            if (id > 0 && tx.Commit()) removed.insert(id);
        }
        a->waitForFinished(20);
        b->waitForFinished(20);
        read();
    }
    read();
    QSet<int> issued;
    for (auto [p, out] : {std::pair{first.get(), &firstOut}, std::pair{a.get(), &outA}, std::pair{b.get(), &outB}}) {
        EXPECT_EQ(p->exitCode(), 0);
        for (const QByteArray& line : out->split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 4 || parts[0] != "done") continue;
            const int id = parts[2].toInt();
            EXPECT_FALSE(issued.contains(id)) << "id issued twice: " << id;
            issued.insert(id);
        }
    }
    // Removals, and entries added after one of them.
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_GT(*std::max_element(issued.begin(), issued.end()), *std::min_element(removed.begin(), removed.end()));
    QSet<int> stored;
    for (Recordset rs = Sql(QStringLiteral("select EventDrawId from EventDraw where RaceId = ?"), {show}); !rs.Eof(); rs.MoveNext())
        stored.insert(rs.Value(0).toInt());
    EXPECT_EQ(stored, issued - removed);
    EXPECT_TRUE((removed - issued).isEmpty());
}
