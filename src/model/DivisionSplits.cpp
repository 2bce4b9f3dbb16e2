/*
 * Reads an event's Split values into a plain list, lowest division first; rowid settles the order
 * within a division, and an event without rows gives an empty list.
 */
#include "model/DivisionSplits.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

std::vector<double> ReadDivisionSplits(qint64 showId, int eventId)
{
    std::vector<double> splits;
    Recordset rs = ModelSql::Query(QStringLiteral("select Split from EventDivisions where RaceId = ? and EventId = ? "
                                                  "order by Division, rowid"),
                                   {showId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { splits.push_back(Values::Val(r.Value(0))); });
    return splits;
}
