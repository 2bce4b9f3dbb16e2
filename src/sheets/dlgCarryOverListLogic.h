#pragma once
// The read-only list of the events an entry was carried into, without its widgets.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace Grid {
class SpreadSheet;
}

struct CarryOverListItem {
    QString eventName;
    QString entryNumber; // the copy's DisplayOrder in its event
    bool operator==(const CarryOverListItem&) const = default;
};

namespace dlgCarryOverListLogic {

enum Col { ColEvent = 1, ColEntry };

// The copies of the show's entry (eventId, eventDrawId): the entries whose CarryOverEvent and
// CarryOver name it, by event, then entry number.
std::vector<CarryOverListItem> CopiesOf(qint64 raceId, int eventId, int eventDrawId);
// The grid holds exactly the items, one row each.
void Fill(Grid::SpreadSheet& fpSpread1, const std::vector<CarryOverListItem>& items);

} // namespace dlgCarryOverListLogic
