#pragma once
// A grid of the screens as it starts: its columns with their headings.
#include <QStringList>

namespace Grid {
class SpreadSheet;
// No data rows; column widths fit the headings.
void SetHeadings(SpreadSheet& sheet, const QStringList& headings);
// As many columns as captions, each captioned in the heading row; the rows and widths stay, the
// view widening a column to its caption.
void SetCaptions(SpreadSheet& sheet, const QStringList& captions);
} // namespace Grid
