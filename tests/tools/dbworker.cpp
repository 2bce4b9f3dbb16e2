// A second workstation for the tests: opens a show database and does one thing to it.
//   dbworker hold FILE MS      hold a write transaction for MS milliseconds, then commit
//   dbworker alloc FILE N      add N fees, each taking the largest id plus one
//   dbworker crash FILE        start a multi-row action and wait to be killed in the middle
//   dbworker write FILE        one write; prints the milliseconds it waited
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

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
    const QFileInfo file(QString::fromLocal8Bit(argv[2]));
    Module1::DbPath = file.absolutePath();
    Module1::DbName = file.fileName();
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
    return 2;
}
