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
} // namespace OnView
