#pragma once
// A control's focus changes as handlers: "lost" when the focus moves to another control of the
// program, not when the window loses it or a drop-down list opens.
#include <functional>

class QWidget;

namespace FocusEvents {
void OnLost(QWidget* widget, std::function<void()> handler);
void OnGained(QWidget* widget, std::function<void()> handler);
} // namespace FocusEvents
