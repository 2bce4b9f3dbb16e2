#pragma once
// Rows of a table sent to the server as one array a column: one statement, and one text to parse a
// column, however many rows. The column types come from the show tables' definitions.
// Serves BulkInsert and BulkUpdate on the server, and a connection's own table (the working table
// of the gos); the show's tables take their rows through those two.
#include "core/bulk/BulkUpdate.h"
#include "core/TableValidate.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace ServerRows {

// One value as an element of an array's text form: NULL, a number, or a quoted text.
void AppendElement(QString& out, const QVariant& value);

// One column's values, row by row. While every row holds the first row's value (as an element:
// the same text) only that value is kept; the array's text is written out once a row differs, so a
// column of one value costs no text a row.
class ColumnArray {
public:
    void Add(const QVariant& value);
    // Every row added so far holds the first row's value (true with one row or none).
    bool Same() const { return m_same; }
    const QVariant& First() const { return m_first; }
    // The array's text form, "{...}".
    QString Text() const;

private:
    bool HoldsFirst(const QVariant& value);

    size_t m_rows = 0;
    bool m_same = true;
    QVariant m_first;
    int m_firstType = 0;
    bool m_firstNull = true;
    QString m_firstText; // the first value as an element
    QString m_text;      // "{" and the elements, once a row differed
    QString m_scratch;
};

// Row r's values, in column order; the list may be reused for the next row.
using RowAt = std::function<const QVariantList&(size_t)>;

// "insert into table (names) select unnest(...), ..." for the rows (each holds a value a name,
// in order), with one array value a column; a column that holds one value in every row binds it
// once instead. None when a column is not in the definitions.
std::optional<BulkUpdate::Step> InsertOf(const QString& table, const QStringList& names, const std::vector<QVariantList>& rows);
std::optional<BulkUpdate::Step> InsertOf(const QString& table, const QStringList& names, size_t count, const RowAt& row);
// The same with the columns' definitions given, for a table the definitions do not hold as it is
// (a connection's temporary table).
BulkUpdate::Step InsertOf(const QString& table, const std::vector<TableValidate::ColumnDef>& columns, const std::vector<QVariantList>& rows);

} // namespace ServerRows
