#pragma once
// The keys with which the user leaves a grid: Ctrl+Tab for the next control, Ctrl+Shift+Tab for the
// one before. Tab and Shift+Tab walk the grid's cells.
class QKeyEvent;

namespace Grid {
// 1 for the next control, -1 for the one before, 0 for any other key.
int LeaveKey(const QKeyEvent& key);
} // namespace Grid
