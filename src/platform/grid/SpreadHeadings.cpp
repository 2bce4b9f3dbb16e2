/*
 * Gives a sheet one column per string and writes the strings into row 0, starting at column 1.
 */
#include "platform/grid/SpreadHeadings.h"

#include "platform/grid/SpreadSheet.h"

#include <algorithm>

namespace Grid {

void SetHeadings(SpreadSheet& sheet, const QStringList& headings)
{
    sheet.SetMaxCols(static_cast<int>(headings.size()));
    sheet.SetMaxRows(0);
    int col = 1;
    for (const QString& text : headings) {
        sheet.SetText(col, 0, text);
        // A heading of 10 characters asks for 13, unless the default width is larger.
        sheet.SetColWidth(col++, std::max(SpreadSheet::DefaultColWidth(), text.size() + 3.0));
    }
}

void SetCaptions(SpreadSheet& sheet, const QStringList& captions)
{
    sheet.SetMaxCols(static_cast<int>(captions.size()));
    for (int c = 1; c <= captions.size(); ++c) sheet.SetText(c, 0, captions[c - 1]);
}

} // namespace Grid
