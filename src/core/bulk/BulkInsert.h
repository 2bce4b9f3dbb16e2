#pragma once
// Many rows of one table in as few insert statements as the bound-value limit allows, in the
// caller's write transaction; a full chunk's statement is the same text each time, so it is
// prepared once. On the server, rows that take more than one such statement go in one statement
// of one array a column (ServerRows): the server parses a text a column, not a value a cell.
// Serves new rows (an entry's slots, a copied event, an import); rows already stored are changed
// by key through BulkUpdate, and a whole transaction's statements reach the server in one round
// trip through platform/ServerBatch.
#include "core/bulk/BulkUpdate.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace BulkInsert {

// Rows per statement for rows of that many values: under the smallest limit SQLite is built with.
size_t RowsPerInsert(size_t width);

// row(i, values) appends row i's values in column order.
using RowValues = std::function<void(size_t, QVariantList&)>;

// One insert statement and its values.
using Statement = BulkUpdate::Step;

// Inserts count rows of width values each. False when a statement failed.
bool Rows(const QString& table, const QString& nameList, size_t width, size_t count, const RowValues& row);

// The insert of count rows (at least one) as one statement; none when they need more than one.
std::optional<Statement> OneStatement(const QString& table, const QString& nameList, size_t width, size_t count, const RowValues& row);

// Rows as above, with `first` written before them. On the server the two go in one statement (a
// round trip less on every new entry); SQLite writes nothing in a WITH, so there `first` runs alone.
bool RowsAfter(const Statement& first, const QString& table, const QString& nameList, size_t width, size_t count,
               const RowValues& row);

} // namespace BulkInsert
