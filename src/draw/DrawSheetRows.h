#pragma once
// The cells the "All", "Rotations" and "Perfs" sheets of the draw grid share for a contestant row,
// from "Contestant" to "Handicap" in the same order on each sheet.
#include <QString>

class clsContestant;
class clsEntry;
class EntrySheetLookups;
namespace Grid {
class SpreadSheet;
}

namespace DrawSheetRows {

// The entry's values that every row of its block shows, made once for the block.
struct EntryTexts {
    explicit EntryTexts(const clsEntry& e);
    QString pen, penalty, timer, final, teamRating, handicap;
};

// Writes the texts of one contestant row, its "Contestant" column at contestantCol; tags stay
// with the caller, as the sheets tag these cells differently.
void FillContestantCells(Grid::SpreadSheet& sheet, int contestantCol, int row, const clsEntry& e, const clsContestant& c,
                         const EntryTexts& texts, EntrySheetLookups& names);

} // namespace DrawSheetRows
