#pragma once
// The texts of the main window's status bar panels; the window listens, tests read them.
#include <QString>
#include <functional>

namespace StatusPanels {
void Set(int panel, const QString& text); // panels 1 and 2
QString Text(int panel);
void SetListener(std::function<void(int, const QString&)> listener);
} // namespace StatusPanels
