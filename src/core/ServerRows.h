#pragma once
// Rows of a table sent to the server as one array a column: one statement, and one text to parse a
// column, however many rows. The column types come from the show tables' definitions.
#include "core/TableValidate.h"

#include <QString>
#include <QVariant>
#include <vector>
#include <optional>

namespace ServerRows {

// The column of that table in the definitions or among the columns the check adds (names compared
// without case); null when unknown.
const TableValidate::ColumnDef* FindColumn(const QString& table, const QString& column);

// A column's type on the server, where an untyped bound value is text and must be cast to it.
QString Type(const TableValidate::ColumnDef& c);

// One value as an element of an array's text form: NULL, a number, or a quoted text.
void AppendElement(QString& out, const QVariant& value);

// "insert into table (names) select * from unnest(...)" for the rows (each holds a value a name,
// in order), with one array value a column. None when a column is not in the definitions.
struct Insert {
    QString sql;
    QVariantList values;
};
std::optional<Insert> InsertOf(const QString& table, const QStringList& names, const std::vector<QVariantList>& rows);

} // namespace ServerRows
