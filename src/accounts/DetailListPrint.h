#pragma once
// How the accounting page's detail lists print through the grid's own print: titled header with
// the page number, a job named after the list, wide top and bottom margins, column headers only.
#include "core/Module1.h"
#include "platform/grid/SpreadPrint.h"

#include <span>

inline Grid::PrintSettings DetailListPrint(const QString& title)
{
    Grid::PrintSettings s;
    s.jobName = title;
    s.header = QStringLiteral("/c") + title + QStringLiteral("/rPage #/p/n");
    s.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    s.marginTop = s.marginBottom = 1440;
    s.marginLeft = s.marginRight = 720;
    s.colHeaders = true;
    s.rowHeaders = s.gridLines = s.border = s.shadows = false;
    s.color = true;
    s.range = Grid::PrintRange::All;
    s.useDataMax = true;
    return s;
}

// On paper each column takes the larger of its least width (leastWidths[0] is column 1) and its widest text;
// then the grid's own print into the output folder. The pages printed, 0 when nothing printed.
inline int PrintDetailList(Grid::SpreadSheet& sheet, std::span<const double> leastWidths, const Grid::PrintSettings& settings)
{
    for (int col = 1; col <= int(leastWidths.size()); ++col)
        sheet.SetColWidth(col, std::max(leastWidths[size_t(col - 1)], sheet.MaxTextColWidth(col)));
    return Grid::PrintSheet(sheet, settings, Module1::OutputPath, settings.jobName);
}
