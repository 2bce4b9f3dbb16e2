#pragma once
// The recorded last rows of groups listed one under another on a sheet (a header row, then the
// blocks of its entries), kept as rows come and go so that a group's next block lands in its own part.
#include "platform/grid/SpreadSheet.h"

#include <cstddef>
#include <vector>

namespace Grid {

// Group i's last row; 0 when there is no such group.
inline int LastRowOf(const std::vector<int>& lastRows, int i)
{
    return i >= 0 && i < static_cast<int>(lastRows.size()) ? lastRows[static_cast<std::size_t>(i)] : 0;
}

inline void SetLastRowOf(std::vector<int>& lastRows, int i, int row)
{
    if (i >= 0 && i < static_cast<int>(lastRows.size())) lastRows[static_cast<std::size_t>(i)] = row;
}

// n rows inserted at `at`: the groups ending there or below moved down.
inline void LastRowsInserted(std::vector<int>& lastRows, int at, int n)
{
    for (int& row : lastRows)
        if (row >= at) row += n;
}

// n rows from `at` on taken out: a group that ended among them now ends just above them.
inline void LastRowsRemoved(std::vector<int>& lastRows, int at, int n)
{
    for (int& row : lastRows) {
        if (row >= at + n) row -= n;
        else if (row >= at) row = at - 1;
    }
}

// Makes room for n rows at the end of group g's part: the sheet grows at its end (where no spans
// have to move) or takes the rows in, the groups below move down, and g now ends n rows lower.
// Returns the first new row.
inline int GrowGroup(SpreadSheet& sheet, std::vector<int>& lastRows, int g, int n)
{
    const int last = LastRowOf(lastRows, g);
    if (last == sheet.MaxRows()) sheet.SetMaxRows(last + n);
    else sheet.InsertRows(last + 1, n);
    LastRowsInserted(lastRows, last + 1, n);
    SetLastRowOf(lastRows, g, last + n);
    return last + 1;
}

} // namespace Grid
