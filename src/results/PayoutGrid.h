#pragma once
// The points and payouts grid beside the results page: one block of rows per entry the page shows,
// in page order, with caption rows between the groups. Apply, the cell edits and the payout export
// find entries and members through the cells' tags written here.
#include "results/ResultsState.h"

namespace Grid {
class SpreadSheet;
}

namespace PayoutGrid {

// Tags that tell the rows apart.
constexpr int EntryRowTag = 1;      // column 2 of every row of an entry, column 3 of its first row
constexpr int ContestantTag = 3;    // column 3 of a further contestant's row
constexpr int CaptionTag = 2;       // column 1 of a caption row

// Twelve columns with their captions, kinds and widths; no rows.
void Setup(Grid::SpreadSheet& fpPp);
void Empty(Grid::SpreadSheet& fpPp);
// A group or division caption across the twelve columns.
void AddCaptionRow(Grid::SpreadSheet& fpPp, const QString& caption);
// The block of entry index: its first row and one row per further contestant, with the money and
// points of the node's scope (event and go, rotation, perf).
void AddPayoutRows(Grid::SpreadSheet& fpPp, const ResultsState& state, int index);

} // namespace PayoutGrid
