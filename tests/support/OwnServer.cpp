/*
 * Runs a PostgreSQL server of its own through the cluster script. The folder that "start" prints
 * is kept in m_folder and serves both as the argument of later commands and as the host to connect
 * to. When it is empty the start failed, and Run refuses every command. Failures are reported to
 * the running test.
 */
#include "support/OwnServer.h"

#include "support/ShowDb.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
QString Script() { return QStringLiteral(CORVANE_PG_CLUSTER); }
} // namespace

OwnServer::OwnServer()
{
    QProcess p;
    p.start(Script(), {QStringLiteral("start")});
    // The exit code means something only after a normal exit, so the status is checked before it.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "own server: " << p.readAllStandardError().toStdString();
        return;
    }
    m_folder = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

OwnServer::~OwnServer()
{
    if (m_folder.isEmpty()) return;
    // The cached connection is dropped before its server stops, so that nobody picks it up dead
    // later.
    TestDb::ForgetAdmin(m_folder);
    Run(QStringLiteral("stop"));
}

bool OwnServer::Down()
{
    TestDb::ForgetAdmin(m_folder); // its session ends with the server
    // What a commit reported survives the stop, as on an office's server: the test servers run
    // with synchronous_commit off, so the log is flushed first.
    const QString name = QStringLiteral("own-server-checkpoint");
    {
        // The connection and its query must be gone before removeDatabase below, hence the block.
        ServerLocation s;
        s.host = m_folder;
        s.user = QStringLiteral("postgres");
        s.name = QStringLiteral("postgres");
        QSqlDatabase db = s.AddDatabase(name);
        if (!db.open()) ADD_FAILURE() << "own server: " << db.lastError().text().toStdString();
        else if (QSqlQuery q(db); !q.exec(QStringLiteral("CHECKPOINT"))) ADD_FAILURE() << "own server: " << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(name);
    return Run(QStringLiteral("down"));
}

bool OwnServer::Up() { return Run(QStringLiteral("up")); }

bool OwnServer::Run(const QString& command)
{
    if (m_folder.isEmpty()) return false;
    QProcess p;
    p.start(Script(), {command, m_folder});
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) ADD_FAILURE() << "own server " << command.toStdString() << ": " << p.readAllStandardError().toStdString();
    return ok;
}
