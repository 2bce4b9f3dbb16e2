#pragma once
// A perf (an EventPerfs row): entries of every event of its perf group, in the perf's running order.
#include "model/EntryContainer.h"

#include <QString>

class clsPerf : public EntryContainer {
public:
    // EventId: the event of the last entry the loader read (0 while the perf never held entries).
    int PerfEventId = 0; // the perf group: the first go's EventId, shared by all its gos
    int PerfId = 0;
    QString PerfName;
    int PerfCount = 0;   // most entries the perf takes; 0 = no limit

    // Reads name, size and lock from the row of ShowId, PerfEventId and PerfId; no row changes nothing.
    bool GetPerf(); // false when the read failed
    // Every entry of the show in this perf group and perf, undrawn ones first, then by PerfDraw;
    // iSort has no effect.
    void LoadEntries(int iSort);

    // The loader's entries; EventId becomes the event of the last row read, when there were any.
    void TakeLoaded(EntryLoader::Result loaded) override;

    // Running order within the perf (PerfDraw) over every entry of the list, written with the
    // perf's lock in one transaction: at random, in list order, reversed. The entries' own draw
    // numbers stay. False when nothing changed (a list never loaded is not drawn).
    bool DrawRandom();
    bool DrawAsEntered();
    bool DrawReverse();
    // Unlocks the perf; the running numbers stay.
    bool DrawUnassign();

protected:
    int clsEntry::*RunningNumber() const override { return &clsEntry::PerfDraw; }
    // A copy keeps its own event, so that a perf draw saves it to the right row.
    bool CopyKeepsEntryEvent() const override { return true; }
};
