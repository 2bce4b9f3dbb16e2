#pragma once
// New entries of a go written together: the rows clsEntry::CreateEntry writes for each (without the
// entry draw, late flag only outside a go), with their ids and draw numbers taken in one read, in
// multi-row inserts, in the caller's write transaction.
#include "platform/WriteTransaction.h"

#include <memory>
#include <vector>

class clsEntry;

namespace GoEntries {

// Each entry holds its show, event, go link, texts, times and contestant slots; it receives its ids,
// display order and (in a locked event) the next draw numbers in list order. withTimeScore keeps the
// times, head count and run status; otherwise they are written cleared. False when a row could not
// be written (the caller's transaction then keeps none of them).
bool Create(const WriteTransaction& tx, const std::vector<std::shared_ptr<clsEntry>>& entries, bool withTimeScore);

} // namespace GoEntries
