#pragma once
// This computer's output folder: where none is stored, and how the status bar names it.
#include <QString>

namespace OutputFolder {
// The output folder when none is stored: the program's folder is not writable once installed,
// so a folder of the user's own (made when missing).
QString DefaultOutputPath();
// Panel 2 of the status bar names Module1::OutputPath.
void ShowInStatusBar();
} // namespace OutputFolder
