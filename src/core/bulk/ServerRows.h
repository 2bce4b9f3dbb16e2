#pragma once
// Rows of a table sent to the server as one array a column: one statement, and one text to parse a
// column, however many rows. The column types come from the show tables' definitions.
// Serves BulkInsert and BulkUpdate on the server, and a connection's own table (the working table
// of the gos); the show's tables take their rows through those two.
#include "core/bulk/BulkUpdate.h"
#include "core/TableValidate.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace ServerRows {

// One value as an element of an array's text form: NULL, a number, or a quoted text.
void AppendElement(QString& out, const QVariant& value);

// "insert into table (names) select ... from unnest(...)" for the rows (each holds a value a name,
// in order), with one array value a column; a column that holds one value in every row binds it
// once instead. None when a column is not in the definitions.
std::optional<BulkUpdate::Step> InsertOf(const QString& table, const QStringList& names, const std::vector<QVariantList>& rows);
// The same with the columns' definitions given, for a table the definitions do not hold as it is
// (a connection's temporary table).
BulkUpdate::Step InsertOf(const QString& table, const std::vector<TableValidate::ColumnDef>& columns, const std::vector<QVariantList>& rows);

} // namespace ServerRows
