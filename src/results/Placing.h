#pragma once
// Which records a results page lists, in which group, and the places and divisions they take.
#include "results/ResultsState.h"

#include <vector>

namespace Placing {

enum class Group { None, Placed, NoTime, Disqualified };

// A futurity or an unrun entry is in no group. On a division page only times above 0 are placed.
Group GroupOf(const ResultEntry& e, bool divisionPage);

// Competition places of the placed records in array order: a record equal to the last placed one
// shares its place (pen: equal time and head penned), the next one skips (1, 2, 2, 4); the run
// page's PEN ranking is dense instead. Returns their indexes.
std::vector<int> PlaceRuns(std::vector<ResultEntry>& results, bool pen);

// One line of a division page: a division's header (index -1) or a placed record.
struct DivisionLine {
    int division = 0;
    int index = -1;
    bool operator==(const DivisionLine&) const = default;
};

// Places the division candidates by how far behind the fastest of them they lie, to the
// thousandth: band j holds splits[j] <= behind < splits[j + 1]. Places count in array order per
// division. A division's header comes before its first record, with any skipped division from 2 on
// before it. Clears needFastest.
std::vector<DivisionLine> PlaceDivisions(ResultsState& state);

} // namespace Placing
