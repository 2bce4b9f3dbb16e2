#pragma once
// The catalogue's "Points by Member" (rptAllPoints) and "Earnings by Member" (rptAllEarnings): the
// stored layout with its query, one line per member of the show with the sum of the column.
#include "platform/ActionResult.h"
#include "platform/report/Report.h"

#include <memory>

namespace MemberTotalsReport {

enum class Kind { Points, Earnings };

// The layout's public variables: the venue (under the title) and the show's name (after it).
struct Names {
    QString sArenaName, sRaceName;
};

struct Made {
    ActionResult status;
    std::shared_ptr<Report::BandedReport> report; // run; null when the rows could not be read
};

// Reads the show's rows and runs the report; "Printed" date and time on every page's footer.
Made Make(Kind kind, qint64 raceId, const Names& names);

} // namespace MemberTotalsReport
