#pragma once
// A column's set width is its least width: on view it widens to its header text and to its widest
// text, up to a limit, and the grid scrolls. Printing keeps the set widths.
class QTableView;

namespace Grid {

class SpreadSheet;

constexpr double kFitLimitChars = 60; // in character units of the grid font

// The width in pixels the view gives the column; 0 for a hidden one.
int ShownColWidth(const SpreadSheet& sheet, int col, const QTableView& view);

} // namespace Grid
