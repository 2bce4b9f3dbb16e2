/*
 * Passes a go's new entries on to ChildEvent::WriteEntries within the caller's write transaction.
 */
#include "model/GoEntries.h"

#include "model/ChildEvent.h"

namespace GoEntries {

bool Create(const WriteTransaction& tx, const std::vector<std::shared_ptr<clsEntry>>& entries, bool withTimeScore)
{
    return ChildEvent::WriteEntries(tx, entries, withTimeScore);
}

} // namespace GoEntries
