#pragma once
// The member page's two Excel exports: files in a folder, then opened with the desktop's program.
#include "platform/ActionResult.h"
#include "platform/Choice.h"

#include <QString>
#include <vector>

namespace MemberExports {

inline const QString MembersFile = QStringLiteral("Members.xlsx");
inline const QString FeesFile = QStringLiteral("MemberFees.xlsx");

// One row per entry of the name list (data = member id), entry i (from 1) in row i + 2 under the
// headings of row 2: names, addresses, contact data, home membership number, region and rating.
ActionResult ExportMembers(const std::vector<ListItem>& nameList, const QString& folder);
// One row per member with contestant rows: names, the sums of earnings and entry fees.
ActionResult ExportFeesEarnings(const QString& folder);

} // namespace MemberExports
