/*
 * Updates many rows of one table with few statements, by joining the table to a bound VALUES list
 * named v on its key columns. Update cuts the rows into chunks, has Statement build the SQL with
 * the help of the table catalogue, and runs each chunk in turn. Every row must hold its key values
 * first and then its column values, in the order of the two name lists. No transaction is opened
 * here, so a caller that needs all chunks or none must provide one.
 */
#include "core/BulkUpdate.h"

#include "core/Catalogue.h"
#include "core/Connection.h"
#include "core/Module1.h"
#include "platform/SqlLog.h"

#include <algorithm>

namespace BulkUpdate {
namespace {

// SQLite's bound-value limit was 999 before 3.32; staying under it holds on any build.
constexpr int kMaxValues = 999;
// Takes effect for rows of one value, where the value limit alone would allow 999.
constexpr int kMaxRows = 500;

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Names match without regard to case; null means the catalogue has no such column, and Statement
// then gives up.
const TableValidate::ColumnDef* FindColumn(const QString& table, const QString& column)
{
    for (const TableValidate::TableDef& def : TableValidate::Catalogue()) {
        if (!Same(def.name, table)) continue;
        for (const TableValidate::ColumnDef& c : def.columns)
            if (Same(c.Name, column)) return &c;
    }
    return nullptr;
}

// PostgreSQL types an untyped value in VALUES as text: each value is cast to its column's type.
// SQLite takes the value as bound and gives it the column's affinity, as a one-row update does.
QString Value(const TableValidate::ColumnDef& c, bool server)
{
    if (!server) return QStringLiteral("?");
    // Booleans are cast as integers and dates as text; a type without its own case becomes citext,
    // which compares without regard to case.
    switch (c.Type) {
    case TableValidate::adSmallInt: return QStringLiteral("CAST(? AS smallint)");
    case TableValidate::adInteger:
    case TableValidate::adBoolean: return QStringLiteral("CAST(? AS integer)");
    case TableValidate::adDouble: return QStringLiteral("CAST(? AS double precision)");
    case TableValidate::adDate: return QStringLiteral("CAST(? AS text)");
    default: return QStringLiteral("CAST(? AS citext)");
    }
}

} // namespace

// A width of 5 gives 199 rows, or 995 values; a width above 999 still gives one row, and a width
// of 0 does not divide by zero.
int ChunkRows(int width) { return std::clamp(kMaxValues / std::max(width, 1), 1, kMaxRows); }

QString Statement(const QString& table, const QStringList& keys, const QStringList& columns, int count, const QStringList& fixed,
                  QString* error)
{
    const bool server = Connection::EngineOf(Module1::Db()) == Engine::PostgreSQL;
    const QStringList names = keys + columns;
    QStringList values;
    for (const QString& name : names) {
        const TableValidate::ColumnDef* c = FindColumn(table, name);
        if (!c) {
            if (error) *error = QStringLiteral("No column %1 in table %2.").arg(name, table);
            return {};
        }
        values << Value(*c, server);
    }
    const QString row = QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList rows(count, row);
    // Fixed entries are whole assignments used as they stand. They must hold no placeholders,
    // since Update binds only the rows' values.
    QStringList sets = fixed;
    for (const QString& c : columns) sets << c + QStringLiteral(" = v.") + c;
    QStringList match;
    // The table name is needed here because v has columns of the same names. If a chunk holds one
    // key twice, which of its rows wins is not defined.
    for (const QString& k : keys) match << table + QLatin1Char('.') + k + QStringLiteral(" = v.") + k;
    return QStringLiteral("WITH v(%1) AS (VALUES %2) UPDATE %3 SET %4 FROM v WHERE %5")
        .arg(names.join(QStringLiteral(", ")), rows.join(QStringLiteral(", ")), table, sets.join(QStringLiteral(", ")),
             match.join(QStringLiteral(" AND ")));
}

bool Update(const QString& table, const QStringList& keys, const QStringList& columns, const std::vector<QVariantList>& rows,
            const QStringList& fixed)
{
    const int width = static_cast<int>(keys.size() + columns.size());
    const size_t chunk = static_cast<size_t>(ChunkRows(width));
    QString fullSql;
    for (size_t first = 0; first < rows.size(); first += chunk) {
        const size_t count = std::min(chunk, rows.size() - first);
        QString error;
        // Full chunks share one text: 450 rows of width 5 run as 199, 199 and 52, with only two
        // statements built.
        const QString sql = count == chunk && !fullSql.isEmpty() ? fullSql : Statement(table, keys, columns, static_cast<int>(count), fixed, &error);
        if (sql.isEmpty()) {
            SqlLog::Record(QStringLiteral("update ") + table, error);
            return false;
        }
        if (count == chunk) fullSql = sql;
        QVariantList params;
        params.reserve(static_cast<qsizetype>(count) * width);
        for (size_t i = first; i < first + count; ++i) {
            // A short or long row would shift every later value to the wrong placeholder. Chunks
            // before this one have already run.
            if (rows[i].size() != width) {
                SqlLog::Record(sql, QStringLiteral("A row holds %1 values, not %2.").arg(rows[i].size()).arg(width));
                return false;
            }
            params += rows[i];
        }
        if (!Module1::ExecOk(sql, params)) return false;
    }
    return true;
}

} // namespace BulkUpdate
