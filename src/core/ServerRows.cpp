/*
 * Inserts many rows with one statement by writing each column as a single PostgreSQL array text,
 * which unnest spreads back into rows. The overload taking names looks up their definitions and
 * passes them to the other, which builds the arrays through AppendElement. Names, casts and values
 * share one column order, and the number of placeholders follows the columns, not the rows.
 */
#include "core/ServerRows.h"

#include "core/SqlRunner.h"
#include "platform/Values.h"

namespace ServerRows {

void AppendElement(QString& out, const QVariant& value)
{
    const QVariant v = SqlRunner::BindValue(value);
    if (Values::BindsNull(v)) {
        out += QStringLiteral("NULL");
        return;
    }
    // BindValue has already made a bool an Int 1 or 0 and a date a text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: out += v.toString(); return;
    case QMetaType::Double:
    // 17 significant digits let a double read back unchanged: 0.1 is written 0.10000000000000001.
    case QMetaType::Float: out += QString::number(v.toDouble(), 'g', 17); return;
    default: break;
    }
    const QString text = v.toString();
    // Quoted, an empty text, the word NULL or a text with commas or braces stays one text element.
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
    QStringList names, casts;
    std::vector<QString> arrays(columns.size(), QStringLiteral("{"));
    for (const TableValidate::ColumnDef& c : columns) {
        names << c.Name;
        casts << QStringLiteral("CAST(? AS %1[])").arg(TableValidate::ServerType(c));
    }
    // Row by row, each value onto its column's array.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t col = 0; col < arrays.size(); ++col) {
            // Rows (1, a) and (2, b) give {1,2} and {"a","b"}; no rows leave {}, which inserts
            // nothing.
            if (r > 0) arrays[col] += QLatin1Char(',');
            AppendElement(arrays[col], rows[r].value(qsizetype(col)));
        }
    BulkUpdate::Step out;
    for (QString& array : arrays) out.values << std::move(array) + QLatin1Char('}');
    out.sql = QStringLiteral("insert into %1 (%2) select * from unnest(%3)")
                  .arg(table, names.join(QStringLiteral(", ")), casts.join(QStringLiteral(", ")));
    return out;
}

} // namespace ServerRows
