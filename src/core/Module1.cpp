/*
 * Holds the program's one database connection with its location and settings globals, and runs SQL
 * for the other modules. ConnectDatabase settles on a location from the settings store, a new
 * first database or the user's choice; OpenDatabase then checks the file or server, validates the
 * tables and passes the connection to TakeConnection, which replaces the old one. ExecSql,
 * ReadRows, ExecOk and ExecInsert share Exec, which runs the statement on Db() and reports
 * failures, and differ in what they hand back. The location globals may run ahead of the
 * connection during a switch, and ConnectDatabase brings them back when it fails.
 */
#include "core/Module1.h"

#include "core/DbError.h"
#include "core/FirstRows.h"
#include "core/SqlRunner.h"
#include "core/StatusPanels.h"
#include "core/TableValidate.h"
#include "core/dlgDatabase.h"
#include "platform/ProgramState.h"
#include "platform/Settings.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Module1 {

// DbPath and DbName locate an SQLite file, DbServer a PostgreSQL database, and DbEngine says which
// of the two counts. While another location is being tried they name that one, though DbConnection
// still holds the earlier database.
QString DbPath;
QString DbName;
QString ConnectionString;
std::shared_ptr<Connection> DbConnection;
Engine DbEngine = Engine::SQLite;
ServerLocation DbServer;
// While false, a failed statement run through Exec shows no message, apart from the one notice
// about a read-only file.
bool ShowSqlErrors = false;

QString ComPort, ComBaud, ComWord, ComParity, ComStop;
QString VenueName;
bool TimerPortOk = false;
int StartMonth = 0, StartDay = 0;
bool Login = false;
QString WorkstationName = QStringLiteral("Unknown");
QString CurrentUserName;
QString OutputPath;

QString FullDbName() { return DbPath + QLatin1Char('/') + DbName; }

// Fetch the database anew for each piece of work instead of keeping it: each call gives a lost
// server session the chance to be reopened. Without a connection the result is an invalid
// QSqlDatabase.
QSqlDatabase Db()
{
    if (!DbConnection) return QSqlDatabase();
    DbConnection->ReopenIfLost(); // a server session lost in an earlier action
    return DbConnection->Db();
}

// False as well when no database is open.
bool ReadOnly() { return DbConnection && DbConnection->ReadOnly(); }

// Puts back the starting values of the definitions above. A global added there needs its line here
// too, or it keeps its value through a reset.
void ResetGlobals()
{
    DbPath.clear();
    DbName.clear();
    ConnectionString.clear();
    DbConnection.reset();
    DbEngine = Engine::SQLite;
    DbServer = {};
    ShowSqlErrors = false;
    ComPort.clear(); ComBaud.clear(); ComWord.clear(); ComParity.clear(); ComStop.clear();
    VenueName.clear();
    TimerPortOk = false;
    StartMonth = StartDay = 0;
    Login = false;
    WorkstationName = QStringLiteral("Unknown");
    CurrentUserName.clear();
    OutputPath.clear();
}

static const ProgramState::Registrar reset{&ResetGlobals};

// "C:/shows/a.db" becomes DbPath "C:/shows" and DbName "a.db", which FullDbName joins again. The
// text must hold a slash: without one, both would get the whole text.
static void SplitFullName(const QString& full)
{
    const QString f = QDir::fromNativeSeparators(full);
    const int at = f.lastIndexOf(QLatin1Char('/'));
    DbPath = f.left(at);
    DbName = f.mid(at + 1);
}

bool InsertCreationRows(const QSqlDatabase& db)
{
    WriteTransaction tx(db);
    // Commit is reached only when the transaction is active and the rows were written, so a failed
    // write is not committed.
    return tx.Active() && FirstRows::WriteMissing(db, nullptr) && tx.Commit();
}

bool CreateDatabaseFile(const QString& fileName, bool showLog, QString* error)
{
    QFile f(fileName);
    // NewOnly makes the open fail for a file that exists, where WriteOnly alone would empty it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = f.errorString();
        return false;
    }
    // SQLite takes an empty file as a new database, so the file is only created here and then
    // opened by name through Connection.
    f.close();
    std::shared_ptr<Connection> c = Connection::Open(fileName, false, error);
    if (!c) return false;
    try {
        TableValidate::ValidateConnection(c->Db(), showLog); // the first rows too
    } catch (const DbError& e) {
        *error = e.Description;
        return false;
    }
    return true;
}

ActionResult CreateShowDatabase(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    const auto failed = [&folder](const QString& reason) {
        return ActionResult::Failed(QStringLiteral("The show database could not be created in ") + QDir::toNativeSeparators(folder)
                                    + QStringLiteral(": ") + reason);
    };
    QDir().mkpath(folder); // when it cannot be made, creating the file says why
    // This test has to come before the creation, because the failure path below deletes the file
    // by name and must not meet a database that was there already.
    if (QFileInfo::exists(fileName)) return failed(QStringLiteral("A file of that name is there already."));
    QString error;
    if (!CreateDatabaseFile(fileName, false, &error)) {
        QFile::remove(fileName); // a half-made template is no database
        return failed(error);
    }
    return ActionResult::Done();
}

ActionResult CreateFirstDatabase()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) return ActionResult::Failed(QStringLiteral("There is no per-user data folder."));
    const QString file = folder + QLatin1Char('/') + QLatin1String(DefaultDbName);
    // A file from an earlier start is taken as it stands; OpenDatabase checks it afterwards.
    if (!QFileInfo::exists(file)) {
        const ActionResult made = CreateShowDatabase(file);
        if (!made) return made;
    }
    // Reached only with a file in place, so after a failure DbPath and DbName are still as the
    // caller left them.
    SplitFullName(file);
    return ActionResult::Done();
}

// The server fields of the settings store's "Database" section.
static void ReadEngineSettings()
{
    const QString section = QStringLiteral("Database");
    // PostgreSQL is matched in any letter case; every other text, an empty one included, means
    // SQLite.
    if (Settings::Get(section, QStringLiteral("Engine")).compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0) {
        DbEngine = Engine::SQLite;
        return;
    }
    DbEngine = Engine::PostgreSQL;
    DbServer.host = Settings::Get(section, QStringLiteral("Host"));
    DbServer.port = Settings::Get(section, QStringLiteral("Port")).toInt();
    DbServer.name = Settings::Get(section, QStringLiteral("Name"));
    DbServer.user = Settings::Get(section, QStringLiteral("User"));
}

// The engine and that engine's fields; the other engine's stay.
void SaveLocation()
{
    const QString section = QStringLiteral("Database");
    const bool server = DbEngine == Engine::PostgreSQL;
    Settings::Save(section, QStringLiteral("Engine"), server ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
    if (!server) {
        Settings::Save(section, QStringLiteral("Path"), DbPath);
        Settings::Save(section, QStringLiteral("DbName"), DbName);
        return;
    }
    Settings::Save(section, QStringLiteral("Host"), DbServer.host);
    // Port 0 is saved as empty text, which toInt in ReadEngineSettings turns back into 0.
    Settings::Save(section, QStringLiteral("Port"), DbServer.port > 0 ? QString::number(DbServer.port) : QString());
    Settings::Save(section, QStringLiteral("Name"), DbServer.name);
    Settings::Save(section, QStringLiteral("User"), DbServer.user);
}

QString LocationText() { return DbEngine == Engine::PostgreSQL ? DbServer.Describe() : FullDbName(); }

// The server could not be reached or refused the login: the user may choose again.
constexpr int ServerRefused = -2;

// Each pass of the loop tries one location. Success returns from inside it, and only an error with
// the number ServerRefused leads to the dialog and another pass; any other failure, or a cancelled
// dialog, ends the loop. The settings store is read only while DbPath is empty and the engine is
// SQLite, as after a reset, so a caller that has set another location gets that one tried.
void ConnectDatabase()
{
    for (;;) {
        bool refused = false;
        try {
            if (DbPath.isEmpty() && DbEngine == Engine::SQLite) ReadEngineSettings();
            // The same test again, because ReadEngineSettings may just have switched to
            // PostgreSQL, which needs no file path.
            if (DbPath.isEmpty() && DbEngine == Engine::SQLite) {
                DbPath = Settings::Get(QStringLiteral("Database"), QStringLiteral("Path"));
                DbName = Settings::Get(QStringLiteral("Database"), QStringLiteral("DbName"));
                // Half a location cannot be opened, so both parts are cleared before a first
                // database is made.
                if (DbPath.isEmpty() || DbName.isEmpty()) {
                    DbPath.clear();
                    DbName.clear();
                    if (const ActionResult first = CreateFirstDatabase(); !first) {
                        // The dialog's result is not looked at here: OpenDatabase below tests
                        // whatever location is set by then.
                        dlgDatabase dlg(first.Message);
                        Ask::ExecDialog(dlg);
                    }
                    SaveLocation();
                }
            }
            if (OpenDatabase()) {
                QString text = QStringLiteral("Database: ") + LocationText();
                if (ReadOnly()) text += QStringLiteral(" (Read Only)");
                StatusPanels::Set(1, text);
                return;
            }
        } catch (const DbError& e) {
            Ask::MsgBox(QStringLiteral("Error opening your database.  ") + e.Description, Ask::Buttons::OK,
                        QStringLiteral("Database Error"));
            refused = e.Number == ServerRefused;
        }
        if (!refused) break;
        dlgDatabase dlg;
        if (Ask::ExecDialog(dlg) != QDialog::Accepted) break;
        SaveLocation();
    }
    // A failed switch keeps the database that is open: its location, connection and panel agree.
    if (!DbConnection) return;
    // For example, when a server was tried while a file is open, DbEngine returns to SQLite here,
    // and DbPath and DbName are taken from the open file again.
    DbEngine = DbConnection->Engine();
    if (DbEngine == Engine::SQLite) SplitFullName(DbConnection->FileName());
    else DbServer = DbConnection->Server();
}

// Takes a connection that holds a checked show database as the one connection.
static void TakeConnection(const std::shared_ptr<Connection>& c, const QString& location)
{
    // A static is initialised once, so the routine is registered on the first call only, however
    // often the database is switched. Qt runs it while the application object is destroyed, which
    // closes the connection before the program's static objects go.
    static const bool closesWithTheApplication = (qAddPostRoutine([] { DbConnection.reset(); }), true);
    Q_UNUSED(closesWithTheApplication);
    DbConnection = c;
    ConnectionString = location;
}

static void UpgradeSections()
{
    Recordset rs = ExecSql(QStringLiteral("select sectionupdate from showconfig"));
    bool done = false;
    for (; !rs.Eof() && !rs.Bof(); rs.MoveNext()) done = Values::ToBool(rs.Value(0));
    // The flag is set only after the sections are committed. If the program stops between the two,
    // the next open runs the upgrade again, and that finds only events still without a section.
    if (!done && CreateDefaultSections()) ExecSql(QStringLiteral("update showconfig set sectionupdate = 1"));
}

// The server keeps its own files: none of the file checks apply. A database with no show tables
// gets them; one that holds another program's tables only when the user says so.
static bool OpenServerDatabase()
{
    QString error;
    std::shared_ptr<Connection> c = Connection::OpenServer(DbServer, &error);
    // ServerRefused is the number ConnectDatabase looks for to offer the location dialog again;
    // the failed table read below carries -1 and does not.
    if (!c) throw DbError(ServerRefused, error, QStringLiteral("OpenDatabase"));
    QStringList tables;
    if (!ReadServerTableNames(c->Db(), &tables, &error)) throw DbError(-1, error, QStringLiteral("OpenDatabase"));
    const bool fresh = !TableValidate::HoldsShowTables(tables);
    if (fresh && !tables.isEmpty()
        && Ask::MsgBox(QStringLiteral("This database holds no show tables. Add the show tables to it?"), Ask::Buttons::YesNo,
                       QStringLiteral("Database Error")) != Ask::Answer::Yes)
        return false;
    try {
        // Validation comes before TakeConnection, so when it throws, only the local connection is
        // dropped and the one in use stays.
        TableValidate::ValidateConnection(c->Db(), true);
    } catch (const DbError& e) {
        throw e.Rethrown(QStringLiteral("OpenDatabase"));
    }
    TakeConnection(c, DbServer.Describe());
    UpgradeSections();
    return true;
}

// False means that the user has been told already or has said no; a DbError means that the reason
// still has to be shown. ConnectDatabase relies on this and shows a message only for the
// exception.
bool OpenDatabase()
{
    if (DbEngine == Engine::PostgreSQL) return OpenServerDatabase();
    const QString full = FullDbName();
    if (DbName.isEmpty() || !QFileInfo(full).isFile()) {
        Ask::MsgBox(QStringLiteral("Database does not exist at this location."), Ask::Buttons::OK,
                   QStringLiteral("Database Error"));
        return false;
    }
    // A file we may not read is refused before anything asks about writing to it.
    if (QFile probe(full); !probe.open(QIODevice::ReadOnly))
        throw DbError(-1, probe.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(full), QStringLiteral("OpenDatabase"));
    // An empty file becomes a new show database; another program's database only when the user says so.
    bool fresh = QFileInfo(full).size() == 0;
    if (!fresh) {
        QStringList tables;
        QString error;
        if (!ReadTableNames(full, &tables, &error)) throw DbError(-1, error, QStringLiteral("OpenDatabase"));
        fresh = !TableValidate::HoldsShowTables(tables);
        if (fresh && Ask::MsgBox(QStringLiteral("This file holds no show database. Add the show tables to it?"), Ask::Buttons::YesNo,
                                 QStringLiteral("Database Error")) != Ask::Answer::Yes)
            return false;
    }
    bool readOnly = false;
    // The read-only attribute: no write permission for the owner, or none for us.
    const auto readOnlyAttribute = [&full] {
        // The two tests can differ: a file of another account may carry its owner's write
        // permission and still be closed to this user. It is a lambda because the question is put
        // again after the permissions are changed.
        return !(QFile::permissions(full) & QFileDevice::WriteOwner) || !QFileInfo(full).isWritable();
    };
    if (readOnlyAttribute()) {
        const Ask::Answer a = Ask::MsgBox(
            QStringLiteral("The database is Read Only.  You will not be able to make any changes.  "
                           "Would you like to change the database to Read/Write so you can use it? "),
            Ask::Buttons::YesNo, QStringLiteral("Database Error"));
        if (a == Ask::Answer::Yes) {
            QFile::setPermissions(full, QFile::permissions(full) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            // Asked again, as setPermissions can fail, for instance on another account's file; the
            // database is then opened read-only.
            readOnly = readOnlyAttribute();
        } else {
            readOnly = true;
        }
    }
    // SQLite writes its journal beside the file: a folder we cannot write refuses every write.
    if (!QFileInfo(QFileInfo(full).absolutePath()).isWritable()) readOnly = true;
    QString error;
    std::shared_ptr<Connection> c = Connection::Open(full, readOnly, &error);
    if (!c) throw DbError(-1, error, QStringLiteral("OpenDatabase"));
    try {
        TableValidate::ValidateConnection(c->Db(), true);
    } catch (const DbError& e) {
        throw e.Rethrown(QStringLiteral("OpenDatabase"));
    }
    // The connection replaces the old one only once the file is known to be a usable show database.
    TakeConnection(c, full);
    if (readOnly) return true; // the upgrade writes; it waits for a read/write open
    UpgradeSections();
    return true;
}

void CloseDatabase()
{
    if (!DbConnection) throw DbError(91, QStringLiteral("No database is open."), QStringLiteral("CloseDatabase"));
    // Only the connection goes. The location globals stay, so OpenDatabase can open the same
    // database again.
    DbConnection.reset();
}

// On failure the Recordset is the fallback from SqlRunner, so a caller that must tell a failed
// statement from one without rows has to look at ok. insertId, when asked for, is 0 after a
// failure.
static Recordset Exec(const QString& sql, const QVariantList& params, bool* ok, qint64* insertId = nullptr,
                      SqlRunner::Result result = SqlRunner::Result::Read)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out, result);
    *ok = out.ok;
    if (insertId) *insertId = out.ok ? out.insertId : 0;
    if (!out.ok) {
        // Writes refused by a file opened read-only are never lost without a word.
        // The primary code: a folder that cannot take the journal gives READONLY_DIRECTORY (1544).
        constexpr int SqliteReadOnly = 8;
        // SQLite keeps the primary code in the low byte of an extended one: 1544 & 0xff is 8. The
        // warned flag belongs to the connection, so the notice comes once for each opened
        // database, not for each refused write.
        if (DbConnection && DbConnection->Engine() == Engine::SQLite && (out.nativeCode & 0xff) == SqliteReadOnly
            && !DbConnection->warnedReadOnly) {
            // Set before the message, so that a write refused while the box is up does not bring a
            // second one.
            DbConnection->warnedReadOnly = true;
            Ask::MsgBox(QStringLiteral("The database is Read Only.  Your changes are not saved."), Ask::Buttons::OK,
                       QStringLiteral("Database Error"));
        } else if (ShowSqlErrors) {
            Ask::MsgBox(out.error, Ask::Buttons::OK, QStringLiteral("Error"));
        }
    }
    return rs;
}

// Drops the success flag, so it suits callers that treat a failure like a missing row; the others
// use ReadRows or ExecOk.
Recordset ExecSql(const QString& sql, const QVariantList& params)
{
    bool ok = false;
    return Exec(sql, params, &ok);
}

// A failed statement gives nullopt and one without rows an empty Recordset.
// MemberChanges::ReadMark passes the difference on, so a failed read is not taken for a table
// without members.
std::optional<Recordset> ReadRows(const QString& sql, const QVariantList& params)
{
    bool ok = false;
    Recordset rs = Exec(sql, params, &ok);
    if (!ok) return std::nullopt;
    return rs;
}

bool ExecOk(const QString& sql, const QVariantList& params)
{
    bool ok = false;
    // Unread tells the runner that no rows are wanted; the outcome alone is used.
    Exec(sql, params, &ok, nullptr, SqlRunner::Result::Unread);
    return ok;
}

// Gives the new row's counter value, or 0 when the insert failed. On PostgreSQL 0 also stands for
// a table without a counter column, so it is no sure sign of failure there.
qint64 ExecInsert(const QString& sql, const QVariantList& params)
{
    bool ok = false;
    qint64 id = 0;
    if (DbConnection && DbConnection->Engine() == Engine::PostgreSQL) {
        // QPSQL's lastInsertId is the row's oid, not its counter: the insert hands the counter back.
        static const QRegularExpression into(QStringLiteral("^\\s*insert\\s+into\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
        // For "insert into Horses (HorseId, ..." the captured name is Horses. The pattern takes
        // word characters only, so the statement must name its table plainly, without quotes or a
        // schema.
        const QString counter = TableValidate::CounterColumn(into.match(sql).captured(1));
        if (counter.isEmpty()) {
            Exec(sql, params, &ok);
            return 0;
        }
        // The clause is added at the very end, so the statement must not close with a semicolon or
        // bring a returning clause of its own.
        Recordset rs = Exec(sql + QStringLiteral(" returning ") + counter, params, &ok);
        return ok && !rs.Eof() ? Values::ToLong(rs.Value(0)) : 0;
    }
    Exec(sql, params, &ok, &id);
    return id;
}

// Asks the connection directly: going through Db() would first reopen a lost session and so hide
// the loss.
bool SessionLost() { return DbConnection && WriteTransaction::SessionLost(DbConnection->Db()); }

void LoadShowConfig()
{
    // The numbers below are positions in this select list, so a new column belongs at its end.
    // Without a row the globals keep their values.
    Recordset rs = ExecSql(QStringLiteral(
        "select ComPort, ComBaud, ComWord, ComParity, ComStop, ArenaName, StartMonth, StartDay, Login from ShowConfig"));
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        ComPort = rs.Text(0);
        ComBaud = rs.Text(1);
        ComWord = rs.Text(2);
        ComParity = rs.Text(3);
        ComStop = rs.Text(4);
        VenueName = rs.Text(5);
        StartMonth = Values::ToInt(rs.Value(6));
        StartDay = Values::ToInt(rs.Value(7));
        Login = Values::ToBool(rs.Value(8));
    }
}

// Gives each event without a section a first one and puts its draw into it, all in one
// transaction: a return before Commit leaves nothing committed, so the upgrade is done for every
// event found or for none.
bool CreateDefaultSections()
{
    WriteTransaction tx(Db());
    if (!tx.Active()) return false;
    // Events of existing shows that have no rotation yet.
    SqlRunner::Outcome out;
    // Run through SqlRunner directly and not through Exec, so a failure shows no message and only
    // makes the result false.
    Recordset rs = SqlRunner::Run(Db(), QStringLiteral(
        "select e.RaceId, e.EventId from ShowEvents e "
        "where e.RaceId in (select RaceId from Shows) and not exists "
        "(select 1 from EventSections s where s.ShowId = e.RaceId and s.EventId = e.EventId) "
        "order by e.RaceId, e.EventId"), {}, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 show = Values::ToLong(rs.Value(0)), event = Values::ToLong(rs.Value(1));
        SqlRunner::Outcome a, b;
        SqlRunner::Run(Db(), QStringLiteral(
            "insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder, DrawLocked) "
            "values (?, ?, 1, ?, 0, 1, 1)"), {show, event, QStringLiteral("Group1")}, SqlRunner::ExecSqlFallbackField, &a);
        // The event's draw rows move to section 1, the one just inserted, whatever section they
        // held before.
        SqlRunner::Run(Db(), QStringLiteral("update EventDraw set SectionId = 1 where RaceId = ? and EventId = ?"),
                       {show, event}, SqlRunner::ExecSqlFallbackField, &b);
        if (!a.ok || !b.ok) return false;
    }
    // With no event to convert, the empty transaction is committed too, and the true result lets
    // UpgradeSections set its flag.
    return tx.Commit();
}

} // namespace Module1
