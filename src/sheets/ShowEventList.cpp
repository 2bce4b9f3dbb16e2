/*
 * Lists a show's events with the gos of each directly after it, using a single query. Rows are
 * split by EventGoId, where 0 marks an event itself, and then joined, so the query's order holds
 * among the events and among the gos of one event.
 */
#include "sheets/ShowEventList.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>

std::vector<ShowEventListRow> ReadShowEventList(qint64 raceId)
{
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select e.EventId, e.EventName, e.EventGoId, (select count(*) from EventDraw d "
                       "where d.RaceId = e.RaceId and d.EventId = e.EventId) as Entries "
                       "from ShowEvents e where e.RaceId = ? order by e.EventOrder, e.rowid"),
        {raceId});
    std::vector<ShowEventListRow> events;
    QHash<int, std::vector<ShowEventListRow>> gos;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const int goOf = Values::ToInt(r.Value(2));
        ShowEventListRow row{Values::ToInt(r.Value(0)), Values::Text(r.Value(1)), Values::ToInt(r.Value(3)), goOf};
        if (goOf == 0) events.push_back(std::move(row));
        else gos[goOf].push_back(std::move(row));
    });
    std::vector<ShowEventListRow> list;
    list.reserve(static_cast<std::size_t>(rs.RecordCount()));
    for (ShowEventListRow& e : events) {
        const int id = e.eventId;
        list.push_back(std::move(e));
        // Rows read as event 1, event 2, go 3 of event 1 come out as 1, 3, 2. An event without gos
        // gets an empty list here and adds nothing.
        for (ShowEventListRow& go : gos[id]) list.push_back(std::move(go));
    }
    return list;
}
