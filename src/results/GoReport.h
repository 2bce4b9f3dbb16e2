#pragma once
// The go report of one event: each entry's runs in the gos that fed the event and in the event
// itself, side by side, with its totals over all of them, its place, its rank in this go and its
// distance to the leader. The report owns its ranking state (the run page keeps a standing of its
// own) and writes nothing to the database.
#include "model/EventFormat.h"
#include "model/clsEvent.h"

#include <functional>
#include <memory>
#include <vector>

namespace Grid {
class SpreadSheet;
}

class GoReport {
public:
    // One entry of the report event over all gos.
    struct RankTotal {
        double ToFirst = 0.0;     // leader's TotTime minus this TotTime
        int PreRun = 0;           // valid runs in the feeding gos
        int PrePen = 0;
        double PreTime = 0.0;
        int TotPen = 0;
        double TotTime = 0.0;     // PreTime + this go's FinalTime + AllHandicap
        std::vector<int> GoIndex; // per go of RankGos: the run's entry index, -1 for none
        int RunStatus = 0;
        int TotRun = 0;           // PreRun + 1 with a valid run in this go, else 0
        double TotHandicap = 0.0;
        int Position = 0;         // place over all gos
    };
    // How the earlier gos' totals order the entries.
    using Order = EventFormat::Order;

    // The feeding gos in ascending event id, the report event last.
    std::vector<std::shared_ptr<clsEvent>> RankGos;
    bool RankGosLoaded = false;
    // Record i belongs to entry i of the report event as loaded.
    std::vector<RankTotal> RankTotals;
    std::vector<int> RankOrderAll; // record indexes in place order
    int RankCountAll = 0;
    std::vector<int> RankOrderGo;  // record indexes in this-go order
    int RankCountGo = 0;
    std::vector<int> RankDisplayOrder; // record indexes by the feeding gos alone
    int RankDisplayCount = 0;

    // The whole report of that event into the sheet: gos, totals, ranking, grid. progress hears
    // each entry's index as its totals are added up.
    void Run(qint64 showId, int eventId, Grid::SpreadSheet& sheet, const std::function<void(int)>& progress = {});

    // The gos of the event and every entry's totals, the ranking state before it is left as new.
    void LoadGos(qint64 showId, int eventId, const std::function<void(int)>& progress = {});
    // Previous standings: RankDisplayOrder by the feeding gos' totals. Without a feeding go it
    // keeps what it held.
    void SortGoReport();
    // Puts record i into order, whose positions 0..i-1 are filled: before the first record it is
    // ahead of, else at position i.
    void InsertGoIndex(int i, Order kind, double preTime, int prePen, int preRun, std::vector<int>& order) const;
    // Moves positions j..i-1 one place up, so that position j is free.
    static void ShiftGoIndex(int j, std::vector<int>& order, int i);
    // Places over all gos (Position, RankOrderAll) and ranks in this go (each entry's Rank, RankOrderGo).
    void RankGoReport();
    void CalcToFirst();
    // The standing as the report grid: two heading rows, one row per contestant.
    void ShowGoReport(Grid::SpreadSheet& sheet) const;

    clsEvent* ReportEvent() const { return RankGos.empty() ? nullptr : RankGos.back().get(); }
};
