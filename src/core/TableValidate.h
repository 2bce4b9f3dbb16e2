#pragma once
// The schema check: brings a show database up to the layout held in code, adding what is missing
// and never dropping, renaming or moving anything.
#include "core/Catalogue.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace TableValidate {

struct DbColumn {
    QString name;
    QString declType; // as the file declares it, such as "VARCHAR(50)"
};

// One table as the file holds it, with what the check will add to it.
struct DbTable {
    QString name;     // the file's spelling, or the layout's for a table about to be created
    bool exists = false;
    std::vector<DbColumn> columns;
    std::vector<ColumnDef> added;
    bool migrate = false; // a column of a migrated table has another type
};

struct DbSchema {
    std::vector<DbTable> tables;
    std::vector<QString> indexes; // names, upper case
    bool citext = false;          // PostgreSQL: the case-insensitive text type is installed
};

// Checks the file DbPath/DbName on a connection of its own.
void ValidateDatabase(bool showLog = true);
// Checks the file behind an open connection. Throws DbError (source "ValidateDatabase").
// The log of what was added is shown in dlgDB when showLog and anything was added.
void ValidateConnection(const QSqlDatabase& db, bool showLog);

DbTable& FindTable(DbSchema& schema, const QString& name, QString& log);
void ValidateSchema(DbTable& table, const std::vector<ColumnDef>& columns, QString& log);
void UpdateTable(DbTable& table, const ColumnDef& column);

// The declaration a column gets in the file, and the type code a declaration reads back as.
QString Declaration(const ColumnDef& column);
int TypeCode(const QString& declType);

// The column whose values the database assigns in that table (Shows.RaceId), or "" when it has none.
QString CounterColumn(const QString& table);

// A show table's column, in the catalogue or among the columns the check adds to it (names compared
// without case); null when there is none of that name.
const ColumnDef* FindColumn(const QString& table, const QString& column);

// A column's type on PostgreSQL, where an untyped bound value is text and must be cast to it.
QString ServerType(const ColumnDef& column);
// The declaration a column gets on PostgreSQL: its type, with what a counter or a flag adds.
QString ServerDeclaration(const ColumnDef& column);

// Whether any of the tables (as a file names them) is a table of the layout.
bool HoldsShowTables(const QStringList& tableNames);

// The change log of the last check (empty when nothing was added).
QString LastLog();

} // namespace TableValidate
