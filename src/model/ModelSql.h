#pragma once
// Statements of the model objects: every one runs through the shared runner with bound values.
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace ModelSql {

// A query; a failed one reads as a result without rows.
Recordset Query(const QString& sql, const QVariantList& params = {});
// The same for a loader that keeps whether its reads failed: failed is set, never cleared, when
// this one did.
Recordset Query(const QString& sql, const QVariantList& params, bool& failed);

// A write; true when the database took the statement.
bool Write(const QString& sql, const QVariantList& params = {});

// EventDraw rows updated by their key, a few hundred to a statement: each row holds RaceId, EventId
// and EventDrawId, then the values of `columns`. In the caller's write transaction; see BulkUpdate.
bool UpdateEntries(const QStringList& columns, const std::vector<QVariantList>& rows, const QStringList& fixed = {});

// Walks every row of a result (a fallback result has none).
template <typename Fn> void ForEachRow(Recordset& rs, Fn&& fn)
{
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) fn(rs);
}

} // namespace ModelSql
