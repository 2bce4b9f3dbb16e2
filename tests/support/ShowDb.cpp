/*
 * Gives each test a fresh show database, a copied file on SQLite or a clone of a template database
 * on PostgreSQL, with helpers to fill it and to make it fail. SetUp creates the database, points
 * Module1's globals at it and opens it; TearDown checks the SQL log, resets the globals and drops
 * the server database. OnServer decides between the engines throughout. Server work goes over one
 * admin connection per host, which Qt's connection registry keeps by name.
 */
#include "support/ShowDb.h"

#include "core/DbError.h"
#include "core/TableValidate.h"
#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace TestDb {
namespace {
constexpr const char* TemplateName = "corvane_template";

// A database on that server's socket folder; none named: the shared test server.
ServerLocation Server(const QString& name, const QString& host = {})
{
    ServerLocation s;
    const QString shared = qEnvironmentVariable("CORVANE_TEST_PGHOST");
    s.host = host.isEmpty() ? shared : host;
    // The port from the environment belongs to the shared server only; any other host gets 0.
    s.port = s.host == shared ? qEnvironmentVariableIntValue("CORVANE_TEST_PGPORT") : 0;
    s.user = QStringLiteral("postgres");
    s.name = name;
    return s;
}

// The host is part of the name, so that each server has an admin connection of its own.
QString AdminName(const QString& host) { return QStringLiteral("corvane-test-admin:") + host; }

// The maintenance connection that creates and drops the tests' databases on one server.
QSqlDatabase Admin(const QString& host)
{
    const QString name = AdminName(host);
    // The connection is opened once and used again until ForgetAdmin removes it.
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    const ServerLocation s = Server(QStringLiteral("postgres"), host);
    QSqlDatabase db = s.AddDatabase(name);
    if (!db.open()) ADD_FAILURE() << "test server: " << db.lastError().text().toStdString();
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning")); // no notice for a database that was not there
    return db;
}

// A failed statement fails the running test as well as returning false. With out, the caller gets
// the query to read its rows.
bool AdminExec(const QString& host, const QString& sql, QSqlQuery* out = nullptr)
{
    QSqlQuery q(Admin(host));
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << " :: " << q.lastError().text().toStdString();
        return false;
    }
    if (out) *out = std::move(q);
    return true;
}

// Test programs run side by side: the first one in makes the template under a lock, the others
// wait and take it. A template is complete once it is marked as one.
void EnsureTemplate(const QString& host)
{
    static QSet<QString> done;
    if (done.contains(host)) return;
    // Noted before the work is done: a failure is reported by the first test and not tried again
    // in this program.
    done.insert(host);
    // The lock belongs to the admin session and is held across the statements below; other
    // programs using the same number wait here until it is released.
    AdminExec(host, QStringLiteral("SELECT pg_advisory_lock(7305522)"));
    QSqlQuery q;
    AdminExec(host, QStringLiteral("SELECT datistemplate FROM pg_database WHERE datname = '%1'").arg(QLatin1String(TemplateName)), &q);
    const bool exists = q.next();
    // A template that exists without the mark was left half made, so it is dropped and built
    // again.
    if (!exists || !q.value(0).toBool()) {
        if (exists) AdminExec(host, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(QLatin1String(TemplateName)));
        AdminExec(host, QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(TemplateName)));
        QString error;
        {
            // PostgreSQL will not copy a database that others are connected to, so this connection
            // is let go at the block's end, before the template is offered for copying.
            std::shared_ptr<Connection> c = Connection::OpenServer(Server(QLatin1String(TemplateName), host), &error);
            if (!c) ADD_FAILURE() << "template: " << error.toStdString();
            // An error is caught here so that the code still reaches the unlock at the end.
            try {
                if (c) TableValidate::ValidateConnection(c->Db(), false);
            } catch (const DbError& e) {
                ADD_FAILURE() << "template: " << e.Description.toStdString();
            }
            if (c && !Module1::InsertCreationRows(c->Db())) ADD_FAILURE() << "template: first rows";
        }
        // The mark comes last, because other programs take a marked template as complete.
        AdminExec(host, QStringLiteral("ALTER DATABASE %1 IS_TEMPLATE true").arg(QLatin1String(TemplateName)));
    }
    AdminExec(host, QStringLiteral("SELECT pg_advisory_unlock(7305522)"));
}
} // namespace

// Without the variable the answer is false, and the tests run on SQLite.
bool OnServer() { return qEnvironmentVariable("CORVANE_TEST_ENGINE").compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0; }

ServerLocation MakeServerDb(const QString& onHost)
{
    // An empty onHost becomes the shared server's host here, so that the template and the admin
    // connection are looked up under one name.
    const QString host = Server({}, onHost).host;
    EnsureTemplate(host);
    static QAtomicInt counter;
    // The process id keeps programs running side by side apart, and the counter the databases of
    // one program: t_4711_0, then t_4711_1.
    const QString name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    // An earlier program with the same process id may have left a database of this name.
    AdminExec(host, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    AdminExec(host, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, QLatin1String(TemplateName)));
    return Server(name, host);
}

void DropServerDb(const ServerLocation& db)
{
    // The name is empty on SQLite, where there is nothing to drop.
    if (!db.name.isEmpty()) AdminExec(db.host, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db.name));
}

void ForgetAdmin(const QString& host)
{
    const QString name = AdminName(host);
    if (QSqlDatabase::contains(name)) QSqlDatabase::removeDatabase(name);
}

bool SomeoneIsWriting(const ServerLocation& db)
{
    QSqlQuery q(Admin(db.host));
    // A session gets a transaction id only when its transaction first writes, so sessions that
    // merely read are not counted.
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ? AND backend_xid IS NOT NULL"));
    q.addBindValue(db.name);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

bool EndSessions(const ServerLocation& db)
{
    QSqlQuery q(Admin(db.host));
    // Counts the sessions that were told to end, leaving out the one that asks. With none to end
    // the result is false.
    q.prepare(QStringLiteral("SELECT count(*) FILTER (WHERE pg_terminate_backend(pid)) FROM pg_stat_activity "
                             "WHERE datname = ? AND pid <> pg_backend_pid()"));
    q.addBindValue(db.name);
    const bool ended = q.exec() && q.next() && q.value(0).toInt() > 0;
    QThread::msleep(100); // the server process takes a moment to go
    return ended;
}
bool ServerDown(const ServerLocation& db)
{
    QSqlQuery q(Admin(db.host));
    // New connections are barred before the sessions are ended; the other way round, a client
    // could connect again in between.
    if (!q.exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(db.name))) return false;
    return EndSessions(db);
}

// Only lets new connections in; sessions that were ended stay ended.
void ServerUp(const ServerLocation& db)
{
    QSqlQuery q(Admin(db.host));
    q.exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(db.name));
}
} // namespace TestDb

QString MakeShowDbFile(const QString& folder, const QString& name)
{
    // The template is made once per test program through the real check, then copied.
    static QTemporaryDir templateDir;
    static QString templateFile;
    if (templateFile.isEmpty()) {
        templateFile = templateDir.path() + QStringLiteral("/template.db");
        QString error;
        if (!Module1::CreateDatabaseFile(templateFile, false, &error)) ADD_FAILURE() << error.toStdString();
    }
    const QString file = folder + '/' + name;
    // QFile::copy does not overwrite, so a file left under this name has to go first.
    QFile::remove(file);
    QFile::copy(templateFile, file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return file;
}

void ShowDbTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    if (TestDb::OnServer()) {
        m_server = TestDb::MakeServerDb(m_serverHost);
        Module1::DbEngine = Engine::PostgreSQL;
        Module1::DbServer = m_server;
    } else {
        MakeShowDbFile(m_dir.path());
        Module1::DbPath = m_dir.path();
        Module1::DbName = QStringLiteral("CorvaneData.db");
    }
    SqlLog::Clear(); // the template is made by the first test that asks for it
    ASSERT_TRUE(Module1::OpenDatabase());
    ASSERT_TRUE(Module1::DbConnection);
    Module1::LoadShowConfig();
    Ask::ClearScript();
}

void ShowDbTest::TearDown()
{
    // Any SQL failure logged since SetUp fails the test here, even if the test itself did not
    // notice it, unless it announced failures.
    if (!m_sqlFailuresExpected) {
        EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
    }
    Module1::ResetGlobals(); // closes the file before its folder goes
    BringServerUp();
    TestDb::DropServerDb(m_server);
    // Cleared last, since both calls before it still read the server's name.
    m_server = {};
}

// The trigger is named after the table alone, so a table can have one refusal at a time. The
// condition may be empty, which refuses every row; PostgreSQL wants it in brackets, SQLite takes
// it bare. For "Members", "insert" and "new.MemberId > 5" the server gets "before insert on
// Members for each row when (new.MemberId > 5)".
void ShowDbTest::RefuseWrites(const QString& table, const QString& event, const QString& when)
{
    if (TestDb::OnServer()) {
        Sql(QStringLiteral("create or replace function cv_refuse() returns trigger language plpgsql as "
                           "$$ begin raise exception 'refused'; end $$"));
        Sql(QStringLiteral("create trigger refuse_%1 before %2 on %1 for each row %3 execute function cv_refuse()")
                .arg(table, event, when.isEmpty() ? QString() : QStringLiteral("when (") + when + ')'));
    } else {
        Sql(QStringLiteral("create trigger refuse_%1 before %2 on %1 %3 begin select raise(abort, 'refused'); end")
                .arg(table, event, when.isEmpty() ? QString() : QStringLiteral("when ") + when));
    }
}

void ShowDbTest::AllowWrites(const QString& table)
{
    // PostgreSQL keeps trigger names per table and needs "on" with the table; SQLite drops by the
    // name alone.
    Sql(QStringLiteral("drop trigger refuse_%1").arg(table) + (TestDb::OnServer() ? QStringLiteral(" on ") + table : QString()));
}

QString ShowDbTest::DbFile() const { return TestDb::OnServer() ? QString() : Module1::FullDbName(); }

// On SQLite the table is renamed to Gone, so only one can be lost at a time, and RestoreTable must
// be given the same name. On a server the whole database is cut off instead.
void ShowDbTest::LoseTable(const QString& table)
{
    ExpectSqlFailures();
    if (TestDb::OnServer()) TakeServerDown();
    else Sql(QStringLiteral("alter table ") + table + QStringLiteral(" rename to Gone"));
}

void ShowDbTest::RestoreTable(const QString& table)
{
    if (TestDb::OnServer()) BringServerUp();
    else Sql(QStringLiteral("alter table Gone rename to ") + table);
}

void ShowDbTest::TakeServerDown()
{
    ASSERT_TRUE(TestDb::OnServer());
    ExpectSqlFailures();
    // Set before the attempt, so that TearDown opens the database again even when the assertion
    // below fails.
    m_serverDown = true;
    ASSERT_TRUE(TestDb::ServerDown(Module1::DbServer));
}

void ShowDbTest::BringServerUp()
{
    // TearDown calls this for each test, so it does nothing unless the server was taken down.
    if (!m_serverDown) return;
    m_serverDown = false;
    TestDb::ServerUp(m_server.name.isEmpty() ? Module1::DbServer : m_server);
}

Recordset ShowDbTest::Sql(const QString& sql, const QVariantList& params)
{
    // The log's size before and after is compared, so a failing statement is caught even in a test
    // that expects failures elsewhere. Statements meant to fail do not belong here.
    const int before = SqlLog::Entries().size();
    Recordset rs = Module1::ExecSql(sql, params);
    EXPECT_EQ(SqlLog::Entries().size(), before) << sql.toStdString() << " :: " << SqlLog::Entries().join('\n').toStdString();
    return rs;
}

QVariant ShowDbTest::Scalar(const QString& sql, const QVariantList& params)
{
    Recordset rs = Sql(sql, params);
    // No row gives an invalid QVariant, which callers can tell from a stored value.
    return rs.Eof() ? QVariant() : rs.Value(0);
}

qint64 ShowDbTest::AddShow(const QString& name)
{
    const qint64 id = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate, CreateDate) values (?, ?, ?)"),
                                          {name, QStringLiteral("12/15/2026"), QStringLiteral("12/15/2026")});
    EXPECT_GT(id, 0);
    return id;
}


int ShowDbTest::AddEvent(qint64 showId, const QString& name, const QString& format, int contestants)
{
    // Event numbers count within their show: the first gets 1, and after 1 and 3 comes 4. The same
    // number serves as the event's order.
    const int id = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventId), 0) + 1 from ShowEvents where RaceId = ?"), {showId}));
    Sql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                       "EventNoOfContestants, EventType) values (?, ?, 0, ?, ?, ?, ?, ?)"),
        {showId, id, name, format, id, contestants, QStringLiteral("None")});
    return id;
}

int ShowDbTest::AddMember(const QString& first, const QString& last)
{
    // Member numbers run over the whole table, starting at 1 when it is empty.
    const int id = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(MemberId), 0) + 1 from Members")));
    Sql(QStringLiteral("insert into Members (MemberId, FirstName, LastName) values (?, ?, ?)"), {id, first, last});
    return id;
}
