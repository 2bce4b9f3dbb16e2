#pragma once
// What the user sees is what the mouse reaches: the named controls of a shown page that another
// widget covers at their centre, and the grid columns whose header or values are cut off.
#include <QString>
#include <QStringList>

class QWidget;
namespace Grid {
class Spread;
}

namespace OnView {
// Each named, visible control of page (objectName set, not Qt's own) whose centre, when it is on
// view, belongs to another widget: "name (covered by other)". Empty when every control is reachable.
QStringList CoveredControls(QWidget* page);
// The shown columns of the grid's active sheet whose header text or a cell text of its first
// maxRows rows does not fit the column's width: "sheet: column n header 'Draw #'".
QStringList CutColumns(Grid::Spread& grid, int maxRows = 200);
// A user's left click on a cell (1-based) of the grid's active sheet, where the view draws it:
// the view first takes the sheet's rows and scrolls the cell into sight.
void ClickCell(Grid::Spread& grid, int col, int row);
} // namespace OnView
