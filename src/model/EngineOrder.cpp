/*
 * Puts rows of number columns in the order the database's ORDER BY would give, without asking it
 * to sort. Query reads the statement unordered, FromRows turns the key fields into comparable
 * values through ValueOf and sorts row positions by them, and the rows are then shown through that
 * permutation. Whatever the values cannot settle comes back as nullopt, and Query reads again with
 * the clause OrderBy builds, so a refusal costs a second read and not a wrong order.
 */
#include "model/EngineOrder.h"

#include "core/Connection.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace EngineOrder {

std::optional<Value> ValueOf(const QVariant& v, bool server)
{
    constexpr qint64 kExact = qint64(1) << 53; // beyond it a double no longer tells integers apart
    if (v.isNull()) return Value{static_cast<signed char>(server ? 2 : -1), 0.0};
    if (Values::HoldsInteger(v)) {
        const qint64 i = v.toLongLong();
        // 9007199254740993 would become the double 9007199254740992 and tie with a different
        // integer; 2^53 itself is still exact and passes.
        if (i > kExact || i < -kExact) return std::nullopt;
        return Value{0, static_cast<double>(i)};
    }
    if (v.typeId() != QMetaType::Double) return std::nullopt; // text in a number column: the engine's rules, not ours
    const double d = v.toDouble();
    if (std::isnan(d)) {
        if (!server) return std::nullopt;
        return Value{1, 0.0};
    }
    return Value{0, d};
}

QString OrderBy(std::span<const Key> keys)
{
    QStringList parts;
    for (const Key& k : keys) parts << QLatin1String(k.column) + (k.descending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    return QStringLiteral(" order by ") + parts.join(QStringLiteral(", "));
}

namespace {
int OnlyField(const Recordset& rows, const char* name)
{
    const QLatin1String wanted(name);
    int found = -1;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (rows.FieldName(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            if (found >= 0) return -1;
            found = i;
        }
    return found;
}
} // namespace

std::optional<std::vector<int>> FromRows(Recordset& rows, std::span<const Key> keys, bool server)
{
    if (!rows.Filter().isEmpty() || !rows.Sort().isEmpty()) return std::nullopt;
    const std::size_t k = keys.size();
    std::vector<int> fields;
    for (const Key& key : keys) {
        const int f = OnlyField(rows, key.field);
        if (f < 0) return std::nullopt;
        fields.push_back(f);
    }
    const int n = rows.RecordCount();
    // One flat block, row after row: with two keys, the second key of row 3 is at 3 * 2 + 1 = 7.
    std::vector<Value> values(std::size_t(n) * k);
    int pos = 0;
    for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext(), ++pos)
        for (std::size_t j = 0; j < k; ++j) {
            const std::optional<Value> v = ValueOf(rows.Value(fields[j]), server);
            if (!v) return std::nullopt;
            values[std::size_t(pos) * k + j] = *v;
        }
    rows.MoveFirst();
    // A descending key negates the whole result, class included, so nulls change ends too: last in
    // SQLite, first on the server.
    const auto compare = [&](int a, int b) {
        for (std::size_t j = 0; j < k; ++j)
            if (const int c = values[std::size_t(a) * k + j].Compare(values[std::size_t(b) * k + j]); c != 0)
                return keys[j].descending ? -c : c;
        return 0;
    };
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Read along an index, rows often come in the order already.
    const auto before = [&](int a, int b) { return compare(a, b) < 0; };
    // When each row sorts strictly before the next there is neither disorder nor a tie, so the
    // sort and the tie check are both skipped. No rows, or a single one, also end here, with a
    // result that is present and not nullopt.
    if (std::adjacent_find(order.begin(), order.end(), [&](int a, int b) { return !before(a, b); }) == order.end()) return order;
    std::sort(order.begin(), order.end(), before);
    // After the sort, rows equal on every key are neighbours, so one pass finds a tie.
    for (std::size_t i = 1; i < order.size(); ++i)
        if (compare(order[i - 1], order[i]) == 0) return std::nullopt;
    return order;
}

Recordset Query(const QString& sql, const QVariantList& values, std::span<const Key> keys, bool& failed)
{
    if (keys.empty()) return ModelSql::Query(sql, values, failed);
    bool readFailed = false;
    Recordset rows = ModelSql::Query(sql, values, readFailed);
    if (readFailed) {
        failed = true;
        return rows;
    }
    if (std::optional<std::vector<int>> order = FromRows(rows, keys, Connection::EngineOf(Module1::Db()) == Engine::PostgreSQL)) {
        // Rows already in order keep their stored order: no view through a permutation.
        if (!std::is_sorted(order->begin(), order->end())) rows.OrderLastRows(std::move(*order));
        return rows;
    }
    rows = Recordset(); // its rows go before the ordered read's come in
    return ModelSql::Query(sql + OrderBy(keys), values, failed);
}

} // namespace EngineOrder
