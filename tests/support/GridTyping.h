#pragma once
// A user's typing on a grid that takes none: which cells a typed character opened or changed.
#include <QStringList>

namespace Grid {
class Spread;
}

namespace GridTyping {
// The focus on a cell of the shown sheet; false when the grid did not take it.
bool FocusCell(Grid::Spread& grid, int col, int row);
// Types "x" on every shown cell of the row; "column:text" for each cell that opened an editor or changed.
QStringList TypedInto(Grid::Spread& grid, int row);
} // namespace GridTyping
