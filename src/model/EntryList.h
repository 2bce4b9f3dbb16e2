#pragma once
// The entry-list rules that the event, its rotations and its perfs share: the indexed getter, sizing,
// run counting, removing, sorting by a running number, and the in-memory copy of a new entry.
//
// A list is 0-based storage with an upper-index counter (EntryCnt) kept beside it; the two may
// differ (the counter is -1 for an empty list, and the storage keeps one empty slot then).
#include "model/clsEntry.h"

#include <QtGlobal>
#include <memory>
#include <vector>

namespace EntryList {

using List = std::vector<std::shared_ptr<clsEntry>>;

// Slot i of the storage (an empty slot gets a blank entry that stays); outside the storage a blank
// entry that the list does not keep.
std::shared_ptr<clsEntry> At(List& list, int i);

// -1 leaves one empty slot; n >= 0 sizes the storage to 0..n keeping the entries there. Below -1
// changes nothing and returns false. The counter is the caller's.
bool Resize(List& list, int iCnt);

// Entries 0..count whose RunStatus is not 0 (no-time runs count as well as valid ones).
int RunCount(List& list, int count);

// Erases entry index (no copies shift down); the counter drops by one and the storage follows it.
// An index outside 0..count, or outside the storage, changes nothing and returns false.
bool RemoveAt(List& list, int& count, int index);

// Stable sort of entries 0..count by a running number (DrawNumber, SectionDraw, PerfDraw).
void SortBy(List& list, int count, int clsEntry::*number);

// What the add-entry family copies into a list (event, rotation, perf).
struct CopyRule {
    qint64 ShowId = 0;
    int EventId = 0;           // ignored when KeepEntryEventId
    bool KeepEntryEventId = false;
    int Slots = 0;             // the container's EventNoOfContestants
    bool BackNoAndStockName = false;
};

// An independent copy of oEntry: its entry fields, exactly Slots contestant slots (missing ones
// open, extra ones dropped) and a team key built from them. TeamRating, HandiCapVal, the running
// numbers of rotation and perf, ranks and the all-go fields stay blank.
std::shared_ptr<clsEntry> Copy(clsEntry& oEntry, const CopyRule& rule);

// Appends item as entry count + 1; the storage is sized to the new counter.
void Append(List& list, int& count, std::shared_ptr<clsEntry> item);

} // namespace EntryList
