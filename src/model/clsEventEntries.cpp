// The event's entry lists: loading them, the go entries, and keeping them in step in memory.
#include "model/clsEvent.h"

#include "model/EntryList.h"
#include "model/EntryLoader.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

// Fills m_entries through EntryLoader, with the event's own entries or those of a go. The go loads
// clear the old list, pass the loader's result to TakeEntries and return false when the read
// failed. AddEntryItem, ResizeEntry and RunCount then work on the list in memory.
bool clsEvent::LoadEntries(int iSort)
{
    m_entries.clear(); // the previous list and rows go before the new ones are read
    return TakeContainerEntries(EntryLoader::LoadEvent(ShowId, EventId, EventNoOfContestants, iSort, m_rsEntries));
}

bool clsEvent::LoadGoEntries(int iEventId, int iSort)
{
    m_entries.clear();
    return TakeEntries(EntryLoader::LoadGo(ShowId, EventId, iEventId, iSort));
}

bool clsEvent::LoadGoRuns(int iEventId, int iSort)
{
    m_entries.clear();
    return TakeEntries(EntryLoader::LoadGoRuns(ShowId, EventId, iEventId, iSort));
}

bool clsEvent::LoadOwnGoEntries(clsEvent& loaded, int iSort)
{
    m_entries.clear();
    std::optional<EntryLoader::Result> kept;
    // Rows already read serve only for the same show and event; while kept is empty, LoadGo reads
    // instead, with this event as its own go.
    if (loaded.ShowId == ShowId && loaded.EventId == EventId)
        kept = EntryLoader::LoadOwnGoFromRows(loaded.EntryRecordset(), ShowId, EventId, iSort);
    return TakeEntries(kept ? std::move(*kept) : EntryLoader::LoadGo(ShowId, EventId, EventId, iSort));
}

bool clsEvent::TakeEntries(EntryLoader::Result loaded)
{
    m_entries = std::move(loaded.Entries);
    // The highest index, not a count: three entries give 2, an empty list gives -1.
    EntryCnt = static_cast<int>(m_entries.size()) - 1;
    return !loaded.ReadFailed;
}

void clsEvent::AddEntryItem(clsEntry& oEntry)
{
    EntryList::CopyRule rule;
    rule.ShowId = ShowId;
    rule.EventId = EventId;
    rule.Slots = EventNoOfContestants;
    rule.BackNoAndStockName = true;
    EntryList::Append(m_entries, EntryCnt, EntryList::Copy(oEntry, rule));
}

bool clsEvent::ResizeEntry(int iCnt) { return EntryList::Resize(m_entries, iCnt); }

int clsEvent::RunCount() { return EntryList::RunCount(m_entries, EntryCnt); }
