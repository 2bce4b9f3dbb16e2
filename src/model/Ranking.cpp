#include "model/Ranking.h"

#include "core/Module1.h"
#include "model/Codes.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "model/Places.h"
#include "platform/WriteTransaction.h"

#include <algorithm>
#include <optional>

namespace Ranking {
namespace {

bool IsValidRun(const clsEntry& e) { return e.RunStatus == RunStatus::ValidRun; }
bool IsOk(const clsEntry& e) { return e.TimeStatus.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0; }
bool SameOnNum(const clsEntry& a, const clsEntry& b) { return a.OnNum == b.OnNum; }

// Valid runs move ahead of entries without one (N/T, not run), each group keeping its order; the
// sorts then work on the valid runs only, so no result page lists an unrun entry between runs.
EntryList ValidRunsFirst(EntryList list)
{
    const auto mid = std::stable_partition(list.begin(), list.end(), [](const auto& e) { return IsValidRun(*e); });
    return list.first(static_cast<size_t>(mid - list.begin()));
}

// The exchange sorts swap neighbours only when they are alike under `same`, so an entry never passes
// one that differs: each block of alike neighbours ends up sorted by `before`, equal keys in order.
template <typename Same, typename Before> void SortWithin(EntryList runs, Same same, Before before)
{
    auto first = runs.begin();
    while (first != runs.end()) {
        auto last = first + 1;
        while (last != runs.end() && same(**(last - 1), **last)) ++last;
        std::stable_sort(first, last, [&](const auto& a, const auto& b) { return before(*a, *b); });
        first = last;
    }
}

void SortByOnNum(EntryList runs)
{
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a->OnNum > b->OnNum; });
}

void SortByScore(EntryList runs)
{
    SortWithin(runs, SameOnNum, [](const clsEntry& a, const clsEntry& b) { return a.FinalTime > b.FinalTime; });
}

// A rotation's PEN sorts compare across OnNum; the event's keep each OnNum group apart.
void SortByNoPenned(EntryList runs, bool sameOnNum)
{
    SortWithin(
        runs, [sameOnNum](const clsEntry& a, const clsEntry& b) { return !sameOnNum || a.OnNum == b.OnNum; },
        [](const clsEntry& a, const clsEntry& b) { return a.NoPenned > b.NoPenned; });
}

void SortByPenTime(EntryList runs, bool sameOnNum)
{
    SortWithin(
        runs,
        [sameOnNum](const clsEntry& a, const clsEntry& b) { return (!sameOnNum || a.OnNum == b.OnNum) && a.NoPenned == b.NoPenned; },
        [](const clsEntry& a, const clsEntry& b) { return a.FinalTime < b.FinalTime; });
}

void SortByTime(EntryList runs)
{
    SortWithin(runs, SameOnNum, [](const clsEntry& a, const clsEntry& b) { return a.FinalTime < b.FinalTime; });
}

// Every ranking starts from no number, so an entry that no longer qualifies loses its old place.
void ClearNumbers(EntryList list)
{
    for (const auto& e : list) e->Rank1 = e->Rank2 = 0;
}

// What the time and score numbering places: an "OK" result other than 0.
bool IsTimed(const clsEntry& e) { return IsOk(e) && e.FinalTime != 0.0; }

// Competition numbering (1, 1, 3) of the timed results in list order; a tie is with the previous
// numbered result, never with an unnumbered neighbour between them.
void CompetitionNumbers(EntryList list)
{
    Places::Competition<double> places;
    for (const auto& e : list)
        if (IsTimed(*e)) e->Rank1 = places.Next(e->FinalTime);
}

void RankByScore(EntryList list) { CompetitionNumbers(list); }
void RankByTime(EntryList list) { CompetitionNumbers(list); }

// Division by the time behind the fastest run, place within the division; equal times take
// consecutive places. Only runs the time numbering would number are placed (a vetted-out or N/T
// run takes neither a division nor the fastest time); a run behind every split gets no place.
void PlaceDivisions(EntryList list, int divisions, const std::vector<double>& splits)
{
    // Missing splits read 0.
    const auto split = [&](int k) { return k <= static_cast<int>(splits.size()) ? splits[static_cast<size_t>(k) - 1] : 0.0; };
    std::vector<int> place(static_cast<size_t>(std::max(divisions, 0)), 1);
    std::optional<double> fastest;
    for (const auto& p : list) {
        clsEntry& e = *p;
        if (!IsValidRun(e) || !IsOk(e) || !(e.FinalTime > 0.0)) continue;
        if (!fastest) fastest = e.FinalTime;
        const int band = Places::DivisionBand(Places::Behind(e.FinalTime, *fastest), divisions, split);
        if (band < 0) continue;
        e.Rank1 = band + 1;
        e.Rank2 = place[static_cast<size_t>(band)]++;
    }
}

} // namespace

void Rank(EntryList list, const QString& eventFormat, bool useOn, const std::vector<double>& splits, bool penSameOnNum)
{
    using Format = EventFormat::Scoring;
    const Format format = EventFormat::ScoringOf(eventFormat);
    if (format == Format::None) return; // the list keeps its order and its numbers
    ClearNumbers(list);
    const EntryList runs = ValidRunsFirst(list);
    if (useOn && format != Format::Divisions) SortByOnNum(runs);
    switch (format) {
    case Format::Score:
        SortByScore(runs);
        RankByScore(list);
        break;
    case Format::Time:
        SortByTime(runs);
        RankByTime(list);
        break;
    case Format::Pen:
        SortByNoPenned(runs, penSameOnNum);
        SortByPenTime(runs, penSameOnNum);
        ResPen(list);
        break;
    case Format::Divisions:
        SortByTime(runs);
        PlaceDivisions(list, EventFormat::DivisionsOf(eventFormat), splits);
        break;
    case Format::None:
        break;
    }
}

void ResPen(EntryList list)
{
    // Dense numbering of the valid "OK" runs; a tie is with the previous numbered run.
    ClearNumbers(list);
    Places::Dense<std::pair<double, int>> places;
    for (const auto& e : list)
        if (IsValidRun(*e) && IsOk(*e)) e->Rank1 = places.Next({e->FinalTime, e->NoPenned});
}

ActionResult SaveRanks(EntryList list)
{
    // In rank order each update of a large event lands on a page the cache has already dropped.
    std::vector<clsEntry*> byId;
    byId.reserve(list.size());
    for (const auto& e : list) byId.push_back(e.get());
    std::sort(byId.begin(), byId.end(), [](const clsEntry* a, const clsEntry* b) { return a->EventDrawId < b->EventDrawId; });
    std::vector<QVariantList> rows;
    rows.reserve(byId.size());
    for (const clsEntry* e : byId)
        if (e->EventDrawId >= 1) rows.push_back({e->ShowId, e->EventId, e->EventDrawId, e->Rank1, e->Rank2}); // a blank slot has no row
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    if (!ModelSql::UpdateEntries({QStringLiteral("Rank1"), QStringLiteral("Rank2")}, rows) || !tx.Commit())
        return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

} // namespace Ranking
