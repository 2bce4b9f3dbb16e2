#pragma once
// The order an engine's ORDER BY gives rows of plain number columns, made from the rows' own values.
// SQLite copies every column of every row into its sorter before it hands back the first; for a
// wide read of thousands of rows that costs more than the rest of the read, so such reads come
// unordered and are put in order here.
#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>
#include <optional>
#include <span>
#include <vector>

namespace EngineOrder {

// A value as the engine orders it: its class first (SQLite: Null below every number; the server:
// numbers, then NaN, then Null), the number within the class of numbers.
struct Value {
    signed char cls = 0;
    double v = 0.0;
    int Compare(const Value& o) const
    {
        if (cls != o.cls) return cls < o.cls ? -1 : 1;
        if (cls != 0 || v == o.v) return 0;
        return v < o.v ? -1 : 1;
    }
};

// Empty for a value the engine orders by rules of its own: a text, a NaN in the file (it stores
// none), an integer too large to be held exactly beside a real.
std::optional<Value> ValueOf(const QVariant& v, bool server);

// One key of an order: the column as the statement names it, the result field it is read from.
struct Key {
    const char* column;
    const char* field;
    bool descending = false;
};

// " order by column asc|desc, ..."
QString OrderBy(std::span<const Key> keys);

// The view positions of the rows in the order the engine gives them for those keys. Empty when the
// rows cannot vouch for it: a field missing or named twice, a value ValueOf refuses, a filter or
// sort on the rows, or two rows equal on every key (the engine may give those either way).
std::optional<std::vector<int>> FromRows(Recordset& rows, std::span<const Key> keys, bool server);

// The rows of sql (a statement without ORDER BY) in that order: put in order here where the rows
// vouch for it, else read again with the ORDER BY. No keys: sql as it stands. failed as
// ModelSql::Query sets it.
Recordset Query(const QString& sql, const QVariantList& values, std::span<const Key> keys, bool& failed);

} // namespace EngineOrder
