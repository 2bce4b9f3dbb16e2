#pragma once
// What a printed sheet needs so that paper reads as the screen does: the width each column prints at
// (every text it prints whole, and never narrower than the view shows it) and the rows a page may
// not break between. Sizes in twips.
#include <QFont>
#include <vector>

namespace Grid {

class SpreadSheet;

constexpr double kPrintPad = 40.0; // text inset at each side of a printed cell

// The cell font at a size in points, for a painter whose unit is the twip.
QFont TwipsFont(QFont font, double points);

// Widths by column number (index 0 the row headers), for the printed columns over the printed rows;
// the header row's texts count when it prints. Columns not printed keep their set width.
std::vector<double> PrintedColTwips(const SpreadSheet& sheet, const std::vector<int>& cols, const std::vector<int>& rows,
                                    bool headerRow, bool rowHeaders);

// Whether a page may end above row: never inside a cell spread over several rows, nor inside a
// block of keepRows rows counted from row 1 (keepRows 0: no blocks). Index = row number.
std::vector<char> PageMayBreakAbove(const SpreadSheet& sheet, int keepRows);

} // namespace Grid
