#pragma once
// The window side of the shared entry panel: the four pickers that float over the line grid, how
// Tab, Enter and the focus leaving one of them are read, and where the open one stands.
#include "sheets/EntryLines.h"

#include <array>
#include <functional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QObject;
class QWidget;
namespace Grid {
class Spread;
}

namespace EntryPanelPickers {

// Tab, Enter or Return with no modifier but the keypad's.
bool IsTabKey(const QKeyEvent& key);

// A key on the picker's open list (watched) takes the highlighted item first, as a choice of it.
void TakeHighlighted(QComboBox* box, QObject* watched);

// An event on a picker, its line edit or its list: Tab or Enter leaves it moving on (on the open
// list, after taking the highlighted item) and is consumed; the focus going elsewhere leaves it,
// moving on only when tabFocusMovesOn and the focus went by Tab. The list dropping open, a window
// of our own, or the window placing the pickers is no leaving.
bool PickerEvent(QComboBox* box, QObject* watched, QEvent* event, bool placing, bool tabFocusMovesOn,
                 const std::function<void(bool tabDown)>& leave);

// The pickers in the order of the stops: Contestant, Stock, Position, Team.
using Pickers = std::array<QComboBox*, 4>;
struct Placement {
    bool scrollToCell = false;    // the grid scrolls the cell into view first
    bool inset = false;           // the editor's inset (20 twips) is kept
    bool keepPopupInside = false; // the list stays inside the window and the screen
};
// The editor's open picker over its cell with the focus and its list open, the others hidden; at
// "Add &Entry" the focus on that button.
void Place(const LineEditor& editor, const Pickers& pickers, Grid::Spread& grid, QWidget* addButton, Placement placement);

} // namespace EntryPanelPickers
