#pragma once
// The payoff worksheet: an event's purse from its entries, entry fee, payback, fee per team and
// added money, split into a pot per go, a finals pot and an average pot, and the money of places
// 1 to 10 in each. All arithmetic is the sheet's own formulas; the inputs are kept per event.
#include "platform/ActionResult.h"

namespace Grid {
class SpreadSheet;
}

namespace PayoffSheet {

// Nine columns and 21 rows: labels, input and formula cells with their formats and colours.
void Setup(Grid::SpreadSheet& fpSpread1);
// Every saved input set to 0, then the event's saved inputs; B1 and B3 stay as they are. Writes nothing.
void Load(Grid::SpreadSheet& fpSpread1, qint64 showId, int eventId);
// Every input of the sheet stored for the event, in one transaction; its rows made at the first save.
ActionResult Save(const Grid::SpreadSheet& fpSpread1, qint64 showId, int eventId);

} // namespace PayoffSheet
