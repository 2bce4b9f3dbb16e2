#include "core/bulk/BulkInsert.h"

#include "core/Connection.h"
#include "core/Module1.h"
#include "core/bulk/ServerRows.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <algorithm>

namespace BulkInsert {

namespace {
constexpr size_t kMaxBoundValues = 999;
constexpr size_t kMaxRowsPerInsert = 200;

QString Head(const QString& table, const QString& nameList)
{
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + nameList + QStringLiteral(") values ");
}

QString RowMarks(size_t width, size_t rows)
{
    // The same few shapes come back on every new entry: each is built once.
    static QHash<QPair<size_t, size_t>, QString> made;
    const QPair<size_t, size_t> shape{width, rows};
    if (const auto it = made.constFind(shape); it != made.constEnd()) return *it;
    const QString marks = QLatin1Char('(') + QStringList(static_cast<qsizetype>(width), QStringLiteral("?")).join(QStringLiteral(", "))
                          + QLatin1Char(')');
    const QString all = QStringList(static_cast<qsizetype>(rows), marks).join(QStringLiteral(", "));
    if (made.size() < 256) made.insert(shape, all);
    return all;
}

QVariantList RowsValues(size_t width, size_t first, size_t n, const RowValues& row)
{
    QVariantList values;
    values.reserve(static_cast<qsizetype>(n * width));
    for (size_t i = first; i < first + n; ++i) row(i, values);
    return values;
}

bool OnServer() { return Connection::EngineOf(Module1::Db()) == Engine::PostgreSQL; }

// `first` in front of an insert, as one statement.
void PutFirst(const Statement& first, QString& sql, QVariantList& values)
{
    sql = QStringLiteral("with written as (") + first.sql + QStringLiteral(") ") + sql;
    values = first.values + values;
}

// Rows that take more than one statement of values go to the server as one statement of arrays.
std::optional<Statement> ServerArrays(const QString& table, const QString& nameList, size_t width, size_t count, const RowValues& row)
{
    if (count <= RowsPerInsert(width) || !OnServer()) return std::nullopt;
    QStringList names = nameList.split(QLatin1Char(','));
    for (QString& n : names) n = n.trimmed();
    if (size_t(names.size()) != width) return std::nullopt;
    // Row by row into one list: the arrays keep what they need of each.
    QVariantList values;
    return ServerRows::InsertOf(table, names, count, [&](size_t i) -> const QVariantList& {
        values.clear();
        row(i, values);
        return values;
    });
}

// The rows chunk by chunk, the first chunk written with `first` when there is one.
bool Chunks(const QString& table, const QString& nameList, size_t width, size_t count, const RowValues& row, const Statement* first)
{
    if (auto all = ServerArrays(table, nameList, width, count, row)) {
        if (first) PutFirst(*first, all->sql, all->values);
        return Module1::ExecOk(all->sql, all->values);
    }
    const size_t chunk = RowsPerInsert(width);
    const QString head = Head(table, nameList);
    QString full; // the statement of a full chunk, built once
    for (size_t at = 0; at < count; at += chunk) {
        const size_t n = std::min(chunk, count - at);
        QString sql;
        if (n == chunk) {
            if (full.isEmpty()) full = head + RowMarks(width, n);
            sql = full;
        } else {
            sql = head + RowMarks(width, n);
        }
        QVariantList values = RowsValues(width, at, n, row);
        if (first && at == 0) PutFirst(*first, sql, values);
        if (!Module1::ExecOk(sql, values)) return false;
    }
    return true;
}
} // namespace

size_t RowsPerInsert(size_t width) { return std::clamp<size_t>(kMaxBoundValues / std::max<size_t>(width, 1), 1, kMaxRowsPerInsert); }

bool Rows(const QString& table, const QString& nameList, size_t width, size_t count, const RowValues& row)
{
    return Chunks(table, nameList, width, count, row, nullptr);
}

std::optional<Statement> OneStatement(const QString& table, const QString& nameList, size_t width, size_t count, const RowValues& row)
{
    if (count < 1 || count > RowsPerInsert(width)) return std::nullopt;
    return Statement{Head(table, nameList) + RowMarks(width, count), RowsValues(width, 0, count, row)};
}

bool RowsAfter(const Statement& first, const QString& table, const QString& nameList, size_t width, size_t count,
               const RowValues& row)
{
    if (count == 0 || !OnServer()) return Module1::ExecOk(first.sql, first.values) && Rows(table, nameList, width, count, row);
    return Chunks(table, nameList, width, count, row, &first);
}

} // namespace BulkInsert
