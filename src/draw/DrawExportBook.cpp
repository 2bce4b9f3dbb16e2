// The draw sheet's cells into "Draw.xlsx", opened with the desktop's program.
#include "draw/DrawExport.h"

#include "platform/Desktop.h"
#include "platform/XlsxBook.h"

#include <QDir>

namespace DrawExport {

ActionResult WriteBook(const Sheet& sheet, const QString& folder)
{
    // An empty folder means the current directory.
    XlsxBook book(QDir(folder.isEmpty() ? QStringLiteral(".") : folder).filePath(BookFile));
    for (int col = 1; col <= sheet.captions.size(); ++col) book.SetText(1, col, sheet.captions[col - 1]);
    // Row 1 holds the captions, so the first data row lands on row 2.
    int row = 2;
    for (const std::vector<Cell>& cells : sheet.rows) {
        int col = 1;
        for (const Cell& cell : cells) {
            // The number wins when a cell has one; an empty cell is written as empty text.
            if (cell.number) book.SetNumber(row, col, *cell.number);
            else book.SetText(row, col, cell.text);
            ++col;
        }
        ++row;
    }
    // The book is closed first, and a failed close returns its reason without opening anything.
    if (const ActionResult closed = book.Close(); !closed) return closed;
    Desktop::OpenWorkbook(book.Path());
    return ActionResult::Done();
}

} // namespace DrawExport
