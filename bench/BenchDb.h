#pragma once
// Where a benchmark's show databases live: SQLite files in the bench folder, or, when
// CORVANE_BENCH_PGHOST names a PostgreSQL server (a host or a Unix socket folder), databases on
// that server (CORVANE_BENCH_PGPORT, CORVANE_BENCH_PGUSER, default user postgres). A database is
// named as its file would be; on the server the name is folded into an identifier.
#include "core/DbError.h"
#include "core/Module1.h"
#include "core/TableValidate.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace BenchDb {

inline bool OnServer() { return !qEnvironmentVariable("CORVANE_BENCH_PGHOST").isEmpty(); }

inline const char* EngineName() { return OnServer() ? "PostgreSQL" : "SQLite"; }

inline ServerLocation Server(const QString& name)
{
    ServerLocation s;
    s.host = qEnvironmentVariable("CORVANE_BENCH_PGHOST");
    s.port = qEnvironmentVariableIntValue("CORVANE_BENCH_PGPORT");
    s.user = qEnvironmentVariable("CORVANE_BENCH_PGUSER", QStringLiteral("postgres"));
    s.name = name;
    return s;
}

inline QString ServerName(const QString& file)
{
    return QStringLiteral("bench_") + file.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9]")), QStringLiteral("_"));
}

inline QStringList& Made()
{
    static QStringList names;
    return names;
}

// The maintenance connection that creates, copies and drops the benchmark databases.
inline QSqlDatabase Admin()
{
    const QString name = QStringLiteral("corvane-bench-admin");
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    const ServerLocation s = Server(QStringLiteral("postgres"));
    QSqlDatabase db = s.AddDatabase(name);
    if (!db.open()) qFatal("bench server: %s", qPrintable(db.lastError().text()));
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
    return db;
}

inline void AdminExec(const QString& sql)
{
    QSqlQuery q(Admin());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// Makes (or remakes) a server database, empty or as a copy of another that nobody holds open.
inline void MakeServerDb(const QString& name, const QString& copyOf = {})
{
    AdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    AdminExec(QStringLiteral("CREATE DATABASE %1").arg(name) + (copyOf.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + copyOf));
    if (!Made().contains(name)) Made().append(name);
}

inline bool Open(const QString& folder, const QString& name)
{
    if (OnServer()) {
        Module1::DbEngine = Engine::PostgreSQL;
        Module1::DbServer = Server(ServerName(name));
    } else {
        Module1::DbEngine = Engine::SQLite;
        Module1::DbPath = folder;
        Module1::DbName = name;
    }
    return Module1::OpenDatabase();
}

// Creates a new show database of that name, with its tables and first rows, and opens it.
inline bool Create(const QString& folder, const QString& name)
{
    Module1::DbConnection.reset();
    QString error;
    if (OnServer()) {
        // As CreateDatabaseFile does for a file: the tables and first rows, without the log window.
        MakeServerDb(ServerName(name));
        std::shared_ptr<Connection> c = Connection::OpenServer(Server(ServerName(name)), &error);
        if (!c) qFatal("bench server: %s", qPrintable(error));
        try {
            TableValidate::ValidateConnection(c->Db(), false);
        } catch (const DbError& e) {
            qFatal("bench server: %s", qPrintable(e.Description));
        }
        if (!Module1::InsertCreationRows(c->Db())) return false;
    } else {
        QFile::remove(folder + '/' + name);
        if (!Module1::CreateDatabaseFile(folder + '/' + name, false, &error)) return false;
    }
    return Open(folder, name);
}

inline bool Exists(const QString& folder, const QString& name)
{
    if (!OnServer()) return QFile::exists(folder + '/' + name);
    return Made().contains(ServerName(name));
}

// Replaces `copy` with a copy of `original` (closed first) and opens the copy.
inline bool OpenCopy(const QString& folder, const QString& original, const QString& copy)
{
    Module1::DbConnection.reset();
    if (OnServer()) {
        MakeServerDb(ServerName(copy), ServerName(original));
    } else {
        QFile::remove(folder + '/' + copy);
        if (!QFile::copy(folder + '/' + original, folder + '/' + copy)) return false;
    }
    return Open(folder, copy);
}

// A statement of a benchmark's own rows; a failure stops the run, which would measure the wrong show.
inline void Exec(const QString& sql, const QVariantList& params = {})
{
    if (!Module1::ExecOk(sql, params)) qFatal("bench data: %s", qPrintable(sql));
}

// After a bulk load: the server plans from fresh statistics, as its autovacuum gives a settled database.
inline void Settle()
{
    if (OnServer()) Module1::ExecSql(QStringLiteral("ANALYZE"));
}

// The statement that opens a write transaction for a floor measured without the program's guard.
inline QString BeginWrite() { return OnServer() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"); }

// Drops the server databases this run made; the files go with the bench folder.
inline void DropAll()
{
    if (!OnServer()) return;
    for (const QString& name : Made()) AdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    Made().clear();
    QSqlDatabase::database(QStringLiteral("corvane-bench-admin"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("corvane-bench-admin"));
}

} // namespace BenchDb
