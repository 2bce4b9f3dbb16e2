// The go report's ranking: previous standings, the place over all gos, the rank in this go, To 1st.
#include "results/GoReport.h"

#include "model/Places.h"

#include <algorithm>
#include <tuple>

namespace {

using Format = EventFormat::Order;

// Times compared as the report shows them, to the thousandth: sums of runs such as 10.1 + 20.2
// and 10.2 + 20.1 differ in their last bits and must still tie.
using Places::Thousandths;

struct Row {
    qint64 time;
    int pen;
    int count; // valid runs over all gos, or this go's run status
    int index;
};

// Stable: rows equal in every key keep their load order.
void SortRows(std::vector<Row>& rows, Format format)
{
    std::stable_sort(rows.begin(), rows.end(), [format](const Row& a, const Row& b) {
        if (a.count != b.count) return a.count > b.count;
        if (format == Format::Pen && a.pen != b.pen) return a.pen > b.pen;
        return format == Format::Desc ? a.time > b.time : a.time < b.time;
    });
}

// Shared places down the sorted rows, from a start of zeros whose place is 0. Under "PEN" the head
// penned count as well, so 11 and 10 head in the same time never share a place.
template <typename Put> void Place(const std::vector<Row>& rows, Format format, bool withCount, Put put)
{
    const auto key = [&](const Row& r) { return std::tuple(r.time, withCount ? r.count : 0, format == Format::Pen ? r.pen : 0); };
    auto places = Places::Competition<std::tuple<qint64, int, int>>::AfterStart(key(Row{0, 0, 0, -1}));
    for (std::size_t p = 0; p < rows.size(); ++p) put(rows[p].index, places.Next(key(rows[p])), static_cast<int>(p));
}

} // namespace

void GoReport::ShiftGoIndex(int j, std::vector<int>& order, int i)
{
    if (j < 0 || i <= j || i >= static_cast<int>(order.size())) return;
    std::move_backward(order.begin() + j, order.begin() + i, order.begin() + i + 1);
}

void GoReport::InsertGoIndex(int i, Order kind, double preTime, int prePen, int preRun, std::vector<int>& order) const
{
    if (i < 0 || i >= static_cast<int>(order.size())) return;
    const auto ahead = [&](int b) {
        const RankTotal& y = RankTotals[b];
        if (preRun != y.PreRun) return preRun > y.PreRun;
        const qint64 mine = Thousandths(preTime), theirs = Thousandths(y.PreTime);
        switch (kind) {
        case Order::Pen: return prePen > y.PrePen || (prePen == y.PrePen && mine < theirs);
        case Order::Asc: return mine < theirs;
        case Order::Desc: return mine > theirs;
        }
        return false;
    };
    // The filled positions are in order, so the first record i is ahead of is found by halving.
    const auto at = std::partition_point(order.begin(), order.begin() + i, [&](int b) { return !ahead(b); });
    const int j = static_cast<int>(at - order.begin());
    ShiftGoIndex(j, order, i);
    order[j] = i;
}

void GoReport::SortGoReport()
{
    if (RankGos.size() < 2) return; // no feeding go
    const Order kind = EventFormat::OrderOf(RankGos[RankGos.size() - 2]->EventFormat);
    RankDisplayCount = 0;
    RankDisplayOrder.assign(RankTotals.size(), 0);
    for (int i = 0; i < static_cast<int>(RankTotals.size()); ++i) {
        const RankTotal& t = RankTotals[i];
        InsertGoIndex(i, kind, t.PreTime, t.PrePen, t.PreRun, RankDisplayOrder);
    }
    RankDisplayCount = static_cast<int>(RankTotals.size());
}

void GoReport::RankGoReport()
{
    clsEvent* report = ReportEvent();
    if (!report) return;
    const Format format = EventFormat::OrderOf(report->EventFormat);
    const int count = static_cast<int>(RankTotals.size());

    std::vector<Row> all;
    all.reserve(count);
    for (int i = 0; i < count; ++i) all.push_back({Thousandths(RankTotals[i].TotTime), RankTotals[i].TotPen, RankTotals[i].TotRun, i});
    SortRows(all, format);
    RankOrderAll.assign(count, 0);
    Place(all, format, true, [this](int index, int place, int pos) {
        RankTotals[index].Position = place;
        RankOrderAll[pos] = index;
    });
    RankCountAll = count;

    std::vector<Row> go;
    go.reserve(count);
    for (int i = 0; i < count; ++i) {
        const clsEntry& e = *report->Entry(i);
        go.push_back({Thousandths(e.FinalTime), e.NoPenned, e.RunStatus, i});
    }
    SortRows(go, format);
    RankOrderGo.assign(count, 0);
    Place(go, format, false, [this, report](int index, int place, int pos) {
        report->Entry(index)->Rank = place;
        RankOrderGo[pos] = index;
    });
    RankCountGo = count;
}

void GoReport::CalcToFirst()
{
    if (RankOrderAll.empty()) return;
    const double lead = RankTotals[RankOrderAll.front()].TotTime;
    for (RankTotal& t : RankTotals) t.ToFirst = lead - t.TotTime;
}
