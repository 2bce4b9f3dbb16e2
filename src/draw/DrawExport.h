#pragma once
// The draw sheet as a workbook: first the cells (a plain grid of texts and numbers, the captions in
// row 1, a row per contestant of the data set after it), then "Draw.xlsx" written from them.
#include "platform/ActionResult.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace DrawExport {

inline const QString BookFile = QStringLiteral("Draw.xlsx");

// One cell: a number, a text, or nothing (empty text, no number).
struct Cell {
    QString text;
    std::optional<double> number;
    bool operator==(const Cell&) const = default;
};

struct Sheet {
    QStringList captions;              // row 1, left to right
    std::vector<std::vector<Cell>> rows; // rows 2 on, a cell for each caption
    // The column of a caption, from 1; 0 when the export leaves it out.
    int Column(const QString& caption) const { return static_cast<int>(captions.indexOf(caption)) + 1; }
    // A cell of a data row (row 2 the first); empty outside the sheet.
    Cell At(int row, int col) const;
};

// The cells of the draw sheet rows (DrawSheet::Build's data set, in its order) for the items in
// Selected (matched exactly, their order aside), the event's format as stored, and the previous-go
// totals, read only when "Prev Times/Scores" is selected; a team without a totals row gets empty cells.
Sheet Cells(const Recordset& rows, const QStringList& selected, const QString& eventFormat, const Recordset* totals);

// Writes the sheet as BookFile in the folder, replacing one there, and opens it with the desktop's
// program; says why when the book cannot be written or opened.
ActionResult WriteBook(const Sheet& sheet, const QString& folder);

} // namespace DrawExport
