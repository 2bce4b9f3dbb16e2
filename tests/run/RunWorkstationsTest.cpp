// Runs recorded from two processes at once, and an audit file whose writer is killed mid-stream.
#include "RunFixture.h"

#include "platform/Clock.h"
#include "run/RunAudit.h"
#include "support/OwnServer.h"
#include "support/Said.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// Sets the run page in this process against a worker program in a second one, which records runs,
// holds the write lock or appends audit lines, as its first argument says. StartWorker launches
// it, and where a test has to step in while it works, the test first waits for its "ready" line.
// Both sides share one database, named by Location, or one audit file. A typical case loads an
// event, lets the worker act, clicks an entry and presses OK, then compares the messages, the
// sheet and the stored row. The last case stops and restarts the server itself.
std::unique_ptr<QProcess> StartWorker(const QStringList& args)
{
    auto p = std::make_unique<QProcess>();
    // The worker's error output goes to the test's own, so its standard output carries just the
    // lines that are waited for.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(CORVANE_DBWORKER), args);
    p->waitForStarted();
    return p;
}

// Looks in steps of 100 ms for up to 15 s until a whole line is there. If none comes, the line
// read is empty and the check fails. A failed ASSERT leaves only this function, not the test that
// called it.
void WaitReady(QProcess& p)
{
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine() && t.elapsed() < 15000) p.waitForReadyRead(100);
    ASSERT_EQ(p.readLine().trimmed(), QByteArray("ready"));
}

class RunWorkstationsTest : public RunTest {
protected:
    // Either "pg:host|name|user" or the path of the database file, so the worker opens the same
    // database as the page.
    QString Location() const
    {
        const ServerLocation& s = Module1::DbServer;
        return TestDb::OnServer() ? QStringLiteral("pg:") + s.host + '|' + s.name + '|' + s.user : DbFile();
    }
    // A show of one timed event with entries 1 to n, loaded on the page.
    void LoadEvent(int n)
    {
        Ask::SetScripted(true);
        // Stored with each run saved here, which is how the checks tell this process's runs from
        // those marked "Worker".
        Module1::WorkstationName = QStringLiteral("Office-1");
        show = AddShow("Spring Show");
        event = AddEvent(show, "Barrels", "Time", 1);
        for (int id = 1; id <= n; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
        Open(show);
        Click(event);
    }
    // Finds the row by the entry id in its tag, not by its position, and makes the cell current
    // before calling the click handler, as a real click would.
    void ClickEntry(int id)
    {
        Grid::SpreadSheet& all = Sheet("All");
        const int row = all.FindRowByTag(frmRunRaceLogic::TagId, id);
        all.PickCell(3, row);
        logic->fpSpread10_Click(3, row);
    }
    // Reads the run from the database, not from the page, as status, time and workstation: "5 15.5
    // Office-1". A Null status reads as 0, and a missing row gives an empty string.
    QString Stored(int id)
    {
        Recordset r = Sql("select coalesce(RunStatus, 0), FinalTime, UpdateWrkstn from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?",
                          {show, event, id});
        return r.Eof() ? QString() : QStringList{Values::Text(r.Value(0)), Values::NumberText(Values::Val(r.Text(1))), r.Text(2)}.join(' ');
    }

    // Filled by LoadEvent, which therefore has to run before ClickEntry or Stored.
    qint64 show = 0;
    int event = 0;
};

TEST_F(RunWorkstationsTest, RunsRecordedHereAndOnAWorkerAtOnceAreAllStoredWithTheirWorkstation)
{
    Ask::SetScripted(true);
    Module1::WorkstationName = QStringLiteral("Office-1");
    const qint64 show = AddShow("Spring Show");
    const int event = AddEvent(show, "Barrels", "Time", 1);
    for (int id = 1; id <= 40; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
    Open(show);
    Click(event);
    // The worker takes entries 1 to 20 and the page 21 to 40. Nothing waits between the two, so
    // they write at the same time but never to the same entry.
    auto worker = StartWorker({"runs", Location(), QString::number(show), QString::number(event), "1", "20"});
    Grid::SpreadSheet& all = Sheet("All");
    for (int id = 21; id <= 40; ++id) {
        const int row = all.FindRowByTag(frmRunRaceLogic::TagId, id);
        all.PickCell(3, row);
        logic->fpSpread10_Click(3, row);
        // The time equals the entry id, so a run stored on the wrong row shows up in the check
        // below.
        F().txtTimerTime = QString::number(id);
        ASSERT_TRUE(logic->cmdRunOk_Click()) << id << " " << Ask::ShownMessages().join(' ').toStdString();
    }
    // The worker has to be finished before the rows are read, or its last runs could be missing.
    ASSERT_TRUE(worker->waitForFinished(30000));
    EXPECT_EQ(worker->exitCode(), 0);
    Recordset r = Sql("select EventDrawId, RunStatus, FinalTime, UpdateWrkstn from EventDraw where RaceId = ? and EventId = ? order by EventDrawId",
                      {show, event});
    // Counts the rows, since a query that returned none would pass the loop without a single
    // check.
    int seen = 0;
    for (; !r.Eof(); r.MoveNext(), ++seen) {
        const int id = Values::ToInt(r.Value(0));
        EXPECT_EQ(Values::ToInt(r.Value(1)), 5) << id;
        EXPECT_EQ(Values::Val(r.Text(2)), id) << id;
        EXPECT_EQ(r.Text(3), id <= 20 ? "Worker" : "Office-1") << id;
    }
    EXPECT_EQ(seen, 40);
}

TEST_F(RunWorkstationsTest, AnEntryTheWorkerRecordedAfterTheLoadIsReplacedOnlyOnYes)
{
    LoadEvent(6);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        const int id = replace ? 4 : 3;
        const QString n = QString::number(id);
        // First and last entry are the same, so just this one is recorded. The page loaded the
        // event earlier and does not know of the run yet.
        auto worker = StartWorker({"runs", Location(), QString::number(show), QString::number(event), n, n});
        ASSERT_TRUE(worker->waitForFinished(30000));
        ASSERT_EQ(worker->exitCode(), 0);
        int checks = 0;
        logic->WindowHost().CheckGoComplete = [&] { ++checks; };
        ClickEntry(id);
        F().txtTimerTime = "15.5";
        Ask::ClearScript();
        // Without a pushed answer the question is not answered with Yes, and OK returns false.
        if (replace) Ask::PushAnswer(Ask::Answer::Yes);
        EXPECT_EQ(bool(logic->cmdRunOk_Click()), replace);
        EXPECT_EQ(Ask::ShownMessages(),
                  QStringList{QStringLiteral("Draw %1 (Rider%1, No1) was recorded on Worker: OK %1.000. Replace it?").arg(id)});
        EXPECT_EQ(Stored(id), replace ? "5 15.5 Office-1" : "5 " + n + " Worker");
        // After a refusal the sheet shows the worker's time, "3.000" for entry 3, not the 15.5
        // that was typed.
        EXPECT_EQ(Sheet("All").Text(frmRunRaceLogic::AllFinal, Sheet("All").FindRowByTag(frmRunRaceLogic::TagId, id)),
                  replace ? "15.500" : n + ".000");
        // The check for a complete go follows a save and is left out when nothing was saved.
        EXPECT_EQ(checks, replace ? 1 : 0);
    }
}

TEST_F(RunWorkstationsTest, ASaveWhileTheWorkerHoldsTheWriteLockIsRefusedAndChangesNothing)
{
    LoadEvent(3);
    // This connection waits only 50 ms for a lock, so the save gives up while the worker still
    // holds it.
    Sql(TestDb::OnServer() ? QStringLiteral("set lock_timeout = 50") : QStringLiteral("PRAGMA busy_timeout = 50"));
    auto worker = StartWorker({"hold", Location(), "3000"});
    // The save may start only once the worker reports ready; before that the lock might not be
    // held and the save would go through.
    WaitReady(*worker);
    ExpectSqlFailures();
    int checks = 0;
    logic->WindowHost().CheckGoComplete = [&] { ++checks; };
    ClickEntry(2);
    F().txtTimerTime = "15.5";
    Ask::ClearScript();
    EXPECT_FALSE(logic->cmdRunOk_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{Said::Busy});
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(Sheet("All").Text(frmRunRaceLogic::AllStatus, Sheet("All").FindRowByTag(frmRunRaceLogic::TagId, 2)), "");
    // Entries are indexed from 0, so Entry(1) is the one with id 2. The object in memory must stay
    // as unrecorded as the sheet.
    EXPECT_EQ(logic->m_oSEvent().Entry(1)->RunStatus, 0);
    ASSERT_TRUE(worker->waitForFinished(30000));
    EXPECT_EQ(worker->exitCode(), 0);
    EXPECT_EQ(Stored(2).section(' ', 0, 0), "0");
}

TEST_F(RunWorkstationsTest, AnAuditWriterKilledMidStreamLeavesOnlyWholeLinesAndTheEarlierOnesAsTheyWere)
{
    const QString file = frmRunRaceLogic::AuditFile();
    const QByteArray earlier = "Spring Show : Barrels Open 6/14/2008, '6/14/2008 3:22:10 PM'\r\n";
    {
        // The block closes the file, which puts the line on disk before the worker starts
        // appending.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    auto worker = StartWorker({"audit", file, "200000"});
    QElapsedTimer t;
    t.start();
    while (!worker->canReadLine() && t.elapsed() < 15000) worker->waitForReadyRead(100);
    ASSERT_EQ(worker->readLine().trimmed(), QByteArray("ready"));
    ::kill(static_cast<pid_t>(worker->processId()), SIGKILL);
    // SIGKILL cannot be caught, so the worker gets no chance to finish a line. Waiting for its end
    // means the file no longer grows while it is read.
    worker->waitForFinished(5000);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    ASSERT_TRUE(all.startsWith(earlier));
    ASSERT_TRUE(all.endsWith("\r\n"));
    // Dropping the last CR LF avoids an empty last element. Splitting at LF leaves the CR on every
    // line but the last: "a\r\nb\r\n" becomes "a\r" and "b", which is why the expected text below
    // adds it for all but the last.
    const QList<QByteArray> lines = all.mid(earlier.size()).chopped(2).split('\n');
    ASSERT_GE(lines.size(), 1);
    // The third value counts up from 1, so a lost, doubled or torn line breaks the sequence.
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], QStringLiteral("1, 1, %1, 15.25, 0, 0, 0, 15.25, 5, 'OK', '6/14/2008 3:22:10 PM'%2")
                                .arg(i + 1)
                                .arg(i + 1 < lines.size() ? "\r" : "")
                                .toUtf8());
}

} // namespace

namespace {

// The run page on a server of the test's own, which the test stops and starts.
class RunServerStopTest : public OnOwnServer<RunWorkstationsTest> {};

} // namespace

TEST_F(RunServerStopTest, WithTheServerDownOkSaysTheConnectionWasLostAndOnceItIsUpTheRunIsRecorded)
{
    // The event is loaded and the entry picked while the server is still up, so the save is the
    // first thing to meet the lost connection.
    LoadEvent(2);
    ClickEntry(1);
    F().txtTimerTime = "15.5";
    ExpectSqlFailures();
    ASSERT_TRUE(server->Down());
    Ask::ClearScript();
    EXPECT_FALSE(logic->cmdRunOk_Click());
    // The messages are joined, so a second one would fail the comparison as well.
    EXPECT_EQ(Ask::ShownMessages().join('|').toStdString(), Said::ConnectionLost.toStdString());
    ASSERT_TRUE(server->Up());
    Ask::ClearScript();
    // OK is pressed again with no new click or typing: the failed save must have kept the entry
    // and its 15.5, and the page has to reach the server again by itself.
    EXPECT_TRUE(logic->cmdRunOk_Click()) << Ask::ShownMessages().join(' ').toStdString();
    EXPECT_EQ(Stored(1), "5 15.5 Office-1");
}
