#include "core/bulk/ServerRows.h"

#include "core/SqlRunner.h"
#include "platform/Values.h"

#include <algorithm>

namespace ServerRows {

void AppendElement(QString& out, const QVariant& value)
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

std::optional<BulkUpdate::Step> InsertOf(const QString& table, const QStringList& names, const std::vector<QVariantList>& rows)
{
    std::vector<TableValidate::ColumnDef> columns;
    for (const QString& name : names) {
        const TableValidate::ColumnDef* c = TableValidate::FindColumn(table, name);
        if (!c) return std::nullopt;
        columns.push_back(*c);
        columns.back().Name = name; // as the caller spells it
    }
    return InsertOf(table, columns, rows);
}

BulkUpdate::Step InsertOf(const QString& table, const std::vector<TableValidate::ColumnDef>& columns, const std::vector<QVariantList>& rows)
{
    QStringList names;
    for (const TableValidate::ColumnDef& c : columns) names << c.Name;
    // Row by row, each value onto its column's array.
    std::vector<QString> arrays(size_t(names.size()), QStringLiteral("{"));
    std::vector<bool> same(arrays.size(), rows.size() > 1);
    std::vector<QString> first(arrays.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t col = 0; col < arrays.size(); ++col) {
            QString& array = arrays[col];
            if (r > 0) array += QLatin1Char(',');
            const qsizetype at = array.size();
            AppendElement(array, rows[r].value(qsizetype(col)));
            if (r == 0) first[col] = array.mid(at);
            else if (same[col]) same[col] = QStringView(array).mid(at) == first[col];
        }
    // A column of one value in every row (most of a new entry's) is bound once, not unnested: the
    // server's work grows with the arrays. One array stays to give the rows.
    if (!same.empty() && std::all_of(same.begin(), same.end(), [](bool b) { return b; })) same.back() = false;
    QStringList select, casts, arrayNames;
    BulkUpdate::Step out;
    QVariantList arrayValues;
    for (size_t col = 0; col < arrays.size(); ++col) {
        const QString type = TableValidate::ServerType(columns[col]);
        if (same[col]) {
            select << QStringLiteral("CAST(? AS %1)").arg(type);
            out.values << SqlRunner::BindValue(rows.front().value(qsizetype(col)));
            continue;
        }
        select << QStringLiteral("v.") + names[qsizetype(col)];
        casts << QStringLiteral("CAST(? AS %1[])").arg(type);
        arrayNames << names[qsizetype(col)];
        arrayValues << std::move(arrays[col]) + QLatin1Char('}');
    }
    out.values += arrayValues;
    out.sql = QStringLiteral("insert into %1 (%2) select %3 from unnest(%4) as v(%5)")
                  .arg(table, names.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), casts.join(QStringLiteral(", ")),
                       arrayNames.join(QStringLiteral(", ")));
    return out;
}

} // namespace ServerRows
