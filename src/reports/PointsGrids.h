#pragma once
// The grids of the "Team" and "Individual" tabs: points by team with each team's members by event,
// and members ranked by their valid runs and total time with their runs below. Each fills its
// sheet from two reads, whatever the number of teams or members.
#include "platform/ActionResult.h"
#include "platform/grid/SpreadPrint.h"

namespace Grid {
class SpreadSheet;
}

namespace PointsGrids {

constexpr int TeamCols = 3;  // "Event", "Name", "Points"
constexpr int IndivCols = 6; // "Event", "Name", "Time/Score", "Draw #", "Team #", "Status"

// The designed captions and column count; the rows emptied.
void SetUpTeams(Grid::SpreadSheet& fpSpread2);
void SetUpIndividuals(Grid::SpreadSheet& fpSpread3);

// Empties the sheet and fills it; a read that fails leaves it empty and says why.
ActionResult FillTeams(qint64 raceId, Grid::SpreadSheet& fpSpread2);
ActionResult FillIndividuals(qint64 raceId, bool byName, Grid::SpreadSheet& fpSpread3);

// The print of either grid: its title centred and "Page #" with the number at the right.
Grid::PrintSettings PrintOf(const QString& title);
inline const QString TeamTitle = QStringLiteral("Points by Team");
inline const QString IndivTitle = QStringLiteral("Points by Indiv");

} // namespace PointsGrids
