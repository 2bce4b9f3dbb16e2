// A second workstation for the tests: opens a show database and does one thing to it.
//   dbworker hold FILE MS      hold a write transaction for MS milliseconds, then commit
//   dbworker alloc FILE N      add N fees, each taking the largest id plus one
//   dbworker crash FILE        start a multi-row action and wait to be killed in the middle
//   dbworker write FILE        one write; prints the milliseconds it waited
//   dbworker entries FILE SHOW EVENTS MS   for MS milliseconds, creates entries in the show's events
//                              (ids separated by commas), in turn; prints "done EVENT ID ORDER" for each
//                              entry created and "failed EVENT" for each refused
//   dbworker runs FILE SHOW EVENT FROM TO   records a run for entries FROM to TO of the event, one
//                              transaction each, as workstation "Worker"; prints "done ID" for each
//   dbworker audit FILE N      appends N run lines to the audit file FILE, printing "ready" after the first
//   dbworker earnings FILE SHOW N   applies the show's earnings credits to all N times, printing "ready"
//                              first and "failed" for each application refused
// FILE may name a PostgreSQL database instead: pg:HOST|NAME|USER.
#include "core/Module1.h"
#include "model/EarningsCredits.h"
#include "model/clsEntry.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "run/RecordedRun.h"
#include "run/RunAudit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    Ask::SetScripted(true);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString location = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("audit") && argc >= 4) {
        const int n = QString::fromLocal8Bit(argv[3]).toInt();
        for (int i = 1; i <= n; ++i) {
            RecordedRun run;
            run.showId = 1;
            run.eventId = 1;
            run.eventDrawId = i;
            run.timer = run.final = 15.25;
            run.status = 5;
            run.timeStatus = QStringLiteral("OK");
            if (!RunAudit::Append(location, RunAudit::RunLine(run, QDateTime(QDate(2008, 6, 14), QTime(15, 22, 10))))) return 5;
            if (i == 1) {
                std::printf("ready\n");
                std::fflush(stdout);
            }
        }
        return 0;
    }
    if (location.startsWith(QLatin1String("pg:"))) {
        const QStringList parts = location.mid(3).split(QLatin1Char('|'));
        if (parts.size() != 3) return 2;
        Module1::DbEngine = Engine::PostgreSQL;
        Module1::DbServer.host = parts[0];
        Module1::DbServer.name = parts[1];
        Module1::DbServer.user = parts[2];
    } else {
        const QFileInfo file(location);
        Module1::DbPath = file.absolutePath();
        Module1::DbName = file.fileName();
    }
    if (!Module1::OpenDatabase()) return 3;

    if (mode == QLatin1String("hold")) {
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()) return 4;
        Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values (?)"), {QStringLiteral("held")});
        std::printf("ready\n");
        std::fflush(stdout);
        QThread::msleep(QString::fromLocal8Bit(argv[3]).toULong());
        return tx.Commit() ? 0 : 5;
    }
    if (mode == QLatin1String("alloc")) {
        const int n = QString::fromLocal8Bit(argv[3]).toInt();
        for (int i = 0; i < n; ++i) {
            WriteTransaction tx(Module1::Db());
            if (!tx.Active()) return 4;
            const qint64 id = Values::ToLong(Module1::ExecSql(QStringLiteral("select coalesce(max(FeeId), 0) + 1 from ShowFees")).Value(0));
            Module1::ExecSql(QStringLiteral("insert into ShowFees (RaceId, FeeId, FeeDesc, FeeAmt) values (1, ?, ?, 0)"),
                             {id, QStringLiteral("w%1").arg(QCoreApplication::applicationPid())});
            if (!tx.Commit()) return 5;
        }
        return 0;
    }
    if (mode == QLatin1String("crash")) {
        WriteTransaction tx(Module1::Db());
        for (int i = 0; i < 500; ++i)
            Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values (?)"), {QStringLiteral("half")});
        std::printf("ready\n");
        std::fflush(stdout);
        QThread::sleep(60);
        return 6;
    }
    if (mode == QLatin1String("write")) {
        QElapsedTimer t;
        t.start();
        WriteTransaction tx(Module1::Db());
        Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values (?)"), {QStringLiteral("second")});
        const bool ok = tx.Active() && tx.Commit();
        std::printf("%lld\n", static_cast<long long>(t.elapsed()));
        return ok ? 0 : 5;
    }
    if (mode == QLatin1String("entries") && argc >= 6) {
        const qint64 show = QString::fromLocal8Bit(argv[3]).toLongLong();
        const QStringList events = QString::fromLocal8Bit(argv[4]).split(QLatin1Char(','));
        const qint64 until = QString::fromLocal8Bit(argv[5]).toLongLong();
        QElapsedTimer t;
        t.start();
        for (int i = 0; t.elapsed() < until; ++i) {
            clsEntry e;
            e.ShowId = show;
            e.EventId = events[i % events.size()].toInt();
            e.EntryName = QStringLiteral("w%1 #%2").arg(QCoreApplication::applicationPid()).arg(i);
            if (e.CreateEntry(false, false, false))
                std::printf("done %d %d %d\n", e.EventId, e.EventDrawId, e.DisplayOrder);
            else
                std::printf("failed %d\n", e.EventId);
        }
        std::fflush(stdout);
        return 0;
    }
    if (mode == QLatin1String("earnings") && argc >= 5) {
        const qint64 show = QString::fromLocal8Bit(argv[3]).toLongLong();
        std::printf("ready\n");
        std::fflush(stdout);
        for (int i = QString::fromLocal8Bit(argv[4]).toInt(); i > 0; --i)
            if (!EarningsCredits::ApplyToAll(show)) std::printf("failed\n");
        std::fflush(stdout);
        return 0;
    }
    if (mode == QLatin1String("runs") && argc >= 7) {
        const qint64 show = QString::fromLocal8Bit(argv[3]).toLongLong();
        const int event = QString::fromLocal8Bit(argv[4]).toInt();
        for (int id = QString::fromLocal8Bit(argv[5]).toInt(); id <= QString::fromLocal8Bit(argv[6]).toInt(); ++id) {
            bool done = false;
            for (int attempt = 0; !done && attempt < 20; ++attempt) {
                WriteTransaction tx(Module1::Db());
                done = tx.Active() &&
                       Module1::ExecOk(QStringLiteral("update EventDraw set RunStatus = 5, TimeStatus = 'OK', TimerTime = ?, FinalTime = ?, "
                                                       "UpdateWrkstn = 'Worker' where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                       {id, id, show, event, id}) &&
                       tx.Commit();
            }
            if (!done) return 5;
            std::printf("done %d\n", id);
            std::fflush(stdout);
        }
        return 0;
    }
    return 2;
}
