/*
 * Cuts the rows into chunks sized by RowsPerInsert, collects each chunk's values through the row
 * callback and writes it as one multi-row insert, stopping at the first failure.
 */
#include "model/BulkInsert.h"

#include "model/ColumnTable.h"
#include "model/ModelSql.h"

#include <QStringList>
#include <algorithm>

namespace BulkInsert {

namespace {
constexpr size_t kMaxBoundValues = 999;
constexpr size_t kMaxRowsPerInsert = 200;
} // namespace

// Width 8 gives 999 / 8 = 124 rows, width 3 gives 333, cut to 200. A width above 999 still gives
// 1, so the loop in Rows moves on.
size_t RowsPerInsert(size_t width) { return std::clamp<size_t>(kMaxBoundValues / std::max<size_t>(width, 1), 1, kMaxRowsPerInsert); }

bool Rows(const QString& table, const QString& nameList, size_t width, size_t count,
          const std::function<void(size_t, QVariantList&)>& row)
{
    const size_t chunk = RowsPerInsert(width);
    const QString head = QStringLiteral("insert into ") + table + QStringLiteral(" (") + nameList + QStringLiteral(") values ");
    const QString marks = QLatin1Char('(') + ColumnTable::Marks(width) + QLatin1Char(')');
    QString full; // the statement of a full chunk, built once
    for (size_t first = 0; first < count; first += chunk) {
        const size_t n = std::min(chunk, count - first);
        QVariantList values;
        values.reserve(static_cast<qsizetype>(n * width));
        for (size_t i = first; i < first + n; ++i) row(i, values);
        QString sql;
        // 450 rows of width 3 go as 200, 200 and 50: the first two share one text, the last gets
        // its own.
        if (n == chunk) {
            if (full.isEmpty()) full = head + QStringList(static_cast<qsizetype>(n), marks).join(QStringLiteral(", "));
            sql = full;
        } else {
            sql = head + QStringList(static_cast<qsizetype>(n), marks).join(QStringLiteral(", "));
        }
        if (!ModelSql::Write(sql, values)) return false;
    }
    return true;
}

} // namespace BulkInsert
