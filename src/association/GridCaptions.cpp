/*
 * Sizes a grid to its captions and writes them into row 0, the heading row.
 */
#include "association/GridCaptions.h"

#include "platform/grid/SpreadSheet.h"

namespace AssocGrid {

void SetCaptions(Grid::SpreadSheet& sheet, const QStringList& captions)
{
    sheet.SetMaxCols(int(captions.size()));
    for (int c = 1; c <= captions.size(); ++c)
        sheet.SetText(c, 0, captions[c - 1]);
}

} // namespace AssocGrid
