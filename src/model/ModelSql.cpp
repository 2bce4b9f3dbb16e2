/*
 * Hands the model's statements on to Module1, and bulk changes of EventDraw to BulkUpdate, adding
 * only the table, its key and the way a failed read is reported.
 */
#include "model/ModelSql.h"

#include "core/bulk/BulkUpdate.h"
#include "core/Module1.h"

namespace ModelSql {

Recordset Query(const QString& sql, const QVariantList& params) { return Module1::ExecSql(sql, params); }

Recordset Query(const QString& sql, const QVariantList& params, bool& failed)
{
    std::optional<Recordset> rs = Module1::ReadRows(sql, params);
    // Success leaves the flag alone, so one variable can collect the outcome of several reads.
    if (rs) return std::move(*rs);
    failed = true;
    return Recordset();
}

bool Write(const QString& sql, const QVariantList& params)
{
    return Module1::ExecOk(sql, params);
}

bool UpdateEntries(const QStringList& columns, const std::vector<QVariantList>& rows, const QStringList& fixed)
{
    static const QStringList key{QStringLiteral("RaceId"), QStringLiteral("EventId"), QStringLiteral("EventDrawId")};
    return BulkUpdate::Update(QStringLiteral("EventDraw"), key, columns, rows, fixed);
}

} // namespace ModelSql
