#pragma once
// A fresh show database in a temporary folder, made by the real schema check and opened as the
// one connection. A test fails on any SQL error it did not declare with ExpectSqlFailures().
#include "core/Module1.h"
#include "platform/Recordset.h"
#include "support/Said.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine the database tests run on: PostgreSQL when CORVANE_TEST_ENGINE=PostgreSQL, with the
// server's socket folder in CORVANE_TEST_PGHOST (user postgres); SQLite files otherwise.
namespace TestDb {
bool OnServer();
// A fresh database on the test server (or the server on that socket folder), copied from a
// template the schema check made once on it.
ServerLocation MakeServerDb(const QString& host = {});
void DropServerDb(const ServerLocation& db);
// Closes the maintenance session on that server, which is stopping.
void ForgetAdmin(const QString& host);
// Whether a session on that database is inside a transaction that has written a row.
bool SomeoneIsWriting(const ServerLocation& db);
// Ends every session on that database from another one, as a server restart does: the program's
// next statement finds its session gone. True when one was ended.
bool EndSessions(const ServerLocation& db);
// The database as a server that went down: no session gets in, and the open ones are ended. A
// session the server ended while idle is found and replaced before the next statement, so only a
// server that stays down makes the program's reads fail. ServerUp lets sessions in again.
bool ServerDown(const ServerLocation& db);
void ServerUp(const ServerLocation& db);
} // namespace TestDb

// For tests about SQLite files (their bytes, permissions, folders, compaction): nothing of that
// exists on a server.
#define SKIP_ON_SERVER(why)                                      \
    do {                                                         \
        if (TestDb::OnServer()) GTEST_SKIP() << "SQLite only: " << why; \
    } while (0)

class ShowDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void ExpectSqlFailures() { m_sqlFailuresExpected = true; }
    QString Folder() const { return m_dir.path(); }
    // The database file; none on a server (an empty name, so no file test can touch another path).
    QString DbFile() const;

    // Runs a statement that must succeed; returns its rows.
    Recordset Sql(const QString& sql, const QVariantList& params = {});
    QVariant Scalar(const QString& sql, const QVariantList& params = {});

    // The database refuses one kind of write to a table from now on (a trigger, on either engine):
    // event is "insert", "update" or "delete"; when, a condition on old. or new. columns, or "".
    void RefuseWrites(const QString& table, const QString& event, const QString& when = {});
    void AllowWrites(const QString& table);

    // The program's next read of that table fails for real: on a server the database is down
    // (TakeServerDown); on a file the table is renamed away. RestoreTable undoes either.
    // What the failed read says: the lost connection on a server, why on a file.
    void LoseTable(const QString& table);
    void RestoreTable(const QString& table);
    // On the server: the test's database down (TestDb::ServerDown) until BringServerUp or the end.
    void TakeServerDown();
    void BringServerUp();
    static QString ReadFailure(const QString& why) { return TestDb::OnServer() ? Said::ConnectionLost : why; }

    // Small builders; each returns the new id.
    qint64 AddShow(const QString& name = QStringLiteral("Spring Show"));
    int AddEvent(qint64 showId, const QString& name = QStringLiteral("Barrels"), const QString& format = QStringLiteral("Time"),
                 int contestants = 1);
    int AddMember(const QString& first, const QString& last);

    QTemporaryDir m_dir;
    // The socket folder of the server the test's database is made on, set before SetUp; empty:
    // the shared test server.
    QString m_serverHost;

private:
    bool m_sqlFailuresExpected = false;
    ServerLocation m_server; // on the server: this test's database
    bool m_serverDown = false;
};

// A test about the SQLite file itself (its bytes, permissions, folder, journal, compaction, other
// processes opening it): skipped on a server, which has no such file.
class SqliteFileTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        SKIP_ON_SERVER("the test is about the database file");
        ShowDbTest::SetUp();
    }
};

// Path of a fresh, empty show database file made from the template (not opened).
QString MakeShowDbFile(const QString& folder, const QString& name = QStringLiteral("CorvaneData.db"));
