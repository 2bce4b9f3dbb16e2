#pragma once
// Placing the runs of an entry list by the event's scoring format. The list is reordered in place
// (valid runs always ahead of the rest) and each entry's Rank1 and Rank2 are set afresh (0 for an
// entry that gets no place); nothing is saved but by SaveRanks.
#include "model/clsEntry.h"
#include "platform/ActionResult.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace Ranking {

// Every element holds an entry.
using EntryList = std::span<std::shared_ptr<clsEntry>>;

// Ranks the list. splits: the event's division splits in division order, each the exclusive upper
// bound of the time behind the fastest run (the last division's is 9999). penSameOnNum: the PEN
// sorts move a run only within its OnNum group (the event's ranking; a rotation's compares across).
void Rank(EntryList list, const QString& eventFormat, bool useOn, const std::vector<double>& splits,
          bool penSameOnNum = true);

// Dense numbering of the valid "OK" PEN runs in list order (1, 1, 2): equal head penned and time
// share a place. Every other entry of the list gets (0, 0).
void ResPen(EntryList list);

// Saves Rank1 and Rank2 of every entry of the list in one transaction, all or none. The rows are
// written in entry-id order, the order they lie in the file, not in rank order.
ActionResult SaveRanks(EntryList list);

} // namespace Ranking
