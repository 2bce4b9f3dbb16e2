/*
 * Finds the entries copied from a given entry and lays them out on a two-column sheet. CopiesOf
 * does the querying and Fill only writes the items it is handed, so Fill needs no database.
 */
#include "sheets/dlgCarryOverListLogic.h"

#include "model/ModelSql.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

namespace dlgCarryOverListLogic {

std::vector<CarryOverListItem> CopiesOf(qint64 raceId, int eventId, int eventDrawId)
{
    std::vector<CarryOverListItem> items;
    // Ids start above 0; a search for 0 would match entries that store 0 in both carry-over
    // columns.
    if (eventId <= 0 || eventDrawId <= 0) return items;
    Recordset rs = ModelSql::Query(QStringLiteral("select e.EventName, d.DisplayOrder from EventDraw d "
                                                  "join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                                  "where d.RaceId = ? and d.CarryOverEvent = ? and d.CarryOver = ? "
                                                  "order by d.EventId, d.DisplayOrder, d.EventDrawId"),
                                   {raceId, eventId, eventDrawId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { items.push_back({r.Text(0), r.Text(1)}); });
    return items;
}

void Fill(Grid::SpreadSheet& fpSpread1, const std::vector<CarryOverListItem>& items)
{
    Grid::SetHeadings(fpSpread1, {QStringLiteral("Event"), QStringLiteral("Entry Id")});
    fpSpread1.SetColWidth(ColEvent, 18.25);
    fpSpread1.SetColWidth(ColEntry, 3.87);
    // Sizing comes before the texts, so each item has its row and rows left from a longer list are
    // dropped.
    fpSpread1.SetMaxRows(static_cast<int>(items.size()));
    int row = 0;
    for (const CarryOverListItem& item : items) {
        // Counted up before use, so the first item lands in row 1, below the headings.
        ++row;
        fpSpread1.SetText(ColEvent, row, item.eventName);
        fpSpread1.SetText(ColEntry, row, item.entryNumber);
    }
}

} // namespace dlgCarryOverListLogic
