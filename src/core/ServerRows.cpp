#include "core/ServerRows.h"

#include "core/Catalogue.h"
#include "core/SqlRunner.h"

namespace ServerRows {

namespace {
bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

const TableValidate::ColumnDef* FindColumn(const QString& table, const QString& column)
{
    for (const TableValidate::TableDef& def : TableValidate::Catalogue()) {
        if (!Same(def.name, table)) continue;
        for (const TableValidate::ColumnDef& c : def.columns)
            if (Same(c.Name, column)) return &c;
    }
    return TableValidate::ExtraColumn(table, column);
}

QString Type(const TableValidate::ColumnDef& c)
{
    switch (c.Type) {
    case TableValidate::adSmallInt: return QStringLiteral("smallint");
    case TableValidate::adInteger:
    case TableValidate::adBoolean: return QStringLiteral("integer");
    case TableValidate::adDouble: return QStringLiteral("double precision");
    case TableValidate::adDate: return QStringLiteral("text");
    default: return QStringLiteral("citext");
    }
}

void AppendElement(QString& out, const QVariant& value)
{
    const QVariant v = SqlRunner::BindValue(value);
    // NULL as the driver binds it: a null text or bytes is NULL too, though the variant holds one.
    const bool null = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())
                      || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull());
    if (null) {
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
    out += QLatin1Char('"');
    for (const QChar c : v.toString()) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
}

std::optional<Insert> InsertOf(const QString& table, const QStringList& names, size_t count,
                               const std::function<QVariant(size_t, size_t)>& value)
{
    QStringList arrays;
    Insert out;
    for (qsizetype col = 0; col < names.size(); ++col) {
        const TableValidate::ColumnDef* c = FindColumn(table, names[col]);
        if (!c) return std::nullopt;
        arrays << QStringLiteral("CAST(? AS %1[])").arg(Type(*c));
        QString array = QStringLiteral("{");
        for (size_t row = 0; row < count; ++row) {
            if (row > 0) array += QLatin1Char(',');
            AppendElement(array, value(row, size_t(col)));
        }
        array += QLatin1Char('}');
        out.values << array;
    }
    out.sql = QStringLiteral("insert into %1 (%2) select * from unnest(%3)")
                  .arg(table, names.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")));
    return out;
}

} // namespace ServerRows
