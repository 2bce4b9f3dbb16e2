#include "core/bulk/ServerRows.h"

#include "core/SqlRunner.h"
#include "platform/Values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ServerRows {

namespace {

template <typename T>
void AppendNumber(QString& out, T n)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(QLatin1StringView(digits, end - digits));
}

// Any value as it is bound: the runner's conversion first (dates to ISO text, false to 0, a text
// made well formed), then its element.
void AppendBound(QString& out, const QVariant& value)
{
    const QVariant v = SqlRunner::BindValue(value);
    if (Values::BindsNull(v)) {
        out += QStringLiteral("NULL");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: out += v.toString(); return;
    case QMetaType::Double:
    case QMetaType::Float: out += QString::number(v.toDouble(), 'g', 17); return;
    default: break;
    }
    const QString text = v.toString();
    out += QLatin1Char('"');
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\\'))) {
        out += text; // the common text, in one piece
    } else {
        for (const QChar c : text) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
            out += c;
        }
    }
    out += QLatin1Char('"');
}

// A text that binds as it is (no NUL, no surrogate for the runner to look at), quoted; false,
// with nothing written, for any other.
bool AppendPlainText(QString& out, const QString& text)
{
    bool escapes = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0 || QChar::isSurrogate(u)) return false;
        escapes |= u == u'"' || u == u'\\';
    }
    out += QLatin1Char('"');
    if (!escapes) {
        out += text;
    } else {
        for (const QChar c : text) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
            out += c;
        }
    }
    out += QLatin1Char('"');
    return true;
}

// n copies of one element, comma-separated.
void AppendRepeated(QString& out, const QString& element, size_t n)
{
    out.reserve(out.size() + qsizetype(n * size_t(element.size() + 1)));
    for (size_t r = 0; r < n; ++r) {
        if (r > 0) out += QLatin1Char(',');
        out += element;
    }
}

template <typename T>
const T& Held(const QVariant& v)
{
    return *static_cast<const T*>(v.constData());
}

} // namespace

void AppendElement(QString& out, const QVariant& value)
{
    // The values a new row is made of are spelled here without the runner's copy.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        if (value.isNull()) break;
        AppendNumber(out, value.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        if (value.isNull()) break;
        AppendNumber(out, value.toULongLong());
        return;
    case QMetaType::Double: {
        if (value.isNull()) break;
        const double d = Held<double>(value);
        if (!std::isfinite(d) || (d == 0 && std::signbit(d))) break;
        // A whole number as its digits, as 17 significant digits spell it (an integer column takes
        // it); any other in its shortest form, which reads back as the same double.
        if (std::trunc(d) == d && std::fabs(d) < 1e17) AppendNumber(out, static_cast<long long>(d));
        else AppendNumber(out, d);
        return;
    }
    case QMetaType::QString:
        if (Held<QString>(value).isNull() || !AppendPlainText(out, Held<QString>(value))) break;
        return;
    default: break;
    }
    AppendBound(out, value);
}

void ColumnArray::Add(const QVariant& value)
{
    if (m_rows++ == 0) {
        m_first = value;
        m_firstType = value.typeId();
        m_firstNull = value.isNull();
        AppendElement(m_firstText, value);
        return;
    }
    if (m_same) {
        if (HoldsFirst(value)) return;
        m_same = false;
        m_text = QStringLiteral("{");
        AppendRepeated(m_text, m_firstText, m_rows - 1);
    }
    m_text += QLatin1Char(',');
    AppendElement(m_text, value);
}

// Whether the value's element is the first one's. Numbers and texts of the first's type are
// compared as they are held; anything else, a NaN, or texts that differ (the runner may make two
// texts one) by their elements.
bool ColumnArray::HoldsFirst(const QVariant& value)
{
    const int type = value.typeId();
    if (type == m_firstType && value.isNull() == m_firstNull) {
        const bool null = m_firstNull;
        switch (type) {
        case QMetaType::Int: return null || Held<int>(value) == Held<int>(m_first);
        case QMetaType::LongLong: return null || Held<qlonglong>(value) == Held<qlonglong>(m_first);
        case QMetaType::UInt: return null || Held<uint>(value) == Held<uint>(m_first);
        case QMetaType::ULongLong: return null || Held<qulonglong>(value) == Held<qulonglong>(m_first);
        case QMetaType::Double: {
            if (null) return true;
            const double a = Held<double>(value), b = Held<double>(m_first);
            if (std::memcmp(&a, &b, sizeof a) == 0) return true;
            if (!std::isnan(a) && !std::isnan(b)) return false; // two doubles, two spellings
            break;
        }
        case QMetaType::QString: {
            // A null text binds as NULL, an empty one as "", though the two compare equal.
            const QString &a = Held<QString>(value), &b = Held<QString>(m_first);
            if (null || (a.isNull() == b.isNull() && a == b)) return true;
            break;
        }
        default: break;
        }
    }
    m_scratch.clear();
    AppendElement(m_scratch, value);
    return m_scratch == m_firstText;
}

QString ColumnArray::Text() const
{
    if (!m_same) return m_text + QLatin1Char('}');
    QString text = QStringLiteral("{");
    AppendRepeated(text, m_firstText, m_rows);
    return text + QLatin1Char('}');
}

namespace {

BulkUpdate::Step Insert(const QString& table, const std::vector<TableValidate::ColumnDef>& columns, size_t count, const RowAt& row)
{
    QStringList names;
    for (const TableValidate::ColumnDef& c : columns) names << c.Name;
    // Row by row, each value onto its column's array.
    std::vector<ColumnArray> arrays(columns.size());
    static const QVariant none;
    for (size_t r = 0; r < count; ++r) {
        const QVariantList& values = row(r);
        for (size_t col = 0; col < arrays.size(); ++col) arrays[col].Add(qsizetype(col) < values.size() ? values[qsizetype(col)] : none);
    }
    // A column of one value in every row (most of a new entry's) is bound once, not unnested: the
    // server's work grows with the arrays. One array stays to give the rows.
    std::vector<bool> same(arrays.size());
    for (size_t col = 0; col < arrays.size(); ++col) same[col] = count > 1 && arrays[col].Same();
    if (!same.empty() && std::all_of(same.begin(), same.end(), [](bool b) { return b; })) same.back() = false;
    QStringList select;
    BulkUpdate::Step out;
    for (size_t col = 0; col < arrays.size(); ++col) {
        const QString type = TableValidate::ServerType(columns[col]);
        if (same[col]) {
            select << QStringLiteral("CAST(? AS %1)").arg(type);
            out.values << SqlRunner::BindValue(arrays[col].First());
            continue;
        }
        // In the select list the arrays are read in step, row by row; from unnest(...) in a FROM
        // they would first be copied whole into a store that spills to disk past work_mem.
        select << QStringLiteral("unnest(CAST(? AS %1[]))").arg(type);
        out.values << arrays[col].Text();
    }
    out.sql = QStringLiteral("insert into %1 (%2) select %3").arg(table, names.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")));
    return out;
}

} // namespace

std::optional<BulkUpdate::Step> InsertOf(const QString& table, const QStringList& names, size_t count, const RowAt& row)
{
    std::vector<TableValidate::ColumnDef> columns;
    for (const QString& name : names) {
        const TableValidate::ColumnDef* c = TableValidate::FindColumn(table, name);
        if (!c) return std::nullopt;
        columns.push_back(*c);
        columns.back().Name = name; // as the caller spells it
    }
    return Insert(table, columns, count, row);
}

std::optional<BulkUpdate::Step> InsertOf(const QString& table, const QStringList& names, const std::vector<QVariantList>& rows)
{
    return InsertOf(table, names, rows.size(), [&rows](size_t r) -> const QVariantList& { return rows[r]; });
}

BulkUpdate::Step InsertOf(const QString& table, const std::vector<TableValidate::ColumnDef>& columns, const std::vector<QVariantList>& rows)
{
    return Insert(table, columns, rows.size(), [&rows](size_t r) -> const QVariantList& { return rows[r]; });
}

} // namespace ServerRows
