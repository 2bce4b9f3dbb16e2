#pragma once
// The overview of a whole show on the "Entry Detail" tab: every first-go event with its entries,
// then each of its gos with theirs, as groups that open and close with their plus or minus picture.
// It reads the database and loads event objects of its own; the screen's loaded event plays no part.
#include "platform/grid/SpreadSheet.h"

#include <QPixmap>
#include <functional>

namespace ShowOverviewTree {

enum Col {
    ColEventPicture = 1, ColEventName = 2, ColGoPicture = 3, ColGoName = 4, ColDraw = 5, ColTeam = 6, ColEntryId = 7,
    ColStatus = 8, ColTime = 9, ColPen = 10, ColEntered = 11, ColWorkstation = 12, ColUser = 13, ColContestant = 14,
    // Beside its entry id column a group row keeps its state: "1" collapsed, "0" open.
    ColState = ColEntryId
};
constexpr int kDesignedCols = 16;

// The designed headers and widths.
void Setup(Grid::SpreadSheet& sheet);

// Rebuilds the overview of the show with every group collapsed. progress receives each caption the
// moment it changes (empty once the overview is built).
void Refresh(Grid::SpreadSheet& sheet, qint64 raceId, const std::function<void(const QString&)>& progress = {});

// A click on a group's picture cell opens or closes that group; any other click changes nothing.
void Toggle(Grid::SpreadSheet& sheet, int col, int row);
// Every group with entries changes state, whichever state it is in.
void ToggleAll(Grid::SpreadSheet& sheet);

// The group pictures, compiled into the program.
QPixmap Plus();
QPixmap Minus();

} // namespace ShowOverviewTree
