#pragma once
// An event's own go (the event following itself) placed from the rows its LoadEntries kept: which
// kept rows the go's query would return, in the order it returns them on this engine, without
// running it. The go's query: every entry with a go link, its contestants whose member is there
// (one blank row for an entry without any), in the go's order, Nulls where the engine puts them.
#include "platform/Recordset.h"

#include <optional>
#include <vector>

namespace OwnGoRows {

struct Order {
    std::vector<int> positions; // view positions of the kept rows, one per go row
    std::vector<char> blank;    // per go row: the entry's row without a contestant
};

// Empty when the rows cannot vouch for the order: a column missing, a value that is neither a
// number nor Null, two rows of one slot, an entry row without a slot among slot rows, or a
// member check that failed. Reads at most the members of this event whose names are all Null.
std::optional<Order> FromRows(Recordset& rows, qint64 showId, int eventId, int iSort, bool server);

} // namespace OwnGoRows
