/*
 * Fills a container's list, either by appending a copy made under the container's rule or by
 * taking over loaded entries.
 */
#include "model/EntryContainer.h"

void EntryContainer::AddEntryItem(clsEntry& oEntry)
{
    EntryList::CopyRule rule;
    rule.ShowId = ShowId;
    rule.EventId = EventId;
    rule.KeepEntryEventId = CopyKeepsEntryEvent();
    rule.Slots = EventNoOfContestants;
    EntryList::Append(m_entries, EntryCnt, EntryList::Copy(oEntry, rule));
}

void EntryContainer::TakeEntries(std::vector<std::shared_ptr<clsEntry>> entries)
{
    m_entries = std::move(entries);
    // An upper index, not a count: three entries give 2, none give -1.
    EntryCnt = static_cast<int>(m_entries.size()) - 1;
}
