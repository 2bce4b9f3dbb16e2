#include "platform/grid/GridKeys.h"

#include <QKeyEvent>

namespace Grid {

int LeaveKey(const QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::ControlModifier) || (key.modifiers() & Qt::AltModifier)) return 0;
    // Shift+Tab comes as Backtab from the window system, as Tab with Shift from some input methods.
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier))) return -1;
    return key.key() == Qt::Key_Tab ? 1 : 0;
}

} // namespace Grid
