#pragma once
// Many rows of one table in as few insert statements as the bound-value limit allows, in the
// caller's write transaction; a full chunk's statement is the same text each time, so it is
// prepared once.
#include <QString>
#include <QVariantList>
#include <functional>

namespace BulkInsert {

// Rows per statement for rows of that many values: under the smallest limit SQLite is built with.
size_t RowsPerInsert(size_t width);

// Inserts count rows of width values each; row(i, values) appends row i's values in column order.
// False when a statement failed.
bool Rows(const QString& table, const QString& nameList, size_t width, size_t count,
          const std::function<void(size_t, QVariantList&)>& row);

} // namespace BulkInsert
