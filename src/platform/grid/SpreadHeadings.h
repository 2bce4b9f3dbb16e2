#pragma once
// A grid of the screens as it starts: its columns with their headings, no data rows.
#include <QStringList>

namespace Grid {
class SpreadSheet;
// Column widths fit the headings.
void SetHeadings(SpreadSheet& sheet, const QStringList& headings);
} // namespace Grid
