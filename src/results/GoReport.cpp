// The go report's gos and totals.
#include "results/GoReport.h"

#include "model/Codes.h"
#include "model/GoTotals.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The two ids must be set before GetEvent, which takes no arguments. The entries are loaded in
// relation to the report event; for the report event itself both ids are the same.
std::shared_ptr<clsEvent> LoadGo(qint64 showId, int goEventId, int reportEventId)
{
    auto go = std::make_shared<clsEvent>();
    go->ShowId = showId;
    go->EventId = goEventId;
    go->GetEvent();
    go->LoadGoEntries(reportEventId, 0);
    return go;
}

// EntryCnt is the index of the last entry, not a count: 4 means five entries and -1 means none.
int CountOf(const clsEvent& ev) { return std::max(ev.EntryCnt + 1, 0); }

} // namespace

// The order matters: sorting and ranking read the totals from LoadGos, CalcToFirst takes its
// leader from the order RankGoReport builds, and the grid shows the results of all of them.
void GoReport::Run(qint64 showId, int eventId, Grid::SpreadSheet& sheet, const std::function<void(int)>& progress)
{
    LoadGos(showId, eventId, progress);
    SortGoReport();
    RankGoReport();
    CalcToFirst();
    ShowGoReport(sheet);
}

void GoReport::LoadGos(qint64 showId, int eventId, const std::function<void(int)>& progress)
{
    *this = GoReport{};
    // Only the gos listed for the event itself; an averaged event has none.
    Recordset rs = ModelSql::Query(QStringLiteral("select a.GoEventId from ShowEventsGo a, ShowEvents b where a.RaceId = ? and "
                                                  "b.EventAverage = ? and a.EventId = b.EventId and a.RaceId = b.RaceId and "
                                                  "a.EventId = ? order by a.GoEventId asc"),
                                   {showId, 0, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { RankGos.push_back(LoadGo(showId, Values::ToInt(r.Value(0)), eventId)); });
    RankGos.push_back(LoadGo(showId, eventId, eventId));
    RankGosLoaded = true;

    // n counts the feeding gos and is also the index of the report event, which was pushed last.
    // Without feeding gos it is 0 and the loops over them do nothing.
    const int n = static_cast<int>(RankGos.size()) - 1;
    clsEvent& report = *RankGos.back();
    // Per feeding go its first entry of each go link, as a search from the top finds it.
    std::vector<std::unordered_map<int, int>> firstOf(n);
    // emplace leaves an existing key alone, so if entries 0 and 3 share a link, 0 is kept.
    for (int k = 0; k < n; ++k) {
        clsEvent& go = *RankGos[k];
        for (int v = 0, m = CountOf(go); v < m; ++v) firstOf[k].emplace(go.Entry(v)->GoEventDrawId, v);
    }

    RankTotals.assign(CountOf(report), RankTotal{});
    for (int m = 0; m < static_cast<int>(RankTotals.size()); ++m) {
        if (progress) progress(m);
        RankTotal& t = RankTotals[m];
        // With two feeding gos, entry 5 that ran as entry 4 in the first and missed the second
        // ends up with {4, -1, 5}.
        t.GoIndex.assign(n + 1, -1);
        const clsEntry& own = *report.Entry(m);
        GoTotals totals;
        for (int k = 0; k < n; ++k) {
            const auto at = firstOf[k].find(own.GoEventDrawId);
            if (at == firstOf[k].end()) continue;
            t.GoIndex[k] = at->second;
            totals.AddEarlier(*RankGos[k]->Entry(at->second));
        }
        // The entry's own run, even when an earlier entry of the event shares its go link.
        t.GoIndex[n] = m;
        // This follows the loop because the overall totals build on what the earlier gos have
        // added.
        totals.SetThisGo(own, GoTotals::OkRuns::Report);
        t.PreRun = totals.PreRuns;
        t.PrePen = totals.PrePen;
        t.PreTime = totals.PreTime;
        t.RunStatus = totals.RunStatus;
        t.TotPen = totals.TotPen;
        t.TotTime = totals.TotTime;
        t.TotHandicap = totals.TotHandicap;
        t.TotRun = totals.TotRuns;
    }
}
