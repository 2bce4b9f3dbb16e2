#pragma once
// How the accounting page's detail lists print through the grid's own print: titled header with
// the page number, a job named after the list, wide top and bottom margins, column headers only.
#include "platform/grid/SpreadPrint.h"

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
