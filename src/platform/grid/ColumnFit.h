#pragma once
// A column's set width is its least width: on view it widens to its header text and to its widest
// text, up to a limit, and the grid scrolls. Printing widens it too, without the limit (PrintFit.h).
#include <vector>

class QStyle;
class QTableView;
class QWidget;

namespace Grid {

class SpreadSheet;

constexpr double kFitLimitChars = 60; // in character units of the grid font

// The width in pixels the view gives each column, by column number (0 for a hidden one and for the
// row headers' place).
std::vector<int> ShownColWidths(const SpreadSheet& sheet, const QTableView& view);
// What the column's widest text and its header (when the header row shows) take in a view of that
// style, with the room the style leaves around them; no limit, no set width. 0 without texts.
double FittedColPixels(const SpreadSheet& sheet, int col, const QStyle& style, const QWidget* view = nullptr);

} // namespace Grid
