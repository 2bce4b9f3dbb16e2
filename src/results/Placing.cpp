#include "results/Placing.h"

#include <QtMath>
#include <algorithm>

namespace Placing {

namespace {
qint64 Thousandths(double value) { return qRound64(value * 1000.0); }
} // namespace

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

std::vector<int> PlaceRuns(std::vector<ResultEntry>& results, bool pen)
{
    std::vector<int> placed;
    int next = 1;
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        ResultEntry& e = results[i];
        if (GroupOf(e, false) != Group::Placed) continue;
        const ResultEntry* last = placed.empty() ? nullptr : &results[placed.back()];
        const bool tie = last && last->FinalTime == e.FinalTime && (!pen || last->NoPenned == e.NoPenned);
        e.Place = tie ? last->Place : next;
        ++next;
        placed.push_back(i);
    }
    return placed;
}

std::vector<DivisionLine> PlaceDivisions(ResultsState& state)
{
    auto& results = state.m_Results;
    const int divisions = std::clamp(state.m_iDivisions, 0, 12);
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(results.size()); ++i)
        if (GroupOf(results[i], true) == Group::Placed) candidates.push_back(i);
    state.m_bNeedFastest = false;
    if (candidates.empty()) return {};

    qint64 fastest = Thousandths(results[candidates.front()].FinalTime);
    for (int i : candidates) fastest = std::min(fastest, Thousandths(results[i].FinalTime));

    std::vector<DivisionLine> lines;
    std::array<int, 13> nextPlace;
    nextPlace.fill(1);
    std::array<bool, 13> headed{};
    for (int i : candidates) {
        const qint64 behind = Thousandths(results[i].FinalTime) - fastest;
        int band = -1;
        for (int j = 0; j < divisions; ++j)
            if (Thousandths(state.m_Splits[j]) <= behind && behind < Thousandths(state.m_Splits[j + 1])) {
                band = j;
                break;
            }
        if (band < 0) continue;
        const int d = band + 1;
        results[i].Division = d;
        results[i].Place = nextPlace[band]++;
        if (!headed[d]) {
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
