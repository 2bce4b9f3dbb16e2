/*
 * Changes stored rows by key with as few UPDATE statements as the engine allows. Steps turns the
 * rows into statements with their values, and Update runs those in order, stopping at the first
 * that fails. PostgreSQL gets a single statement fed by arrays, any other engine a series of
 * VALUES lists cut to the bound-value limit. Both forms read a row by position, the key values
 * first and then the column values, so rows must be filled in the order of keys followed by
 * columns.
 */
#include "core/bulk/BulkUpdate.h"

#include "core/Connection.h"
#include "core/Module1.h"
#include "core/bulk/ServerRows.h"
#include "core/SqlRunner.h"
#include "platform/SqlLog.h"

#include <algorithm>

namespace BulkUpdate {
namespace {

// SQLite's bound-value limit was 999 before 3.32; staying under it holds on any build.
constexpr int kMaxValues = 999;
// This cap only matters for one-column rows, as from two values a row the value limit is reached
// first (999 / 2 = 499).
constexpr int kMaxRows = 500;

using TableValidate::FindColumn;
using TableValidate::ServerType;

QString ServerValue(const TableValidate::ColumnDef& c) { return QStringLiteral("CAST(? AS %1)").arg(ServerType(c)); }

// The fixed entries are whole assignments in SQL and bind no values: fixed "Done = 1" with column
// Rank gives "Done = 1, Rank = v.Rank". With both lists empty the SET clause would be empty too.
QString SetList(const QStringList& columns, const QStringList& fixed)
{
    QStringList sets = fixed;
    for (const QString& c : columns) sets << c + QStringLiteral(" = v.") + c;
    return sets.join(QStringLiteral(", "));
}

// The table name is needed because v has columns of the same names, and a bare key would be
// ambiguous. A null key matches no row, since = is not true for null. Two rows with the same key
// leave it open which one is written.
QString MatchList(const QString& table, const QStringList& keys)
{
    QStringList match;
    for (const QString& k : keys) match << table + QLatin1Char('.') + k + QStringLiteral(" = v.") + k;
    return match.join(QStringLiteral(" AND "));
}

// The one server statement. A column whose value is the same in every row (the show and event of
// an event's entries, a rank every row clears) is bound once, not as an array: a constant key also
// narrows the rows the server reads to those the index finds. The last key always stays an array.
bool ServerStep(const QString& table, const QStringList& keys, const QStringList& columns, const std::vector<QVariantList>& rows,
                const QStringList& fixed, std::vector<Step>* steps, QString* error)
{
    const QStringList names = keys + columns;
    const int width = static_cast<int>(names.size());
    QStringList arrays, arrayNames, sets = fixed, match;
    QVariantList setValues, arrayValues, matchValues;
    for (int i = 0; i < width; ++i) {
        const TableValidate::ColumnDef* c = FindColumn(table, names[i]);
        if (!c) {
            *error = QStringLiteral("No column %1 in table %2.").arg(names[i], table);
            return false;
        }
        const bool key = i < keys.size();
        ServerRows::ColumnArray array;
        for (const QVariantList& row : rows) array.Add(row[i]);
        // Keeping the last key as an array also leaves unnest at least one argument when all else
        // is constant.
        if (i != keys.size() - 1 && array.Same()) {
            (key ? match : sets) << (key ? table + QLatin1Char('.') : QString()) + names[i] + QStringLiteral(" = ") + ServerValue(*c);
            (key ? matchValues : setValues) << SqlRunner::BindValue(array.First());
            continue;
        }
        // The arrays are read side by side, element n of each forming row n of v, so each takes
        // one element from every row in the same order.
        arrays << QStringLiteral("CAST(? AS %1[])").arg(ServerType(*c));
        arrayNames << names[i];
        arrayValues << array.Text();
        (key ? match : sets) << (key ? table + QLatin1Char('.') : QString()) + names[i] + QStringLiteral(" = v.") + names[i];
    }
    Step step;
    step.sql = QStringLiteral("UPDATE %1 SET %2 FROM unnest(%3) AS v(%4) WHERE %5")
                   .arg(table, sets.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")), arrayNames.join(QStringLiteral(", ")),
                        match.join(QStringLiteral(" AND ")));
    // Values must follow the order of the marks in the text: SET, unnest, WHERE. With keys ShowId,
    // EntryId and columns Rank, Score, where ShowId and Rank are constant, that is Rank, the
    // EntryId array, the Score array, ShowId.
    step.values = setValues + arrayValues + matchValues;
    steps->push_back(std::move(step));
    return true;
}

} // namespace

// Three values a row give 333 rows; a row wider than 999 values still gets a chunk of one.
int ChunkRows(int width) { return std::clamp(kMaxValues / std::max(width, 1), 1, kMaxRows); }

// Returns an empty text for an unknown column, which Steps takes as failure. The count must be at
// least 1, or the VALUES list is empty.
QString Statement(const QString& table, const QStringList& keys, const QStringList& columns, int count, const QStringList& fixed,
                  QString* error)
{
    const QStringList names = keys + columns;
    QStringList values;
    for (const QString& name : names) {
        const TableValidate::ColumnDef* c = FindColumn(table, name);
        if (!c) {
            if (error) *error = QStringLiteral("No column %1 in table %2.").arg(name, table);
            return {};
        }
        values << QStringLiteral("?"); // SQLite gives a bound value the column's affinity
    }
    const QString row = QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList rows(count, row);
    return QStringLiteral("WITH v(%1) AS (VALUES %2) UPDATE %3 SET %4 FROM v WHERE %5")
        .arg(names.join(QStringLiteral(", ")), rows.join(QStringLiteral(", ")), table, SetList(columns, fixed), MatchList(table, keys));
}

bool Steps(const QString& table, const QStringList& keys, const QStringList& columns, const std::vector<QVariantList>& rows,
           const QStringList& fixed, std::vector<Step>* steps, QString* error)
{
    steps->clear();
    const int width = static_cast<int>(keys.size() + columns.size());
    for (const QVariantList& row : rows) {
        // A row of the wrong length would shift every later value in its chunk to another mark, so
        // it is refused before anything is built.
        if (row.size() != width) {
            *error = QStringLiteral("A row holds %1 values, not %2.").arg(row.size()).arg(width);
            return false;
        }
    }
    if (rows.empty()) return true;
    if (Connection::EngineOf(Module1::Db()) == Engine::PostgreSQL) return ServerStep(table, keys, columns, rows, fixed, steps, error);
    const size_t chunk = static_cast<size_t>(ChunkRows(width));
    QString fullSql;
    for (size_t first = 0; first < rows.size(); first += chunk) {
        const size_t count = std::min(chunk, rows.size() - first);
        Step step;
        // 700 rows of three values make chunks of 333, 333 and 34: the second reuses the first
        // one's text, the last builds its own.
        step.sql = count == chunk && !fullSql.isEmpty() ? fullSql : Statement(table, keys, columns, static_cast<int>(count), fixed, error);
        if (step.sql.isEmpty()) return false;
        if (count == chunk) fullSql = step.sql;
        step.values.reserve(static_cast<qsizetype>(count) * width);
        for (size_t i = first; i < first + count; ++i) step.values += rows[i];
        steps->push_back(std::move(step));
    }
    return true;
}

bool Update(const QString& table, const QStringList& keys, const QStringList& columns, const std::vector<QVariantList>& rows,
            const QStringList& fixed)
{
    std::vector<Step> steps;
    QString error;
    if (!Steps(table, keys, columns, rows, fixed, &steps, &error)) {
        SqlLog::Record(QStringLiteral("update ") + table, error);
        return false;
    }
    // Steps already run are not undone here when a later one fails; that is left to the caller's
    // transaction.
    for (const Step& step : steps)
        if (!Module1::ExecOk(step.sql, step.values)) return false;
    return true;
}

} // namespace BulkUpdate
