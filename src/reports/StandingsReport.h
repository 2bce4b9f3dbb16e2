#pragma once
// The standings report on the report layer: title, sub-title, the chosen columns in their order
// with their captions, the rule, the class groups, "Printed on: " and the maker's footer; fed row by
// row from the standings data set.
#include "platform/Recordset.h"
#include "platform/report/Report.h"
#include "reports/Standings.h"

#include <memory>

namespace StandingsReport {

// One optional column of the detail line, in the order they stand.
struct Column {
    bool Standings::Flags::*flag;
    const char* caption;
    int captionWidth;
    const char* field;
    int fieldWidth;
    Report::Align align;
    const char* format;
    int step; // to the next column's left edge
};
const std::vector<Column>& Columns();

constexpr int PrintWidth = 12960;

// The report over the data set (which it reads from its current record); title "Standings on "
// and today's short date.
std::shared_ptr<Report::BandedReport> Make(std::shared_ptr<Recordset> rows, const Standings::Flags& flags,
                                           const QString& subTitle);

} // namespace StandingsReport
