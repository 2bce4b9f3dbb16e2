#include "core/TableValidate.h"

#include "core/Connection.h"
#include "core/DbError.h"
#include "core/FirstRows.h"
#include "core/Module1.h"
#include "core/dlgDB.h"
#include "platform/ProgramState.h"
#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace TableValidate {

namespace {

QString g_lastLog;
const ProgramState::Registrar reset{[] { g_lastLog.clear(); }};

// What the program reads and writes beyond the layout: kept apart so the change log stays exact.
struct Extra {
    const char* table;
    std::vector<ColumnDef> columns;
    const char* filled = nullptr; // run once, in the check's write, when the columns are added
};
const std::vector<Extra>& Extras()
{
    static const std::vector<Extra> extras = {
        {"Stock", {{"StockId", adInteger, 0, false}, {"StockName", adVarWChar, 50, false},
                   {"StockType", adVarWChar, 20, false}, {"StockActive", adVarWChar, 10, false},
                   {"CreateDate", adVarWChar, 25, false}, {"StockCtrId", adVarWChar, 50, false},
                   {"StockTypeId", adInteger, 0, false}}},
        {"EVENTDRAW", {{"backupentrynumber", adVarWChar, 50, false}}},
        // The largest horse id a member was ever given, so a removed horse's id is not handed out again.
        // The change number of a member's last write of a listed column, so that other workstations
        // take the change into their member lists (core/MemberChanges.h). Older rows have none.
        {"MEMBERS", {{"LastHorseId", adInteger, 0, false}, {"ChangeStamp", adInteger, 0, false}}},
        // The largest entry id a show ever issued, so a removed entry's id is not issued again. A file
        // from before it starts from each show's largest entry id.
        {"SHOWS", {{"LastEntryId", adInteger, 0, false}},
         "UPDATE Shows SET LastEntryId = (SELECT max(EventDrawId) FROM EventDraw WHERE EventDraw.RaceId = Shows.RaceId)"},
    };
    return extras;
}

// Indexes for the loaders' lookups: table, index name, columns.
struct IndexDef {
    const char* table;
    const char* name;
    const char* columns;
    bool server = true; // also on a PostgreSQL database
};
const std::vector<IndexDef>& Indexes()
{
    static const std::vector<IndexDef> indexes = {
        {"SHOWEVENTS", "cv_showevents_event", "RaceId, EventId"},
        // An event's rows in as-entered order; and one entry, show-wide or within its event. The entry
        // index carries the event id so an update keyed by show, event and entry takes it, not the scan.
        {"EVENTDRAW", "cv_eventdraw_event", "RaceId, EventId, DisplayOrder"},
        {"EVENTDRAW", "cv_eventdraw_entry", "RaceId, EventDrawId, EventId"},
        // A late entry's draw number: the event's largest below the parked ones, read from the index's end.
        // Not on a server: there every draw's write of a number would add an entry to it, and the
        // event's rows, found by the event index, serve that read.
        {"EVENTDRAW", "cv_eventdraw_draw", "RaceId, EventId, DrawNumber", false},
        // The copies carried over from an event's entries, counted when the event loads.
        {"EVENTDRAW", "cv_eventdraw_carryover", "RaceId, CarryOverEvent, CarryOver"},
        // A perf group's entries, of every go: the perfs' load and the perf sheet's lookups.
        {"EVENTDRAW", "cv_eventdraw_perf", "RaceId, PerfEventId"},
        {"EVENTDRAWCONTESTANTS", "cv_edc_entry", "RaceId, EventId, EventDrawId"},
        {"EVENTDRAWCONTESTANTS", "cv_edc_member", "MemberId"},
        {"EVENTDRAWJUDGE", "cv_eventdrawjudge_entry", "RaceId, EventId, EventDrawId"},
        {"MEMBERS", "cv_members_member", "MemberId"},
        {"MEMBERS", "cv_members_name", "LastName, FirstName"},
        {"MEMBERS", "cv_members_stamp", "ChangeStamp"},
        {"MEMBERRATING", "cv_memberrating_member", "MemberId"},
        {"HORSES", "cv_horses_member", "MemberId, HorseId"},
        {"EventSections", "cv_eventsections_event", "ShowId, EventId"},
        {"EventPerfs", "cv_eventperfs_event", "ShowId, PerfEventId"},
        {"SHOWPAYMENTS", "cv_showpayments_member", "RaceId, MemberId"},
        {"CONTESTANTSHOWFEES", "cv_csf_member", "RaceId, MemberId"},
        {"EVENTROLES", "cv_eventroles_event", "RaceId, EventId"},
        {"EVENTDIVISIONS", "cv_eventdivisions_event", "RaceId, EventId"},
        {"EventHandicaps", "cv_eventhandicaps_event", "RaceId, EventId"},
    };
    return indexes;
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Names come from the file as well as from the layout: quoted, a name such as "Group" or "my col"
// stays one name.
QString Quote(const QString& name) { return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"'; }

// A failure inside a type migration: the whole check is rolled back, so the file stays as it was.
struct MigrationFailed {
    DbError error;
};

bool OnServer(const QSqlDatabase& db) { return Connection::EngineOf(db) == Engine::PostgreSQL; }
bool ReadOnly(const QSqlDatabase& db) { return db.connectOptions().contains(QLatin1String("QSQLITE_OPEN_READONLY")); }

// PostgreSQL folds unquoted names to lower case, and the program's SQL names tables unquoted.
QString TableName(const QSqlDatabase& db, const QString& name) { return Quote(OnServer(db) ? name.toLower() : name); }

// Server tables whose rows the whole-event actions rewrite: room left on each page lets the new
// version of a row stay on its page, so a write of columns in no index touches no index.
int ServerFillFactor(const QString& table)
{
    return Same(table, QStringLiteral("EVENTDRAW")) ? 50 : 100;
}

// Every server table carries its own row id, so that "ORDER BY rowid" keeps its meaning.
const QString ServerRowId = QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY");

// One row of a schema read: table name, column name, declared type; a table's rows stand together.
void AddColumnRow(DbSchema& schema, const QSqlQuery& q)
{
    const QString table = q.value(0).toString();
    if (schema.tables.empty() || schema.tables.back().name != table) schema.tables.push_back({table, true, {}, {}, false});
    schema.tables.back().columns.push_back({q.value(1).toString(), q.value(2).toString()});
}

DbSchema ReadServerSchema(const QSqlDatabase& db)
{
    DbSchema schema;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Tables, columns and indexes in one statement: a table's index names ride on its first column.
    // Read from pg_catalog: the information_schema views cost a schema check tens of milliseconds.
    if (!q.exec(QStringLiteral(
            "SELECT c.relname, a.attname, t.typname, "
            "CASE WHEN a.attnum = 1 THEN (SELECT string_agg(i.relname::text, ',') FROM pg_index x "
            "JOIN pg_class i ON i.oid = x.indexrelid WHERE x.indrelid = c.oid) END, "
            "(SELECT count(*) FROM pg_extension WHERE extname = 'citext') "
            "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
            "JOIN pg_type t ON t.oid = a.atttypid "
            "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p') "
            "ORDER BY c.relname, a.attnum"))) {
        SqlLog::Record(q.lastQuery(), q.lastError().text());
        throw DbError(-1, q.lastError().text(), QStringLiteral("ValidateDatabase"));
    }
    while (q.next()) {
        AddColumnRow(schema, q);
        for (const QString& ix : q.value(3).toString().split(',', Qt::SkipEmptyParts)) schema.indexes.push_back(ix.toUpper());
        schema.citext = q.value(4).toInt() > 0;
    }
    // The server keeps names in lower case: the log names tables as the layout spells them.
    for (DbTable& t : schema.tables)
        for (const TableDef& def : Catalogue())
            if (Same(t.name, def.name)) t.name = def.name;
    return schema;
}

DbSchema ReadSchema(const QSqlDatabase& db)
{
    if (OnServer(db)) return ReadServerSchema(db);
    DbSchema schema;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                               "WHERE m.type = 'table' ORDER BY m.rowid, p.cid"))) {
        SqlLog::Record(q.lastQuery(), q.lastError().text());
        throw DbError(-1, q.lastError().text(), QStringLiteral("ValidateDatabase"));
    }
    while (q.next()) {
        AddColumnRow(schema, q);
    }
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")))
        throw DbError(-1, q.lastError().text(), QStringLiteral("ValidateDatabase"));
    while (q.next()) schema.indexes.push_back(q.value(0).toString().toUpper());
    return schema;
}

void Exec(const QSqlDatabase& db, const QString& sql, const char* source)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        SqlLog::Record(sql, q.lastError().text());
        throw DbError(q.lastError().nativeErrorCode().toInt(), q.lastError().text(), QString::fromLatin1(source));
    }
}

// Writes what FindTable and ValidateSchema planned for one table.
void Apply(const QSqlDatabase& db, DbTable& table)
{
    const bool server = OnServer(db);
    const auto column = [server](const ColumnDef& c) {
        return Quote(server ? c.Name.toLower() : c.Name) + ' ' + (server ? ServerDeclaration(c) : Declaration(c));
    };
    if (!table.exists) {
        if (table.added.empty()) return;
        QStringList cols;
        for (const ColumnDef& c : table.added) cols << column(c);
        if (server) cols << ServerRowId;
        const int fill = server ? ServerFillFactor(table.name) : 100;
        Exec(db, QStringLiteral("CREATE TABLE ") + TableName(db, table.name) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + ')'
                     + (fill < 100 ? QStringLiteral(" WITH (fillfactor = %1)").arg(fill) : QString()),
             "FindTable");
        table.exists = true;
    } else {
        for (const ColumnDef& c : table.added)
            Exec(db, QStringLiteral("ALTER TABLE ") + TableName(db, table.name) + QStringLiteral(" ADD COLUMN ") + column(c),
                 "UpdateTable");
    }
    for (const ColumnDef& c : table.added) table.columns.push_back({c.Name, Declaration(c).section(' ', 0, 0)});
    table.added.clear();
}

// Column declarations that the two type migrations leave behind.
QString MigratedDeclaration(const QString& table, const DbColumn& column, const std::vector<ColumnDef>& defs)
{
    if (Same(table, QStringLiteral("MEMBERS")) && Same(column.name, QStringLiteral("Region")))
        return QStringLiteral("VARCHAR(10) COLLATE NOCASE");
    if (Same(table, QStringLiteral("MEMBERS")) && Same(column.name, QStringLiteral("DateOfBirth")))
        return QStringLiteral("VARCHAR(25) COLLATE NOCASE");
    for (const ColumnDef& d : defs)
        if (Same(d.Name, column.name)) return Declaration(d);
    return column.declType;
}

// SQLite cannot alter a column's type: the table is rebuilt with the declared types, its rows and
// its other indexes kept, in the check's transaction. Afterwards the types agree, so it runs once.
// A scratch table left by an older program's failed run is dropped first.
void Migrate(const QSqlDatabase& db, const DbTable& table, const std::vector<ColumnDef>& defs)
{
    QSqlQuery q(db);
    QStringList indexSql;
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
    q.addBindValue(table.name);
    if (q.exec())
        while (q.next()) indexSql << q.value(0).toString();
    QStringList decl, names, values;
    for (const DbColumn& c : table.columns) {
        const QString d = MigratedDeclaration(table.name, c, defs);
        const QString name = Quote(c.name);
        decl << name + ' ' + d;
        names << name;
        values << (d.startsWith(QLatin1String("BOOLEAN")) ? QStringLiteral("COALESCE(%1, 0)").arg(name) : name);
    }
    const QString tmp = Quote(QStringLiteral("cv_migrate_") + table.name);
    Exec(db, QStringLiteral("DROP TABLE IF EXISTS ") + tmp, "ValidateSchema");
    Exec(db, QStringLiteral("CREATE TABLE ") + tmp + QStringLiteral(" (") + decl.join(QStringLiteral(", ")) + ')', "ValidateSchema");
    Exec(db, QStringLiteral("INSERT INTO ") + tmp + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
             + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Quote(table.name) + QStringLiteral(" ORDER BY rowid"),
         "ValidateSchema");
    Exec(db, QStringLiteral("DROP TABLE ") + Quote(table.name), "ValidateSchema");
    Exec(db, QStringLiteral("ALTER TABLE ") + tmp + QStringLiteral(" RENAME TO ") + Quote(table.name), "ValidateSchema");
    for (const QString& s : indexSql) Exec(db, s, "ValidateSchema");
}

bool IsMigrated(const QString& table) { return Same(table, QStringLiteral("SHOWEVENTS")) || Same(table, QStringLiteral("MEMBERS")); }

// Plans (and, with a transaction, applies) the whole check. Returns true when anything is to change.
bool Run(const QSqlDatabase& db, bool apply, QString& log)
{
    log.clear();
    DbSchema schema = ReadSchema(db);
    const bool server = OnServer(db);
    bool changes = server && !schema.citext;
    if (apply && server && !schema.citext) Exec(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), "ValidateDatabase");
    for (const TableDef& def : Catalogue()) {
        DbTable& table = FindTable(schema, def.name, log);
        ValidateSchema(table, def.columns, log);
        if (server) table.migrate = false; // a server database is made with the declared types
        const bool migrate = table.migrate && table.exists;
        changes = changes || !table.added.empty() || migrate;
        if (!apply) continue;
        Apply(db, table);
        if (migrate) {
            try {
                Migrate(db, table, def.columns);
            } catch (const DbError& e) {
                throw MigrationFailed{e};
            }
            table.migrate = false;
        }
    }
    for (const Extra& extra : Extras()) {
        QString ignored;
        DbTable& table = FindTable(schema, QString::fromLatin1(extra.table), ignored);
        ValidateSchema(table, extra.columns, ignored);
        table.migrate = false;
        const bool adding = !table.added.empty();
        changes = changes || adding;
        if (!apply) continue;
        Apply(db, table);
        if (adding && extra.filled) Exec(db, QString::fromLatin1(extra.filled), "UpdateTable");
    }
    for (const IndexDef& ix : Indexes()) {
        const QString name = QString::fromLatin1(ix.name);
        const auto found = std::find(schema.indexes.begin(), schema.indexes.end(), name.toUpper());
        if (server && !ix.server) {
            if (found == schema.indexes.end()) continue;
            changes = true;
            if (apply) {
                Exec(db, QStringLiteral("DROP INDEX IF EXISTS ") + name, "ValidateDatabase");
                schema.indexes.erase(found);
            }
            continue;
        }
        if (found != schema.indexes.end()) continue;
        changes = true;
        if (apply) {
            Exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS ") + name + QStringLiteral(" ON ") + QString::fromLatin1(ix.table)
                         + QStringLiteral(" (") + QString::fromLatin1(ix.columns) + ')',
                 "ValidateDatabase");
            schema.indexes.push_back(name.toUpper());
        }
    }
    // The first rows once their tables are there; in the plan only when nothing else is to change,
    // since until then a table may be missing. A read-only file waits for a read/write open.
    if (!ReadOnly(db)) {
        QString error;
        if (apply) {
            if (!FirstRows::WriteMissing(db, &error)) throw DbError(-1, error, QStringLiteral("ValidateDatabase"));
        } else if (!changes) {
            const std::optional<bool> missing = FirstRows::Missing(db);
            if (!missing) throw DbError(-1, QStringLiteral("The first rows of the database could not be read."), QStringLiteral("ValidateDatabase"));
            changes = *missing;
        }
    }
    return changes;
}

} // namespace

QString ServerType(const ColumnDef& c)
{
    switch (c.Type) {
    case adSmallInt: return QStringLiteral("smallint");
    case adInteger:
    case adBoolean: return QStringLiteral("integer");
    case adDouble: return QStringLiteral("double precision");
    case adDate: return QStringLiteral("text");
    default: return QStringLiteral("citext");
    }
}

QString ServerDeclaration(const ColumnDef& c)
{
    if (c.AutoIncrement) return QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    if (c.Type == adBoolean) return ServerType(c) + QStringLiteral(" NOT NULL DEFAULT 0");
    return ServerType(c);
}

const ColumnDef* FindColumn(const QString& table, const QString& column)
{
    for (const TableDef& def : Catalogue()) {
        if (!Same(def.name, table)) continue;
        for (const ColumnDef& c : def.columns)
            if (Same(c.Name, column)) return &c;
    }
    for (const Extra& extra : Extras()) {
        if (!Same(extra.table, table)) continue;
        for (const ColumnDef& c : extra.columns)
            if (Same(c.Name, column)) return &c;
    }
    return nullptr;
}

QString CounterColumn(const QString& table)
{
    for (const TableDef& def : Catalogue()) {
        if (!Same(def.name, table)) continue;
        for (const ColumnDef& c : def.columns)
            if (c.AutoIncrement) return c.Name;
    }
    return {};
}

QString Declaration(const ColumnDef& c)
{
    if (c.AutoIncrement) return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (c.Type) {
    case adSmallInt: return QStringLiteral("SMALLINT");
    case adInteger: return QStringLiteral("INTEGER");
    case adDouble: return QStringLiteral("DOUBLE");
    case adDate: return QStringLiteral("DATETIME");
    case adBoolean: return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    case adVarChar: return QStringLiteral("VARCHAR COLLATE NOCASE");
    case adVarWChar: return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(c.Size);
    default: return QStringLiteral("VARCHAR COLLATE NOCASE");
    }
}

int TypeCode(const QString& declType)
{
    const QString t = declType.toUpper();
    if (t.contains(QLatin1String("BOOL"))) return adBoolean;
    if (t.contains(QLatin1String("SMALLINT"))) return adSmallInt;
    if (t.contains(QLatin1String("INT"))) return adInteger;
    if (t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
        || t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
        return adDouble;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME"))) return adDate;
    // Every text reads back as one type, whatever it was declared with.
    return adVarWChar;
}

DbTable& FindTable(DbSchema& schema, const QString& name, QString& log)
{
    for (DbTable& t : schema.tables)
        if (Same(t.name, name)) return t;
    log += QStringLiteral(" Table Added: ") + name + QStringLiteral("\r\n");
    schema.tables.push_back({name, false, {}, {}, false});
    return schema.tables.back();
}

void ValidateSchema(DbTable& table, const std::vector<ColumnDef>& columns, QString& log)
{
    for (const ColumnDef& def : columns) {
        const DbColumn* match = nullptr;
        for (const DbColumn& c : table.columns)
            if (Same(c.name, def.Name)) { match = &c; break; }
        if (match) {
            const int want = def.Type == adVarChar ? adVarWChar : def.Type;
            if (TypeCode(match->declType) != want && IsMigrated(table.name)) table.migrate = true;
            continue;
        }
        bool pending = false;
        for (const ColumnDef& a : table.added) pending = pending || Same(a.Name, def.Name);
        if (pending) continue;
        log += QStringLiteral(" Table update: ") + table.name + QStringLiteral(" Column Added: ") + def.Name + QStringLiteral("\r\n");
        UpdateTable(table, def);
    }
}

void UpdateTable(DbTable& table, const ColumnDef& column) { table.added.push_back(column); }

void ValidateConnection(const QSqlDatabase& db, bool showLog)
{
    QString log;
    try {
        if (Run(db, false, log)) {
            WriteTransaction tx(db);
            if (!tx.Active()) throw DbError(-1, tx.Error(), QStringLiteral("ValidateDatabase"));
            try {
                Run(db, true, log); // planned again inside the transaction: another workstation may have been first
            } catch (const MigrationFailed& m) {
                tx.Rollback(); // nothing of a half-made migration is kept
                throw m.error;
            } catch (const DbError&) {
                tx.Commit(); // what was added before the failure stays
                throw;
            }
            if (!tx.Commit()) throw DbError(-1, tx.Error(), QStringLiteral("ValidateDatabase"));
        }
    } catch (const DbError& e) {
        g_lastLog.clear();
        throw e.Rethrown(QStringLiteral("ValidateDatabase"));
    }
    g_lastLog = log;
    if (showLog && !log.isEmpty()) {
        dlgDB dlg;
        dlg.SetLog(log);
        Ask::ExecDialog(dlg);
    }
}

void ValidateDatabase(bool showLog)
{
    QString error;
    const bool server = Module1::DbEngine == Engine::PostgreSQL;
    // A new server session costs tens of milliseconds of catalogue loading: the open one serves,
    // unless it is inside a write of its own.
    const QSqlDatabase open = Module1::Db();
    const bool reuse = server && Module1::DbConnection && Connection::EngineOf(open) == Engine::PostgreSQL && open.isOpen()
                       && open.databaseName() == Module1::DbServer.name && open.hostName() == Module1::DbServer.host
                       && !WriteTransaction::InProgress(open);
    std::shared_ptr<Connection> c = reuse    ? Module1::DbConnection
                                    : server ? Connection::OpenServer(Module1::DbServer, &error)
                                             : Connection::Open(Module1::FullDbName(), false, &error);
    if (!c) throw DbError(-1, error, QStringLiteral("ValidateDatabase"));
    ValidateConnection(c->Db(), showLog);
}

bool HoldsShowTables(const QStringList& tableNames)
{
    for (const TableDef& def : Catalogue())
        if (tableNames.contains(def.name, Qt::CaseInsensitive)) return true;
    return false;
}

QString LastLog() { return g_lastLog; }

} // namespace TableValidate
