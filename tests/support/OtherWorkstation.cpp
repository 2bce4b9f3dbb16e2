/*
 * Plays a second workstation through a separate named connection, which takes the write lock in
 * HoldWriteLock and is found again by its name in Release.
 */
#include "support/OtherWorkstation.h"

#include "core/Module1.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace OtherWorkstation {

namespace {
const QString kHolder = QStringLiteral("second-workstation");
}

bool HoldWriteLock(const QString& dbFile)
{
    const bool server = TestDb::OnServer();
    // This runs on the program's own connection: its writes give up after 50 milliseconds.
    if (!Module1::ExecOk(server ? QStringLiteral("set lock_timeout = 50") : QStringLiteral("PRAGMA busy_timeout = 50"))) return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), kHolder);
    if (server) {
        db.setHostName(Module1::DbServer.host);
        db.setDatabaseName(Module1::DbServer.name);
        db.setUserName(Module1::DbServer.user);
    } else {
        db.setDatabaseName(dbFile);
    }
    if (!db.open()) return false;
    // Neither lock needs a write: the advisory lock belongs to the session, and BEGIN IMMEDIATE
    // reserves the SQLite file at once.
    return QSqlQuery(db).exec(server ? QStringLiteral("SELECT pg_advisory_lock(%1)").arg(WriteTransaction::ServerLockKey)
                                     : QStringLiteral("BEGIN IMMEDIATE"));
}

void Release()
{
    {
        // This handle must be gone before removeDatabase, hence the inner block.
        QSqlDatabase db = QSqlDatabase::database(kHolder, false);
        if (!db.isValid()) return;
        if (db.isOpen()) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kHolder);
}

} // namespace OtherWorkstation
