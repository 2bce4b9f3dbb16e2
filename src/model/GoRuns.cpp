/*
 * Builds one parameterised select over the entry and contestant tables and folds the joined rows
 * into one GoRun per entry. The caller's reader executes the statement. The grouping relies on the
 * statement's sort order, and the column numbers in the loop follow the select list.
 */
#include "model/GoRuns.h"

#include "model/Codes.h"

#include <QStringList>

namespace GoRuns {

std::vector<GoRun> Read(qint64 showId, const std::vector<int>& events, const Filter& filter, const Reader& read)
{
    std::vector<GoRun> runs;
    // Without an event the "in ()" list would have nothing to hold, so no statement is sent.
    if (events.empty()) return runs;
    QStringList marks;
    QVariantList params{showId};
    for (int id : events) {
        marks << QStringLiteral("?");
        params << id;
    }
    QString sql = QStringLiteral(
        "select b.EventId, b.EventDrawId, b.FinalTime, b.NoPenned, b.EntryNumber, b.GoRaceId, b.GoEventId, b.GoEventDrawId, b.Handicap, "
        "b.DrawNumber, b.RunStatus, a.MemberId, a.StockId, a.StockTypeId, a.Description, a.TeamId from EventDraw b join "
        "EventDrawContestants a on a.RaceId = b.RaceId and a.EventId = b.EventId and a.EventDrawId = b.EventDrawId "
        "where b.RaceId = ? and b.EventId in (");
    sql += marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    if (filter.validOnly) {
        sql += QStringLiteral(" and b.RunStatus = ?");
        // Bound last because its marker follows those of the show and event ids.
        params << RunStatus::ValidRun;
    }
    if (filter.timeStatusOk) sql += QStringLiteral(" and b.TimeStatus = 'OK'");
    sql += QStringLiteral(" order by b.EventId, b.EventDrawId, a.EntryOrder");
    Recordset rs = read(sql, params);
    const bool own = filter.unsetLink == UnsetLink::OwnEntry;
    // The rows of one run come together, its contestants in entry order.
    for (; !rs.Bof() && !rs.Eof();) {
        GoRun run;
        run.EventId = rs.IntValue(0);
        run.EventDrawId = rs.IntValue(1);
        run.FinalTime = rs.Number(2);
        run.NoPenned = rs.IntValue(3);
        run.EntryNumber = rs.Text(4);
        // Each link column falls back by itself: under OwnEntry, entry 31 of event 7 in show 3
        // stored as 0, 0, 0 becomes 3, 7, 31.
        run.GoRaceId = rs.LongValue(5) != 0 || !own ? rs.LongValue(5) : showId;
        run.GoEventId = rs.IntValue(6) != 0 || !own ? rs.IntValue(6) : run.EventId;
        run.GoEventDrawId = rs.IntValue(7) != 0 || !own ? rs.IntValue(7) : run.EventDrawId;
        run.Handicap = rs.Number(8);
        run.DrawNumber = rs.IntValue(9);
        run.RunStatus = rs.IntValue(10);
        // The first pass matches, as the ids came from this same row, so the outer loop moves on
        // each turn.
        for (; !rs.Eof() && rs.IntValue(0) == run.EventId && rs.IntValue(1) == run.EventDrawId; rs.MoveNext())
            run.Contestants.push_back({rs.LongValue(11), rs.IntValue(12), rs.IntValue(13), rs.Text(14), rs.IntValue(15)});
        runs.push_back(std::move(run));
    }
    return runs;
}

} // namespace GoRuns
