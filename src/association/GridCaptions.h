#pragma once
// The heading row of the association page's grids. Widths are left to the page, which fits them
// to headings and values.
#include <QStringList>

namespace Grid {
class SpreadSheet;
}

namespace AssocGrid {
// As many columns as captions, each captioned in the heading row; the data rows stay.
void SetCaptions(Grid::SpreadSheet& sheet, const QStringList& captions);
} // namespace AssocGrid
