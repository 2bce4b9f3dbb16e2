/*
 * Ranks the entries of the last go in a list, both over all the gos and within that go. Build ties
 * each entry to its earlier runs through GoEventDrawId, Gather adds them into a RankTotal, and the
 * sorting passes turn the totals into ranks and index orders. RankTotals runs parallel to the last
 * go's entries, so one index serves both. RankEntries must come before CalcTimeToBeat, which takes
 * the leader from the overall order.
 */
#include "model/GoStanding.h"

#include "model/Codes.h"
#include "model/EventFormat.h"
#include "model/Places.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace {

using Kind = EventFormat::Order;

// EntryCnt holds the last index, not a count: 4 means five entries and -1 none.
int CountOf(clsEvent& ev) { return std::max(ev.EntryCnt + 1, 0); }

struct Row {
    double time;
    int pen;
    int runs; // OK runs (all gos) or RunStatus (this go)
    int index;
};

// Stable, so equal keys keep the entry list's order.
void SortRows(std::vector<Row>& rows, Kind kind)
{
    std::stable_sort(rows.begin(), rows.end(), [kind](const Row& a, const Row& b) {
        // Runs outweigh time: in the overall order, two runs totalling 40.0 stand above a single
        // run of 15.0.
        if (a.runs != b.runs) return a.runs > b.runs;
        if (kind == Kind::Pen && a.pen != b.pen) return a.pen > b.pen;
        if (a.time == b.time) return false;
        return kind == Kind::Desc ? a.time > b.time : a.time < b.time;
    });
}

// Competition ranks from a virtual start of zeros whose rank is 0; key(row) is what two rows tie on.
template <typename Key, typename Put> void Walk(const std::vector<Row>& rows, Key key, Put put)
{
    // Equal neighbours share a rank and the next row skips ahead: 10.1, 10.4, 10.4, 11.0 rank 1,
    // 2, 2, 4.
    auto places = Places::Competition<decltype(key(rows.front()))>::AfterStart(key(Row{0.0, 0, 0, -1}));
    for (std::size_t p = 0; p < rows.size(); ++p) put(rows[p].index, places.Next(key(rows[p])), static_cast<int>(p));
}

} // namespace

void GoStanding::Clear()
{
    RankGos.clear();
    RankTotals.clear();
    RankOrderAll.clear();
    RankOrderGo.clear();
    RankDisplayOrder.clear();
    RankCountAll = 0;
    RankDisplayCount = 0;
}

void GoStanding::Build(std::vector<std::shared_ptr<clsEvent>> gos, const std::function<void(int)>& progress)
{
    // Cleared first so that the early returns below leave no ranks from a former list.
    Clear();
    RankGos = std::move(gos);
    if (RankGos.empty()) return;
    clsEvent& cur = Current();
    const int count = CountOf(cur);
    if (count == 0) return;
    const int n = static_cast<int>(RankGos.size()) - 1;

    // One key index per go: the first entry of each go link, as a linear search would find it.
    std::vector<std::unordered_map<int, int>> keys(RankGos.size());
    for (int k = 0; k <= n; ++k) {
        clsEvent& go = *RankGos[k];
        // emplace ignores a key already present, so the lowest index wins when a link repeats.
        for (int v = 0, m = CountOf(go); v < m; ++v) keys[k].emplace(go.Entry(v)->GoEventDrawId, v);
    }

    RankTotals.assign(count, RankTotal{});
    const auto find = [&keys](int k, int key) {
        const auto it = keys[k].find(key);
        return it == keys[k].end() ? -1 : it->second;
    };
    for (int i = 0; i < count; ++i) {
        if (progress) progress(i);
        Gather(i, find);
    }
    SortRankList();
    RankEntries();
    CalcTimeToBeat();
}

void GoStanding::Gather(int i, const std::function<int(int k, int key)>& find)
{
    const int n = static_cast<int>(RankGos.size()) - 1;
    RankTotal& t = RankTotals[i];
    t = RankTotal{};
    t.GoIndex.assign(n + 1, -1);
    const int key = Current().Entry(i)->GoEventDrawId;
    for (int k = 0; k < n; ++k) {
        const int v = find(k, key);
        // A go the entry did not take part in keeps -1 and adds nothing to the total.
        if (v < 0) continue;
        t.GoIndex[k] = v;
        t.AddEarlier(*RankGos[k]->Entry(v));
    }
    t.GoIndex[n] = find(n, key);
    SetTime(i);
}

bool GoStanding::Take(clsEntry& entry)
{
    if (RankGos.empty()) return false;
    clsEvent& cur = Current();
    if (cur.SearchEventDrawIdEntry(entry.EventDrawId) >= 0) return false;
    cur.AddEntryItem(entry);
    // The new slot must exist before Gather, which writes to it by index.
    RankTotals.emplace_back();
    // A few ride-ins against the gos: the linear search the build's key index stands in for.
    Gather(EntryCount() - 1, [this](int k, int key) { return RankGos[k]->SearchGoEventDrawIdEntry(key); });
    SortRankList();
    RankEntries();
    CalcTimeToBeat();
    return true;
}

// Refreshes this go's share of one total; orders, ranks and gaps stay as they were until
// RankEntries and CalcTimeToBeat run again.
void GoStanding::SetTime(int i)
{
    if (i < 0 || i >= EntryCount()) return;
    RankTotal& t = RankTotals[i];
    const int v = t.GoIndex.back();
    if (v < 0) return;
    t.SetThisGo(*Current().Entry(v), GoTotals::OkRuns::Standing);
}

void GoStanding::RankEntries()
{
    if (Empty()) return;
    clsEvent& cur = Current();
    const Kind kind = EventFormat::OrderOf(cur.EventFormat);
    const int count = EntryCount();

    std::vector<Row> all;
    all.reserve(count);
    for (int i = 0; i < count; ++i) all.push_back({RankTotals[i].TotTime, RankTotals[i].TotPen, RankTotals[i].TotRuns, i});
    SortRows(all, kind);
    RankOrderAll.assign(count, 0);
    // Runs belong to the tie key so that equal times over different numbers of runs do not share a
    // rank.
    Walk(all, [kind](const Row& r) { return std::tuple(r.time, r.runs, kind == Kind::Pen ? r.pen : 0); },
         [this](int index, int rank, int pos) {
             // RankAll goes from entry to rank, RankOrderAll from position to entry: totals 20.5,
             // 18.2, 19.0 with equal runs, lower first, give ranks 3, 1, 2 and order 1, 2, 0.
             RankTotals[index].RankAll = rank;
             RankOrderAll[pos] = index;
         });
    RankCountAll = count;

    std::vector<Row> go;
    go.reserve(count);
    for (int i = 0; i < count; ++i) {
        const clsEntry& e = *cur.Entry(i);
        go.push_back({e.FinalTime, e.NoPenned, e.RunStatus, i});
    }
    SortRows(go, kind);
    RankOrderGo.assign(count, 0);
    Walk(go, [kind](const Row& r) { return std::pair(r.time, kind == Kind::Pen ? r.pen : 0); },
         [this, &cur](int index, int rank, int pos) {
             cur.Entry(index)->Rank = rank;
             RankOrderGo[pos] = index;
         });
}

void GoStanding::SortRankList()
{
    RankDisplayOrder.clear();
    RankDisplayCount = 0;
    if (RankGos.size() < 2) return;
    // The Pre totals stop at the go before this one, so that go's format decides the order; a
    // single go has no such list.
    const Kind kind = EventFormat::OrderOf(RankGos[RankGos.size() - 2]->EventFormat);
    RankDisplayOrder.resize(RankTotals.size());
    std::iota(RankDisplayOrder.begin(), RankDisplayOrder.end(), 0);
    // A stable sort gives the order that insertion before the first beaten occupant gives.
    std::stable_sort(RankDisplayOrder.begin(), RankDisplayOrder.end(), [this, kind](int a, int b) {
        const RankTotal& x = RankTotals[a];
        const RankTotal& y = RankTotals[b];
        if (x.PreRuns != y.PreRuns) return x.PreRuns > y.PreRuns;
        if (kind == Kind::Pen && x.PrePen != y.PrePen) return x.PrePen > y.PrePen;
        return kind == Kind::Desc ? x.PreTime > y.PreTime : x.PreTime < y.PreTime;
    });
    RankDisplayCount = static_cast<int>(RankDisplayOrder.size());
}

// ToFirst is the leader's total less the entry's own: 18.2 against 20.5 gives -2.3, and where the
// higher total leads, 240 against 232 gives 8.
double GoStanding::CalcTimeToBeat()
{
    if (Empty() || RankOrderAll.empty()) return 0.0;
    const double lead = RankTotals[RankOrderAll.front()].TotTime;
    for (RankTotal& t : RankTotals) t.ToFirst = lead - t.TotTime;
    return lead;
}

// p is a position counted from 1, not a rank: with ranks 1, 2, 2, 4, p = 3 gives the second of the
// tied pair. After Clear the count is 0, so no p yields a value.
std::optional<std::pair<double, int>> GoStanding::Cutoff(int p) const
{
    if (p < 1 || p > RankCountAll) return std::nullopt;
    const RankTotal& t = RankTotals[RankOrderAll[p - 1]];
    return std::make_pair(t.TotTime, t.TotPen);
}
