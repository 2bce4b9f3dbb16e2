#pragma once
// The colours the run grid paints with beyond those of the shared event sheets.
#include "platform/grid/SpreadTypes.h"

namespace RunSheetColours {
// An entry that has run: the button face of the desktop.
inline constexpr Grid::Bgr kRan = Grid::RGB(240, 240, 240);
// The rake or herd change line's text.
inline constexpr Grid::Bgr kRake = Grid::RGB(0, 0, 255);
} // namespace RunSheetColours
