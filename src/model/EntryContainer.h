#pragma once
// What a rotation (clsSection) and a perf (clsPerf) share: a header mirrored from their row and an
// ordered entry list with its own running number. A new container has EntryCnt 0 and no storage.
#include "model/EntryList.h"
#include "model/EntryLoader.h"
#include "model/clsEntry.h"

#include <QtGlobal>
#include <memory>

class EntryContainer {
public:
    virtual ~EntryContainer() = default;
    EntryContainer(const EntryContainer&) = delete; // the list owns its entries
    EntryContainer& operator=(const EntryContainer&) = delete;

    qint64 ShowId = 0;
    int EventId = 0;
    bool DrawLocked = false;
    int EventNoOfContestants = 0; // the loaders pad every entry to this many slots
    int EntryCnt = 0;             // upper index of the entry list, -1 when empty

    // Entry i of the storage (an empty slot gets a blank entry that stays); outside it a blank
    // entry the container does not keep.
    std::shared_ptr<clsEntry> Entry(int i) { return EntryList::At(m_entries, i); }
    // -1 leaves one empty slot; n sizes the storage to 0..n. EntryCnt stays; false below -1.
    bool ResizeEntry(int iCnt) { return EntryList::Resize(m_entries, iCnt); }
    // Entries 0..EntryCnt that have run (RunStatus not 0).
    int RunCount() { return EntryList::RunCount(m_entries, EntryCnt); }
    // Erases entry iEntryNo from the list only; an index outside the list changes nothing.
    void RemoveEntry(int iEntryNo) { EntryList::RemoveAt(m_entries, EntryCnt, iEntryNo); }
    // Stable sort by the container's running number; writes nothing.
    void SRDraw() { EntryList::SortBy(m_entries, EntryCnt, RunningNumber()); }
    // Appends an in-memory copy of oEntry with EventNoOfContestants slots and its team key.
    void AddEntryItem(clsEntry& oEntry);
    // Replaces the list with a loader's entries (the event loads all its rotations or perfs at once).
    virtual void TakeLoaded(EntryLoader::Result loaded) { TakeEntries(std::move(loaded.Entries)); }

protected:
    EntryContainer() = default;
    // SectionDraw or PerfDraw.
    virtual int clsEntry::*RunningNumber() const = 0;
    // Whether a copy keeps its entry's event (a perf spans the gos of its group) or takes the
    // container's.
    virtual bool CopyKeepsEntryEvent() const = 0;
    // Replaces the list with a loader's entries; EntryCnt their upper index (-1 when none).
    void TakeEntries(std::vector<std::shared_ptr<clsEntry>> entries);

    EntryList::List m_entries;
};
