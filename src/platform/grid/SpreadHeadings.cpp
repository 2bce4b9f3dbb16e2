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
        sheet.SetColWidth(col++, std::max(SpreadSheet::DefaultColWidth(), text.size() + 3.0));
    }
}

} // namespace Grid
