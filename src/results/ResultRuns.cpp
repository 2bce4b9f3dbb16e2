/*
 * Loads a results node and reduces its entries to comparable runs, so that a payment can tell
 * whether its ranking still holds. Check repeats the path of the calculation, LoadNode and then
 * Of, on a fresh clsEvent and compares the two lists.
 */
#include "results/ResultRuns.h"

#include "model/CarryOverResults.h"
#include "model/clsEvent.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace ResultRuns {

// A rotation or a perf node loads its own entries; every other node the event's own.
bool LoadsHorseNames(const ResultsNodeKey& node) { return node.kind != QLatin1String("R") && node.kind != QLatin1String("P"); }

bool LoadNode(clsEvent& event, const ResultsNodeKey& node)
{
    event.ShowId = node.showId;
    event.EventId = node.eventId;
    // The event is read first because EventAverage decides how its entries are loaded. A failed
    // read is remembered, and the entries are still loaded before false is returned.
    const bool read = event.GetEvent();
    if (LoadsHorseNames(node)) return event.LoadEntries(event.EventAverage ? 7 : 3) && read;
    if (node.kind == QLatin1String("R")) return event.LoadSectionEntries(node.containerId, 3) && read;
    return event.LoadPerfEntries(node.containerId, 3) && read;
}

std::vector<Run> Of(clsEvent& event)
{
    const auto sources = CarryOverResults::ReadSources(event);
    std::vector<Run> runs;
    runs.reserve(static_cast<size_t>(std::max(event.EntryCnt + 1, 0)));
    for (int i = 0; i <= event.EntryCnt; ++i) {
        clsEntry& e = *event.Entry(i);
        Run r{e.EventId, e.EventDrawId, e.TimerTime, e.PenaltyTime, e.FinalTime, e.HandiCap, e.TimeStatus, e.RunStatus, e.NoPenned,
              e.OnNum, {}};
        if (e.carryover > 0) {
            if (const auto s = sources.constFind({e.CarryOverEvent, e.carryover}); s != sources.constEnd()) {
                r.timerTime = s->timerTime;
                r.penaltyTime = s->penaltyTime;
                r.finalTime = s->finalTime;
                r.handicap = s->handicap;
                r.timeStatus = s->timeStatus;
                r.runStatus = s->runStatus;
                r.noPenned = s->noPenned;
            }
        }
        if (e.HasContestantList())
            for (int k = 0; k <= e.ContCnt; ++k) r.members.push_back(e.Contestants(k)->MemberId());
        runs.push_back(std::move(r));
    }
    // Sorting by id takes the load order out of the comparison, so two lists differ only when
    // their runs do.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.eventDrawId != b.eventDrawId ? a.eventDrawId < b.eventDrawId : a.eventId < b.eventId;
    });
    return runs;
}

ActionResult Check(const WriteTransaction& tx, const ResultsNodeKey& node, const std::vector<Run>& used, const QString& caption)
{
    // A read outside the active transaction could be outdated before the payment is written.
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    clsEvent now;
    // Unread runs are no change another workstation made.
    if (!LoadNode(now, node)) return ActionResult::FailedIn(tx, Messages::EventUnread);
    // The comparison is exact, doubles and list order included, so used must come from Of.
    if (Of(now) == used) return ActionResult::Done();
    Ask::MsgBox(Changed, Ask::Buttons::OK, caption);
    return ActionResult::Declined();
}

} // namespace ResultRuns
