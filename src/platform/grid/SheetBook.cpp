/*
 * Keeps a list of sheets that callers number from 1, while the vector behind it counts from 0.
 * Growing adds sheets at the end and shrinking destroys the last ones, so references to those end
 * there.
 */
#include "platform/grid/SheetBook.h"

#include <algorithm>

namespace Grid {

int SheetBook::SheetByName(const QString& name) const
{
    // With duplicate names the lowest sheet number wins.
    for (int s = 1; s <= SheetCount(); ++s)
        if (SheetName(s) == name) return s;
    return 0;
}

StandaloneBook::StandaloneBook(int maxCols, int maxRows) : m_maxCols(maxCols), m_maxRows(maxRows) { SetSheetCount(1); }

void StandaloneBook::SetSheetCount(int count)
{
    count = std::max(1, count);
    while (SheetCount() < count)
        m_sheets.push_back(std::make_unique<SpreadSheet>(QStringLiteral("Sheet%1").arg(SheetCount() + 1), m_maxCols, m_maxRows));
    while (SheetCount() > count) m_sheets.pop_back();
}

// A number out of range gives the nearest sheet: with three sheets, 0 gives the first and 9 the
// third.
SpreadSheet& StandaloneBook::SheetAt(int sheet) { return *m_sheets[static_cast<std::size_t>(std::clamp(sheet, 1, SheetCount()) - 1)]; }

QString StandaloneBook::SheetName(int sheet) const
{
    return sheet >= 1 && sheet <= SheetCount() ? m_sheets[static_cast<std::size_t>(sheet - 1)]->Name() : QString();
}

void StandaloneBook::SetSheetName(int sheet, const QString& name)
{
    if (sheet >= 1 && sheet <= SheetCount()) m_sheets[static_cast<std::size_t>(sheet - 1)]->SetName(name);
}

} // namespace Grid
