#pragma once
// The live standing of one event over the chain of gos that feed it: per entry of the event being
// run its totals over all gos, its rank over all gos, its place by the earlier gos alone, and
// (in clsEntry::Rank) its rank in this go. Pure: it works on gos already loaded; the run page and
// the go report each own one.
#include "model/GoTotals.h"
#include "model/clsEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The totals over all gos, counted as the live standing counts them (GoTotals::OkRuns::Standing).
struct RankTotal : GoTotals {
    double ToFirst = 0.0;   // leader's TotTime minus this TotTime
    std::vector<int> GoIndex; // per go: the competitor's entry index, -1 for none
    int RankAll = 0;
};

class GoStanding {
public:
    // Earlier gos in ascending go id, the event being run last. Of an earlier go only its entries'
    // own fields are read (it may be loaded without contestants, clsEvent::LoadGoRuns).
    std::vector<std::shared_ptr<clsEvent>> RankGos;
    std::vector<RankTotal> RankTotals;
    std::vector<int> RankOrderAll;
    int RankCountAll = 0;
    std::vector<int> RankOrderGo;
    std::vector<int> RankDisplayOrder;
    int RankDisplayCount = 0;

    // Replaces the standing by the one of these loaded gos: records, earlier-gos order, ranks and
    // ToFirst. No gos or an event without entries leave it empty. progress hears each entry's index
    // as its record is built.
    void Build(std::vector<std::shared_ptr<clsEvent>> gos, const std::function<void(int)>& progress = {});
    // An entry added to the event being run after the build (a ride-in) joins it: a copy and its
    // record as the build would make them, then the orders, ranks and ToFirst again. False when
    // nothing is built or the entry is in it already.
    bool Take(clsEntry& entry);
    void Clear();
    bool Empty() const { return RankTotals.empty(); }

    // The record of entry i of the event being run follows its entry object again (after a run).
    void SetTime(int i);
    void RankEntries();
    void SortRankList();
    // Sets every ToFirst; the leader's TotTime (0 when there are no records).
    double CalcTimeToBeat();
    // TotTime and TotPen of the entry at position p of the all-gos order; none outside 1..count.
    std::optional<std::pair<double, int>> Cutoff(int p) const;

    clsEvent& Current() const { return *RankGos.back(); }
    // Whether the standing is built for that event (with or without entries).
    bool IsOf(qint64 showId, int eventId) const
    {
        return !RankGos.empty() && Current().ShowId == showId && Current().EventId == eventId;
    }
    int EntryCount() const { return static_cast<int>(RankTotals.size()); }

private:
    // Record i from the earlier gos, find(k, key) giving the key's entry in go k (-1 for none).
    void Gather(int i, const std::function<int(int k, int key)>& find);
};
