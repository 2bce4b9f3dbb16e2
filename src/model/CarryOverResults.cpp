/*
 * Brings the run results of source entries to their carry-over copies in one event. Bring first
 * has ReadSources collect the source rows from the database into a hash, then walks the event's
 * entries, updates the matching copies in memory and gathers a row for those that have run. The
 * gathered rows are written together at the end. The event's entries must be loaded before Bring
 * is called, as it walks the list it is given.
 */
#include "model/CarryOverResults.h"

#include "core/Module1.h"
#include "model/Codes.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace CarryOverResults {

// The key is the source's event id and draw id, the pair a copy holds as CarryOverEvent and
// carryover: a copy with 12 and 345 finds the source stored under {12, 345}.
QHash<SourceKey, SourceRun> ReadSources(const clsEvent& event)
{
    QHash<SourceKey, SourceRun> sources;
    Recordset rs = ModelSql::Query(
        // Read from the event's copies to their sources, so the cost follows the event, not the show.
        // Copies of one source bring it once each: the rows are the same, and the last read still wins.
        QStringLiteral("select s.EventId, s.EventDrawId, s.FinalTime, s.TimerTime, s.PenaltyTime, s.TimeStatus, s.NoPenned, "
                       "s.Handicap, s.RunStatus, s.EntryNumber from EventDraw c inner join EventDraw s on s.RaceId = c.RaceId "
                       "and s.EventDrawId = c.CarryOver and s.EventId = c.CarryOverEvent where c.RaceId = ? and c.EventId = ? "
                       "and c.CarryOver > 0 order by s.rowid"),
        {event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        SourceRun s;
        s.finalTime = Values::Val(r.Value(2));
        s.timerTime = Values::Val(r.Value(3));
        s.penaltyTime = Values::Val(r.Value(4));
        s.timeStatus = r.Text(5);
        s.noPenned = Values::ToInt(r.Value(6));
        s.handicap = Values::Val(r.Value(7));
        s.runStatus = Values::ToInt(r.Value(8));
        s.entryNumber = r.Text(9);
        // QHash::insert replaces an existing value, so with the rows ordered by rowid the highest
        // one holds for a key.
        sources.insert({Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))}, s);
    });
    return sources;
}

ActionResult Bring(clsEvent& event)
{
    const QHash<SourceKey, SourceRun> sources = ReadSources(event);
    std::vector<QVariantList> rows;
    // EntryCnt is the index of the last entry, not a count, hence the inclusive bound.
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto e = event.Entry(i);
        if (e->carryover <= 0) continue;
        const auto found = sources.constFind({e->CarryOverEvent, e->carryover});
        if (found != sources.constEnd()) {
            e->FinalTime = found->finalTime;
            e->TimerTime = found->timerTime;
            e->PenaltyTime = found->penaltyTime;
            e->TimeStatus = found->timeStatus;
            e->NoPenned = found->noPenned;
            e->HandiCapVal = found->handicap;
            e->RunStatus = found->runStatus;
            e->EntryNumber = found->entryNumber;
        }
        // Copies that have not run keep what was set above in memory but get no row, so nothing is
        // written for them.
        if (e->RunStatus <= RunStatus::NotRun) continue;
        // A no-time stays a no-time: the copy's row holds its source's own run status.
        const int status = found != sources.constEnd() ? e->RunStatus : RunStatus::ValidRun;
        // The three ids come first, then the values in the order of the column names given to
        // UpdateEntries below; the two lists must change together.
        rows.push_back({event.ShowId, event.EventId, e->EventDrawId, e->TimerTime, e->PenaltyTime, e->FinalTime, e->TimeStatus,
                        e->NoPenned, e->HandiCapVal, status, e->EntryNumber});
    }
    if (rows.empty()) return ActionResult::Done();
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::UpdateEntries({QStringLiteral("TimerTime"), QStringLiteral("PenaltyTime"), QStringLiteral("FinalTime"),
                                        QStringLiteral("TimeStatus"), QStringLiteral("NoPenned"), QStringLiteral("Handicap"),
                                        QStringLiteral("RunStatus"), QStringLiteral("EntryNumber")},
                                       rows);
    });
}

} // namespace CarryOverResults
