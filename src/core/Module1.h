#pragma once
// The one show database connection, the SQL runner every screen uses, and the shared globals.
#include "core/Connection.h"
#include "platform/ActionResult.h"
#include "platform/Recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace Module1 {

// Where the show database is; DbPath has no trailing separator.
extern QString DbPath;
extern QString DbName;
extern QString ConnectionString;
extern std::shared_ptr<Connection> DbConnection;
// The settings store's engine choice; with PostgreSQL, DbServer names the database and DbPath/DbName are unused.
extern Engine DbEngine;
extern ServerLocation DbServer;
extern bool ShowSqlErrors;

// Settings row globals.
extern QString ComPort, ComBaud, ComWord, ComParity, ComStop;
extern QString VenueName;
// Whether the run screen opened the timer port; the configuration page shows it.
extern bool TimerPortOk;
extern int StartMonth, StartDay;
extern bool Login;
extern QString WorkstationName;
extern QString CurrentUserName;
extern QString OutputPath;

inline constexpr const char* DefaultDbName = "CorvaneData.db";

QString FullDbName(); // DbPath + "/" + DbName
QSqlDatabase Db();    // the open connection, or an invalid one
bool ReadOnly();

void ConnectDatabase();
// Stores the location of the open database in the settings store (the engine and its fields).
void SaveLocation();
// The open database as the status bar names it: the file's path or the server's description.
QString LocationText();
// Returns false when the file does not exist (told to the user); throws DbError on failure.
bool OpenDatabase();
void CloseDatabase();

// Runs one statement with bound values ("?"); never throws. On failure: the fallback recordset.
Recordset ExecSql(const QString& sql, const QVariantList& params = {});
// A read whose failure must not pass for "no rows": nothing when the statement failed.
std::optional<Recordset> ReadRows(const QString& sql, const QVariantList& params = {});
// The same for a write whose caller needs to know that the database took it. In a batched write
// transaction the write is held back: a failure shows at the next read or at the commit.
bool ExecOk(const QString& sql, const QVariantList& params = {});
// An INSERT into a table whose id the database assigns (Shows, ShowPayments): the new row's own id,
// or 0 when the row was not written. On PostgreSQL the id comes back through RETURNING its counter.
qint64 ExecInsert(const QString& sql, const QVariantList& params = {});

// After a failed statement: whether the server session is gone (ended under it, or not opened
// again), so the failure is told as a lost connection. False on a file.
bool SessionLost();

void LoadShowConfig();
// Gives every event without a rotation its first rotation; true when it ran to its end.
bool CreateDefaultSections();

// With no location stored: create the default database in the per-user data folder and take it.
ActionResult CreateFirstDatabase();
// A new show database at that place, never over an existing file; when it cannot be made, why:
// "The show database could not be created in <folder>: <reason>".
ActionResult CreateShowDatabase(const QString& fileName);
// Creates a new, empty show database file with its tables and first rows (not connected).
bool CreateDatabaseFile(const QString& fileName, bool showLog, QString* error);
// The first rows of a show database (the home association and the settings row), those that are
// missing, in one transaction. The schema check writes them itself; this serves a caller that
// checked the schema on its own.
bool InsertCreationRows(const QSqlDatabase& db);

// Resets the globals as at start-up (used when a test opens another database).
void ResetGlobals();

} // namespace Module1
