#pragma once
// The fee report page: one column group per ticked fee that a member of the show was charged, one
// line per member with the quantity and amount of each fee and the member's total, the fee totals
// and the grand total. Charges are placed by fee id, so two fees of one description both count.
#include "platform/ActionResult.h"

#include <QString>
#include <vector>

namespace Grid {
class SpreadSheet;
}

namespace FeeReport {

inline const QString Title = QStringLiteral("Fee Report");

// The show's fees as unticked check boxes captioned with the description, the fee id as tag.
// False with the reason when they could not be read (the list is then empty).
ActionResult ListFees(qint64 raceId, Grid::SpreadSheet& fpFees);
// The fee ids of the ticked rows, in row order.
std::vector<qint64> TickedFees(const Grid::SpreadSheet& fpFees);

struct Written {
    ActionResult status;
    QString path; // the page file, when written
};
// Writes "<Title> M-D-YYYY.htm" into the folder. Writes nothing, and says why, with no fee ticked,
// none of them charged, or a read that failed.
Written Write(qint64 raceId, const std::vector<qint64>& feeIds, const QString& folder);

} // namespace FeeReport
