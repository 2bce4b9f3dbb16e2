#pragma once
// Statements of the model objects: every one runs through the shared runner with bound values.
#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>

namespace ModelSql {

// A query; a failed one reads as a result without rows.
Recordset Query(const QString& sql, const QVariantList& params = {});

// A write; true when the database took the statement.
bool Write(const QString& sql, const QVariantList& params = {});

// Walks every row of a result (a fallback result has none).
template <typename Fn> void ForEachRow(Recordset& rs, Fn&& fn)
{
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) fn(rs);
}

} // namespace ModelSql
