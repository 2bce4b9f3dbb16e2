#include "sheets/PerfSheetLookups.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

using Values::ToInt;

namespace {

// The contestant rows of the perf group's entries.
const QString kGroupSlots = QStringLiteral(
    "select c.StockId from EventDrawContestants c inner join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId "
    "and d.EventDrawId = c.EventDrawId where d.RaceId = ? and d.PerfEventId = ?");

} // namespace

PerfSheetLookups PerfSheetLookups::Read(qint64 showId, int perfEventId)
{
    PerfSheetLookups l;
    const QVariantList group{showId, perfEventId};
    // Rows read later overwrite earlier ones: the last row read counts, as the single lookups have it.
    Recordset horses = ModelSql::Query(QStringLiteral("select HorseId, MemberId, HorseName from Horses where HorseId in (")
                                           + kGroupSlots + QStringLiteral(" and c.StockTypeId = 0) order by rowid"),
                                       group);
    ModelSql::ForEachRow(horses, [&](Recordset& r) {
        l.m_horses.insert({ToInt(r.Value(0)), Values::ToLong(r.Value(1))}, r.Text(2));
    });
    Recordset stock = ModelSql::Query(QStringLiteral("select StockId, StockName from Stock where StockId in (") + kGroupSlots
                                          + QStringLiteral(" and c.StockTypeId = 1) order by rowid"),
                                      group);
    ModelSql::ForEachRow(stock, [&](Recordset& r) { l.m_stock.insert(ToInt(r.Value(0)), r.Text(1)); });
    Recordset late = ModelSql::Query(QStringLiteral("select EventDrawId from EventDraw where RaceId = ? and PerfEventId = ? "
                                                    "and LateEntry <> 0 order by rowid"),
                                     group);
    ModelSql::ForEachRow(late, [&](Recordset& r) { l.m_late.insert(ToInt(r.Value(0))); });
    return l;
}

QString PerfSheetLookups::StockName(int stockId, qint64 memberId, int stockTypeId) const
{
    if (stockId == 0) return QString();
    if (stockTypeId == 0) return m_horses.value({stockId, memberId});
    if (stockTypeId == 1) return m_stock.value(stockId);
    return QString();
}
