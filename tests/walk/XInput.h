#pragma once
// Real X input for the walk: xdotool moves the pointer, clicks and types through the X server, and
// the application reads the events as it would a user's. Positions come from the widgets themselves.
#include <QPoint>
#include <QString>
#include <functional>

class QAbstractItemView;
class QComboBox;
class QTabWidget;
class QTreeWidget;
class QWidget;
namespace Grid {
class Spread;
}

namespace XInput {
// Lets the application take what the server sent, for ms milliseconds.
void Settle(int ms = 200);
// Waits (up to ms) until done() holds, taking events meanwhile. Long enough for a loaded machine
// running other tests beside the walk: it returns as soon as done() holds.
bool WaitFor(const std::function<bool()>& done, int ms = 15000);
void Click(QWidget* widget, QPoint at);
void Click(QWidget* widget); // at its centre
void DoubleClick(QWidget* widget, QPoint at);
void ClickCell(Grid::Spread& grid, int col, int row, bool twice = false);
// Types into a grid cell as a user does: a double click opens its editor, Return ends it.
void TypeInCell(Grid::Spread& grid, int col, int row, const QString& text);
void ClickTab(QTabWidget& tabs, const QString& caption);
// A click on the first item of the tree whose text starts with the text; false when there is none.
bool ClickItem(QTreeWidget& tree, const QString& text);
// A click on the row of a shown pop-up list (the list of combo box).
bool ClickListRow(QComboBox& box, int row);
// Keys by xdotool's names: "Escape", "Tab", "ctrl+a", "Return".
void Key(const QString& keys);
void Type(const QString& text);
// Clicks into a box, selects what it holds and types the text over it, then the key (Tab, Return).
void Retype(QWidget* box, const QString& text, const QString& end = QStringLiteral("Tab"));
} // namespace XInput
