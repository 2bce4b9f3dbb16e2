#include "model/ModelSql.h"

#include "core/Module1.h"

namespace ModelSql {

Recordset Query(const QString& sql, const QVariantList& params) { return Module1::ExecSql(sql, params); }

bool Write(const QString& sql, const QVariantList& params)
{
    return Module1::ExecOk(sql, params);
}

} // namespace ModelSql
