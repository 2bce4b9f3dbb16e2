#pragma once
// A window on view and active, so key presses and focus moves go where a user's would. The offscreen
// platform and a bare X server without a window manager activate no window of their own accord: the
// window asks for the focus itself once it is on view.
class QWidget;

namespace ActiveWindow {
// Shows the top-level window and waits until it is exposed and active; false when it did not get there.
bool Show(QWidget& window);
} // namespace ActiveWindow
