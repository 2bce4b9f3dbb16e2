#pragma once
// The run grid taken out of the program: the sheet on view as a workbook in the output folder, and
// its print through the grid's own print.
#include "platform/ActionResult.h"
#include "platform/grid/SpreadPrint.h"

#include <QString>

namespace Grid {
class SpreadSheet;
}

namespace RunGridExport {

inline const QString kWorkbook = QStringLiteral("Results.xlsx");
inline const QString kWorksheet = QStringLiteral("Results");
inline const QString kLog = QStringLiteral("Results.log");

// The sheet's shown columns into folder/Results.xlsx (worksheet "Results"): the column headers in
// row 1, then every shown row; numbers stay numbers, a merged value stands in its top-left cell.
// Both files are replaced; the log holds one line: time, file, sheet, size and "OK" or the error.
ActionResult Write(const Grid::SpreadSheet& sheet, const QString& folder);

// "Results List": "Entry List" centred and the page number at the right of each page's header.
Grid::PrintSettings PrintSettings();
// Prints the sheet on the program's printer (a PDF in folder when there is none); the pages printed.
int Print(const Grid::SpreadSheet& sheet, const QString& folder);

} // namespace RunGridExport
