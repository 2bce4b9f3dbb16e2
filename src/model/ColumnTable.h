#pragma once
// A table of a row type's stored columns: each column's name and the member it fills, with how it
// reads from a result and binds into a statement. Every select, insert, update, copy and reset of
// that row type walks its table, so a new column is one line there; a road that leaves columns out
// on purpose names them in a list beside the table.
#include "platform/Recordset.h"
#include "platform/Values.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <variant>
#include <vector>

namespace ColumnTable {

template <class Row>
using Member = std::variant<std::monostate, int Row::*, bool Row::*, double Row::*, QString Row::*, qint64 Row::*>;

template <class Row> struct Column {
    const char* name;
    Member<Row> member{};                            // monostate: read and value below say it all
    void (*read)(Row&, const QVariant&) = nullptr;   // in place of the member type's rule
    QVariant (*value)(const Row&) = nullptr;         // in place of the member's value
};

template <class Row> using Table = std::vector<Column<Row>>;
template <class Row> using Picked = std::vector<const Column<Row>*>;
using Names = std::vector<const char*>;

inline bool Named(const Names& names, const char* name)
{
    for (const char* n : names)
        if (qstricmp(n, name) == 0) return true;
    return false;
}

inline Names Plus(Names names, std::initializer_list<const char*> more)
{
    names.insert(names.end(), more);
    return names;
}

// Reads a stored value by the shared rules (Null or bad text reads as 0, false or empty).
template <class Row> void Read(const Column<Row>& c, Row& row, const QVariant& v)
{
    if (c.read) return c.read(row, v);
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, int Row::*>) row.*m = Values::ToInt(v);
            else if constexpr (std::is_same_v<M, bool Row::*>) row.*m = Values::ToBool(v);
            else if constexpr (std::is_same_v<M, double Row::*>) row.*m = Values::Val(v);
            else if constexpr (std::is_same_v<M, QString Row::*>) row.*m = Values::Text(v);
            else if constexpr (std::is_same_v<M, qint64 Row::*>) row.*m = Values::ToLong(v);
        },
        c.member);
}

// The same from field of a recordset's current row, without a QVariant for each value.
template <class Row> void Read(const Column<Row>& c, Row& row, const Recordset& rs, int field)
{
    if (c.read) return c.read(row, rs.Value(field));
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, int Row::*>) row.*m = rs.IntValue(field);
            else if constexpr (std::is_same_v<M, bool Row::*>) row.*m = rs.BoolValue(field);
            else if constexpr (std::is_same_v<M, double Row::*>) row.*m = rs.Number(field);
            else if constexpr (std::is_same_v<M, QString Row::*>) row.*m = rs.Text(field);
            else if constexpr (std::is_same_v<M, qint64 Row::*>) row.*m = rs.LongValue(field);
        },
        c.member);
}

// The value a statement binds (yes/no as 1/0).
template <class Row> QVariant Value(const Column<Row>& c, const Row& row)
{
    if (c.value) return c.value(row);
    return std::visit(
        [&](auto m) -> QVariant {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, std::monostate>) return QVariant();
            else if constexpr (std::is_same_v<M, bool Row::*>) return row.*m ? 1 : 0;
            else return QVariant::fromValue(row.*m);
        },
        c.member);
}

template <class Row> void Copy(const Column<Row>& c, const Row& from, Row& to)
{
    std::visit(
        [&](auto m) {
            if constexpr (std::is_same_v<decltype(m), std::monostate>) Read(c, to, Value(c, from));
            else to.*m = from.*m;
        },
        c.member);
}

// Back to a new row's value.
template <class Row> void Reset(const Column<Row>& c, Row& row)
{
    std::visit(
        [&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, std::monostate>) Read(c, row, QVariant());
            else row.*m = std::remove_reference_t<decltype(row.*m)>{};
        },
        c.member);
}

template <class Row> const Column<Row>* Find(const Table<Row>& table, const char* name)
{
    for (const Column<Row>& c : table)
        if (qstricmp(c.name, name) == 0) return &c;
    return nullptr;
}

// The table's columns but those named, in table order.
template <class Row> Picked<Row> Except(const Table<Row>& table, const Names& left)
{
    Picked<Row> out;
    for (const Column<Row>& c : table)
        if (!Named(left, c.name)) out.push_back(&c);
    return out;
}

template <class Row> Picked<Row> Only(const Table<Row>& table, const Names& names)
{
    Picked<Row> out;
    for (const char* n : names)
        if (const Column<Row>* c = Find(table, n)) out.push_back(c);
    return out;
}

// "Name, Name" with an optional "Table." before each, or "Table.Name as Name" (alias: the name in
// the result when it differs).
template <class Row>
QString NameList(const Picked<Row>& cols, const QString& table = QString(), const char* (*alias)(const char*) = nullptr)
{
    QStringList parts;
    for (const Column<Row>* c : cols) {
        const QString name = QLatin1String(c->name);
        if (table.isEmpty()) {
            parts << name;
            continue;
        }
        const char* as = alias ? alias(c->name) : nullptr;
        parts << table + '.' + name + QStringLiteral(" as ") + (as ? QLatin1String(as) : name);
    }
    return parts.join(QStringLiteral(", "));
}

// "Name = ?, Name = ?".
template <class Row> QString Assignments(const Picked<Row>& cols)
{
    QStringList parts;
    for (const Column<Row>* c : cols) parts << QLatin1String(c->name) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(", "));
}

inline QString Marks(size_t n)
{
    QStringList parts;
    for (size_t i = 0; i < n; ++i) parts << QStringLiteral("?");
    return parts.join(QStringLiteral(", "));
}

// The row's values of those columns added to out (a bulk insert's rows share one list).
template <class Row> void AppendValues(const Picked<Row>& cols, const Row& row, QVariantList& out)
{
    for (const Column<Row>* c : cols) out << Value(*c, row);
}

template <class Row> QVariantList BindValues(const Picked<Row>& cols, const Row& row)
{
    QVariantList out;
    out.reserve(static_cast<qsizetype>(cols.size()));
    AppendValues(cols, row, out);
    return out;
}

} // namespace ColumnTable
