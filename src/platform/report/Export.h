#pragma once
// A laid-out document out of the program: one HTML file or one workbook in a folder, under a prefix.
// The caller's progress hears of each page as it is written ("page of pages"), the last one only once
// the file is in place. Without a document, or into a folder that is missing or cannot be written,
// the result gives the reason, no file is written and no page is reported.
#include "platform/ActionResult.h"
#include "platform/report/Page.h"

#include <functional>

namespace Report {

using Progress = std::function<void(int page, int pages)>;

// "<prefix>.html": the pages in order, each a block of absolutely placed texts, rules, fills and
// pictures; texts escaped as data.
ActionResult ExportHtml(const Document* document, const QString& folder, const QString& prefix, const Progress& progress = {});

// "<prefix>.xlsx", one sheet: the first page's header once, then a row for each line of a group header
// or detail band; page footers and later headers are left out. A detail text goes into the column of
// its left edge (the distinct edges in order), a caption or heading that lies over one field alone
// into that field's column, any other text into its own edge's; a number stays a number cell in its
// box's format.
ActionResult ExportXlsx(const Document* document, const QString& folder, const QString& prefix, const Progress& progress = {});

} // namespace Report
