/*
 * Sorts result records into groups and numbers the placed ones, either across the whole run or
 * within divisions. Both passes ask GroupOf who takes part and walk the array in its given order
 * without sorting it. Records left out keep the place and division they had.
 */
#include "results/Placing.h"

#include "model/Places.h"

#include <algorithm>

namespace Placing {

Group GroupOf(const ResultEntry& e, bool divisionPage)
{
    if (e.Futurity) return Group::None;
    const QString status = e.TimeStatus.toUpper();
    if (status.isEmpty()) return Group::None;
    if (status != QLatin1String("OK")) return Group::Disqualified;
    if (e.FinalTime == 0) return Group::NoTime;
    if (divisionPage && e.FinalTime < 0) return Group::None;
    return Group::Placed;
}

// Without pen the second half of the pair is 0 for everyone, so time alone decides a tie.
std::vector<int> PlaceRuns(std::vector<ResultEntry>& results, bool pen)
{
    std::vector<int> placed;
    Places::Competition<std::pair<double, int>> places;
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        ResultEntry& e = results[i];
        if (GroupOf(e, false) != Group::Placed) continue;
        e.Place = places.Next({e.FinalTime, pen ? e.NoPenned : 0});
        placed.push_back(i);
    }
    return placed;
}

std::vector<DivisionLine> PlaceDivisions(ResultsState& state)
{
    auto& results = state.m_Results;
    // At most 12 divisions, so the 13-element arrays below can be indexed by division number.
    const int divisions = std::clamp(state.m_iDivisions, 0, 12);
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(results.size()); ++i)
        if (GroupOf(results[i], true) == Group::Placed) candidates.push_back(i);
    state.m_bNeedFastest = false;
    if (candidates.empty()) return {};

    // The array need not start with the fastest time, so all candidates are searched.
    double fastest = results[candidates.front()].FinalTime;
    for (int i : candidates) fastest = std::min(fastest, results[i].FinalTime);
    const auto split = [&state](int k) { return state.m_Splits[static_cast<size_t>(k)]; };

    std::vector<DivisionLine> lines;
    std::array<int, 13> nextPlace;
    nextPlace.fill(1);
    std::array<bool, 13> headed{};
    for (int i : candidates) {
        const int band = Places::DivisionBand(Places::Behind(results[i].FinalTime, fastest), divisions, split);
        if (band < 0) continue;
        const int d = band + 1;
        results[i].Division = d;
        // nextPlace is indexed by band, headed by division number, which is one higher.
        results[i].Place = nextPlace[band]++;
        if (!headed[d]) {
            // If division 1 is headed and the next record falls in division 4, headers 2, 3 and 4
            // are added before it.
            for (int k = 2; k < d; ++k)
                if (!headed[k]) {
                    headed[k] = true;
                    lines.push_back({k, -1});
                }
            headed[d] = true;
            lines.push_back({d, -1});
        }
        lines.push_back({d, i});
    }
    return lines;
}

} // namespace Placing
