#pragma once
// The stored columns of an entry (EventDraw) and of its contestant slots (EventDrawContestants).
// Loaders, GetEntry, the insert, the update, the copies and the remove's reset all walk these
// tables; each road's list below names the columns it leaves out on purpose, and nothing else.
#include "model/ColumnTable.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"

namespace EntryColumns {

using ColumnTable::Names;

const ColumnTable::Table<clsEntry>& EventDraw();
const ColumnTable::Table<clsContestant>& Contestants();
// The member's names a slot shows (Members), read by the loaders and carried by the copies.
const ColumnTable::Table<clsContestant>& MemberNames();

// What an entry holds beside its row's columns, built by the loaders and the sheets. The names are
// the members' own, not columns. With EventDraw() this is every field of clsEntry: the copies and
// the exchange of places walk both, so a field added to either travels with them.
const ColumnTable::Table<clsEntry>& Built();

// The name a contestant column has in a joined result (its Earnings would meet the entry's).
const char* SlotAlias(const char* column);

// Every road leaves the row's keys to the caller unless it says otherwise.
inline const Names kKeys = {"RaceId", "EventId", "EventDrawId"};

// Written from the action, not the entry: the stamp (DateEntered, Workstation, UserId), an empty
// Status, and the go link of an entry of its own go (GoRaceId, GoEventId).
inline const Names kInsertStamped = {"DateEntered", "Status", "Workstation", "UserId", "GoRaceId", "GoEventId"};
// The rotation draw is numbered by the insert; the perf draw, money and ranks start blank.
inline const Names kNotInserted = {"PerfDraw", "REarnings", "PEarnings", "Rank1", "Rank2"};
// UpdateEntry: the run status, stock, rotation, perf and all-go columns have writers of their own.
inline const Names kNotUpdated = {"RaceId", "EventId", "EventDrawId", "RunStatus", "Workstation", "UserId",
                                  "StockNumber", "StockType", "SectionId", "SectionDraw", "PerfId", "PerfDraw",
                                  "PerfEventId", "PickDraw", "AllFinalTime", "AllNoPenned", "AllHandicap", "OnNum",
                                  "REarnings", "PEarnings"};
// GetEntry: the keys name the row; the running numbers of rotation and perf and their money stay.
inline const Names kNotReadByGetEntry = {"RaceId", "EventId", "EventDrawId", "SectionDraw", "PerfDraw", "REarnings", "PEarnings"};
// Clone and Clone1: a copy is not placed in a rotation's or perf's order, nor ranked.
inline const Names kNotCloned = {"SectionDraw", "PerfDraw", "Rank1", "Rank2", "REarnings", "PEarnings"};
// Clone and Clone1 leave these built fields: the copy's grid row is its own, and the carry-over mark,
// the handicap looked up and the team rating are the loaders' to set.
inline const Names kBuiltNotCloned = {"GRow", "HasCarryOvers", "HandiCapVal", "TeamRating"};
// An exchange of places: each object keeps the grid row it is shown on.
inline const Names kBuiltNotExchanged = {"GRow"};
// EntryList::Copy (a list's add-entry): the list sets show and event; the go link, stock type,
// running numbers of rotation and perf, ranks and the all-go fields stay blank.
inline const Names kNotInListCopy = {"RaceId", "EventId", "GoRaceId", "GoEventId", "StockType", "SectionDraw",
                                     "PerfDraw", "PickDraw", "AllFinalTime", "AllNoPenned", "AllHandicap", "OnNum",
                                     "REarnings", "PEarnings", "Rank1", "Rank2"};
// RemoveEntry clears the row's own fields; these stay for the caller.
inline const Names kKeptOnRemove = {"Workstation", "UserId", "SectionDraw", "PerfId", "PerfDraw", "PerfEventId",
                                    "AllFinalTime", "AllNoPenned", "AllHandicap", "REarnings", "PEarnings"};

// The loaders (see EntryLoader.cpp): the event's columns each one does not read.
inline const Names kNotLoadedByEvent = {"RaceId", "EventId", "GoRaceId", "GoEventId", "StockType", "PerfDraw",
                                        "REarnings", "PEarnings", "Rank1", "Rank2"};
inline const Names kNotLoadedByEventRotation = ColumnTable::Plus(kNotLoadedByEvent, {"SectionDraw"});
inline const Names kNotLoadedByRotation =
    ColumnTable::Plus(kNotLoadedByEvent, {"PerfEventId", "PerfId", "AllFinalTime", "AllNoPenned", "AllHandicap", "OnNum"});
inline const Names kNotLoadedByGo = ColumnTable::Plus(
    kNotLoadedByEvent, {"Workstation", "UserId", "StockNumber", "SectionId", "SectionDraw", "PerfEventId", "PerfId", "PickDraw"});
// The perf reads its entries' own event and perf draw, little else.
inline const Names kNotLoadedByPerf = {"RaceId", "AssignedToDraw", "DateEntered", "LateEntry", "Earnings", "CarryOver",
                                       "Futurity", "GoEventDrawId", "CarryOverEvent", "GoRaceId", "GoEventId",
                                       "Workstation", "UserId", "StockType", "SectionId", "SectionDraw", "AllFinalTime",
                                       "AllNoPenned", "AllHandicap", "OnNum", "REarnings", "PEarnings", "Rank1", "Rank2"};

// A slot's own roads (clsContestant). GetContestant is named by the keys and reads the rest with the
// member's names; the rotation's and perf's points and money are not the slot's insert or update to
// write, and the update is named by the keys.
inline const Names kSlotNotReadByGet = kKeys;
inline const Names kSlotNotInserted = {"RPoints", "REarnings", "PPoints", "PEarnings"};
inline const Names kSlotNotUpdated = ColumnTable::Plus(kKeys, {"RPoints", "REarnings", "PPoints", "PEarnings"});

// Contestant slots. Every loader takes the keys from the entry.
inline const Names kSlotNotLoadedByEvent = kKeys;
inline const Names kSlotNotLoadedByGo = ColumnTable::Plus(kKeys, {"TeamId", "Paid", "AllPoints", "RPoints", "PPoints", "REarnings", "PEarnings"});
inline const Names kSlotNotLoadedByRotation = ColumnTable::Plus(kKeys, {"Paid", "BackNo", "AllPoints", "RPoints", "PPoints", "REarnings", "PEarnings"});
inline const Names kSlotNotLoadedByPerf = ColumnTable::Plus(
    kKeys, {"Points", "EventFee", "EntryDate", "Earnings", "EventFeeDesc", "AllPoints", "Paid", "BackNo", "RPoints",
            "REarnings", "PPoints", "PEarnings"});
// clsEntry's copies: team, paid flag and the rotation and perf money and points stay blank.
inline const Names kSlotNotCloned = {"TeamId", "Paid", "RPoints", "REarnings", "PPoints", "PEarnings"};
// EntryList::Copy: the list's own keys; back number only where the rule says; no points or money
// of other lists.
inline const Names kSlotNotInListCopy = {"RaceId", "EventId", "EventDrawId", "BackNo", "AllPoints", "RPoints",
                                         "REarnings", "PPoints", "PEarnings"};

} // namespace EntryColumns
