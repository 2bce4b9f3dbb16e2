/*
 * Turns the line editor's state into what the user sees, one picker open over its cell and the
 * rest hidden, and turns keys and lost focus on a picker into one leave callback. PickerEvent
 * settles the highlighted list item first and only then calls leave, so the caller's move to the
 * next stop starts from a finished choice. No state is kept here: the editor, the boxes and the
 * placing flag all come from the caller.
 */
#include "sheets/EntryPanelPickers.h"

#include "platform/grid/Spread.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

namespace {

// 20 twips at 15 twips a pixel.
constexpr int kPickerInset = 1;

// The popup of a picker that floats over a line: inside the main window and the screen, above its
// cell when there is no room below.
void KeepPopupInside(QComboBox* box)
{
    QWidget* popup = box->view()->window();
    if (!popup || !popup->isVisible()) return;
    QRect bound = box->window()->frameGeometry();
    if (const QScreen* screen = box->screen()) bound &= screen->availableGeometry();
    QRect g = popup->geometry();
    // The size is cut to the bound before any edge is moved, so pulling the right edge in cannot
    // push the left edge out.
    g.setWidth(std::min(g.width(), bound.width()));
    g.setHeight(std::min(g.height(), bound.height()));
    if (g.right() > bound.right()) g.moveRight(bound.right());
    if (g.left() < bound.left()) g.moveLeft(bound.left());
    // Flipped up, the list ends one pixel above the box: with the box's top at 700, the bound's
    // bottom at 720 and a list 100 high, the bottom becomes 699 and the top 600.
    if (g.bottom() > bound.bottom()) g.moveBottom(std::min(bound.bottom(), box->mapToGlobal(QPoint(0, 0)).y() - 1));
    if (g.top() < bound.top()) g.moveTop(bound.top());
    if (g != popup->geometry()) popup->setGeometry(g);
}

} // namespace

namespace EntryPanelPickers {

bool IsTabKey(const QKeyEvent& key)
{
    // Enter on the number pad carries the keypad modifier, so that one is masked out before the
    // test.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

void TakeHighlighted(QComboBox* box, QObject* watched)
{
    if (watched != box->view()) return;
    // The row is read before the popup closes. An unchanged or missing row reports no choice.
    const int row = box->view()->currentIndex().row();
    box->hidePopup();
    if (row >= 0 && row != box->currentIndex()) {
        box->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, so it is emitted by hand for handlers that wait
        // for a user's choice.
        emit box->activated(row);
    }
}

bool PickerEvent(QComboBox* box, QObject* watched, QEvent* event, bool placing, bool tabFocusMovesOn,
                 const std::function<void(bool tabDown)>& leave)
{
    if (event->type() == QEvent::FocusOut && watched == box) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!placing && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leave(tabFocusMovesOn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !IsTabKey(*static_cast<QKeyEvent*>(event))) return false;
    TakeHighlighted(box, watched);
    leave(true);
    return true;
}

void Place(const LineEditor& editor, const Pickers& pickers, Grid::Spread& grid, QWidget* addButton, Placement placement)
{
    QComboBox* open = editor.open == LineStop::Name       ? pickers[0]
                      : editor.open == LineStop::Horse    ? pickers[1]
                      : editor.open == LineStop::Position ? pickers[2]
                      : editor.open == LineStop::Team     ? pickers[3]
                                                          : nullptr;
    // The others are hidden first: hiding a box that has the focus makes Qt pass the focus on, and
    // the open picker must be the last to receive it.
    for (QComboBox* box : pickers) {
        if (box == open) continue;
        box->hidePopup();
        box->hide();
    }
    if (open) {
        // Scrolling moves the cell, so it has to come before the rectangle is read.
        if (placement.scrollToCell) grid.ShowCell(editor.col, editor.row);
        QRect cell = grid.CellRect(editor.col, editor.row);
        cell.moveTopLeft(grid.mapTo(open->parentWidget(), cell.topLeft()));
        if (placement.inset && editor.inset) cell.translate(kPickerInset, kPickerInset);
        open->setGeometry(cell);
        open->show();
        open->raise();
        open->setFocus(Qt::OtherFocusReason);
        if (open->lineEdit()) open->lineEdit()->selectAll();
        open->showPopup();
        // Works only after showPopup, since a popup that is not visible is left alone.
        if (placement.keepPopupInside) KeepPopupInside(open);
    } else if (editor.open == LineStop::AddEntry) {
        addButton->setFocus(Qt::TabFocusReason);
    }
}

} // namespace EntryPanelPickers
