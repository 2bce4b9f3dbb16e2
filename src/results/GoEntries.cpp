#include "results/GoEntries.h"

#include "model/clsEntry.h"

namespace GoEntries {

bool Create(const WriteTransaction& tx, const std::vector<std::shared_ptr<clsEntry>>& entries, bool withTimeScore)
{
    if (entries.empty()) return true;
    if (!tx.Active()) return false;
    std::vector<clsEntry*> batch;
    batch.reserve(entries.size());
    for (const auto& e : entries) batch.push_back(e.get());
    // As a new entry of the go each: late in a locked event unless the event is a later go.
    return clsEntry::CreateEntries(batch, withTimeScore, false, false);
}

} // namespace GoEntries
