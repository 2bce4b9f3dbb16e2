#pragma once
// A window on view and active, so key presses and focus moves go where a user's would. The offscreen
// platform and a bare X server without a window manager activate no window of their own accord: the
// window asks for the focus itself once it is on view.
#include <Qt>

class QWidget;

namespace ActiveWindow {
// Shows the top-level window and waits until it is exposed and active; false when it did not get there.
bool Show(QWidget& window);
// A user's key, pressed where the focus is, with what it queued done; the widget that has the focus
// afterwards (none when nothing had it). Suites that call it run once more on a real X server.
QWidget* PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
} // namespace ActiveWindow
