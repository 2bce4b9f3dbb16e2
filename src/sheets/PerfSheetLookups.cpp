#include "sheets/PerfSheetLookups.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

using Values::ToInt;

namespace {

// The contestant rows of the perf group's entries.
const QString kGroupSlots = QStringLiteral(
    "from EventDrawContestants c inner join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId "
    "and d.EventDrawId = c.EventDrawId where d.RaceId = ? and d.PerfEventId = ?");

} // namespace

PerfSheetLookups PerfSheetLookups::Read(qint64 showId, int perfEventId)
{
    PerfSheetLookups l;
    const QVariantList group{showId, perfEventId};
    l.m_names = StockNames::Read(QString(), kGroupSlots, group,
                                 [](const QString& sql, const QVariantList& values) { return ModelSql::Query(sql, values); });
    Recordset late = ModelSql::Query(QStringLiteral("select EventDrawId from EventDraw where RaceId = ? and PerfEventId = ? "
                                                    "and LateEntry <> 0 order by rowid"),
                                     group);
    ModelSql::ForEachRow(late, [&](Recordset& r) { l.m_late.insert(ToInt(r.Value(0))); });
    return l;
}

QString PerfSheetLookups::StockName(int stockId, qint64 memberId, int stockTypeId) const
{
    return m_names.Of(stockId, memberId, stockTypeId);
}
