#pragma once
// An event's own go (the event following itself) placed from the rows its LoadEntries kept: which
// kept rows the go's query would return, in the order it returns them on this engine, without
// running it. The go's query: every entry with a go link, its contestants whose member is there
// (one blank row for an entry without any), in the go's order, Nulls where the engine puts them.
#include "model/EngineOrder.h"
#include "platform/Recordset.h"

#include <optional>
#include <span>
#include <vector>

namespace OwnGoRows {

struct Order {
    std::vector<int> positions; // view positions of the kept rows, one per go row
    std::vector<char> blank;    // per go row: the entry's row without a contestant
};

// keys: the go's order as its query has it (EntryLoader::GoOrderKeys), ending in the entry id and
// the slot order, both ascending, after at most kMaxKeys keys of their own.
// Empty when the rows cannot vouch for the order: a column missing, a value that is neither a
// number nor Null, two rows of one slot, an entry row without a slot among slot rows, or a
// member check that failed; also for keys of another shape. Reads at most the members of this
// event whose names are all Null.
constexpr int kMaxKeys = 4;
std::optional<Order> FromRows(Recordset& rows, qint64 showId, int eventId, std::span<const EngineOrder::Key> keys, bool server);

} // namespace OwnGoRows
