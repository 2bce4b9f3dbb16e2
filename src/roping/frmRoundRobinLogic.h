#pragma once
// "Round Robin" without its widgets: the rotations of the event written into the two sheets.
#include <QtGlobal>

namespace Grid {
class SpreadSheet;
}
struct RRTable;

namespace frmRoundRobinLogic {

// Lays out the sheets as the window opens them.
void Design(Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit);
// Calc Round Robin: both sheets filled from the table, or emptied with a message when the event
// has fewer headers than heelers (or none of either).
void cmdCalc_Click(qint64 showId, int eventId, Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit);
void Fill(const RRTable& table, Grid::SpreadSheet& pairs, Grid::SpreadSheet& audit);

} // namespace frmRoundRobinLogic
