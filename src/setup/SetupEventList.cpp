/*
 * Reads a show's events with one query and flattens them into blocks, each a first go followed by
 * its children. Read collects first gos and children apart, then joins them. MovePartner depends
 * on that block order: it works from row positions alone and only names the row to swap with,
 * changing nothing.
 */
#include "setup/SetupEventList.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

#include <map>

namespace SetupEventList {

namespace {

QString ShownDate(const QString& stored)
{
    // Text that does not parse as a date is shown as stored.
    const QDate date = Values::DateOfIso(stored);
    return date.isValid() ? Values::ShortDate(date) : stored;
}

} // namespace

std::vector<Row> Read(qint64 showId)
{
    // The left join keeps events without entries, which coalesce counts as 0; rowid settles equal
    // EventOrder values.
    Recordset rs = ModelSql::Query(
        // The entries are counted in one pass over the show's rows, not once per event.
        QStringLiteral("select e.EventId, e.EventGoId, e.EventName, e.EventDate, e.EventOrder, coalesce(c.Entries, 0) "
                       "from ShowEvents e left join (select EventId, count(*) as Entries from EventDraw where RaceId = ? "
                       "group by EventId) c on c.EventId = e.EventId where e.RaceId = ? order by e.EventOrder, e.rowid"),
        {showId, showId});
    std::vector<Row> firstGos;
    std::map<int, std::vector<Row>> children; // by first go, in order
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        Row row;
        row.eventId = Values::ToInt(r.Value(0));
        const int goId = Values::ToInt(r.Value(1));
        row.name = Values::Text(r.Value(2));
        row.date = ShownDate(Values::Text(r.Value(3)));
        row.order = Values::ToInt(r.Value(4));
        row.entries = Values::ToInt(r.Value(5));
        if (goId == 0) {
            firstGos.push_back(std::move(row));
        } else {
            row.firstGoId = goId;
            // A child may be read before its first go, so it waits here under that event's id.
            children[goId].push_back(std::move(row));
        }
    });
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    for (Row& first : firstGos) {
        const int id = first.eventId;
        rows.push_back(std::move(first));
        const auto it = children.find(id);
        if (it == children.end()) continue;
        for (Row& child : it->second) rows.push_back(std::move(child));
    }
    return rows;
}

// With rows A, a1, a2, B, b1, moving A (0) down scans past a1 and a2 and returns 3; moving B (3)
// up returns 0, and moving B down returns -1.
int MovePartner(const std::vector<Row>& rows, int row, Direction direction)
{
    const int n = static_cast<int>(rows.size());
    if (row < 0 || row >= n) return -1;
    const bool go = rows[static_cast<size_t>(row)].IsGo();
    const int step = direction == Direction::Down ? 1 : -1;
    const int next = row + step;
    if (next < 0 || next >= n) return -1;
    const bool nextGo = rows[static_cast<size_t>(next)].IsGo();
    // Two adjacent gos share a block, since a first go's row stands between blocks.
    if (go == nextGo) return next;
    if (go) return -1; // a go never leaves its block
    // A first go passes the neighbouring block: its partner is the next first go that way.
    for (int i = next; i >= 0 && i < n; i += step)
        if (!rows[static_cast<size_t>(i)].IsGo()) return i;
    return -1;
}

} // namespace SetupEventList
