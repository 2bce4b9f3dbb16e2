#pragma once
// A rotation of an event (an EventSections row) with its entries in their current order.
#include "model/EntryContainer.h"
#include "platform/ActionResult.h"
#include "platform/Recordset.h"

#include <QString>

// The scoring format a rotation ranks by; program-wide, and nothing sets it.
extern QString SectionRankFormat;

class clsSection : public EntryContainer {
public:
    int SectionId = 0;
    QString SectionName;
    int SectionCount = 0; // most entries the rotation takes; 0 = no limit

    // Reads name, size and lock from the row of ShowId, EventId and SectionId; no row changes nothing.
    bool GetSection(); // false when the read failed
    // The rotation's entries from the event's kept rows (clsEvent::EntryRecordset), filtered to the
    // rotation and sorted in memory: 1 and 6 rotation order, 2 as entered, 3 results, 4 own entries
    // before carry-overs, 5 event draw descending, else the rows' present order.
    void LoadEntries(int iSort, Recordset& oRSEntries);

    // Running order within the rotation (SectionDraw) over every entry of the list, written with the
    // rotation's lock in one transaction: at random, in list order, reversed. The entries' own draw
    // numbers stay. False when nothing changed (a list never loaded is not drawn).
    bool DrawRandom();
    bool DrawAsEntered();
    bool DrawReverse();
    // Unlocks the rotation; the running numbers stay.
    bool DrawUnassign();
    // Ranks the rotation's own list by SectionRankFormat (without the OnNum step) and saves every
    // entry's Rank1 and Rank2 in one transaction, all or none; with no format set it only saves them.
    ActionResult CalcRanking();
    void ResPen();

protected:
    int clsEntry::*RunningNumber() const override { return &clsEntry::SectionDraw; }
    bool CopyKeepsEntryEvent() const override { return false; }
};
