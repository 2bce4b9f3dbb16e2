// What the "Fees && Payments" tab stores of a slot reaches the entry the Entries tab has loaded.
#include "entry/frmShowEntryLogic.h"

#include "model/clsContestant.h"
#include "model/clsEntry.h"

void frmShowEntryLogic::SlotStored(qint64 showId, int eventId, int eventDrawId, int entryOrder, std::optional<double> fee,
                                   std::optional<bool> paid)
{
    clsEvent& e = Event();
    if (e.ShowId != showId || e.EventId != eventId || eventDrawId <= 0) return;
    const int row = m_sheets.fpSpread10.SheetAt(1).FindRowByTag(AllEntryId, eventDrawId);
    std::optional<RowEntry> r = AllRowEntry(row);
    if (!r) return;
    int slot = -1;
    for (int i = 0; i <= r->entry->ContCnt && slot < 0; ++i)
        if (r->entry->Contestants(i)->EntryOrder == entryOrder) slot = i;
    if (slot < 0) return;
    for (clsEntry* record : r->records) {
        clsContestant& c = *record->Contestants(slot);
        if (fee) c.EventFee = *fee;
        if (paid) c.Paid = *paid;
    }
    RepaintAllEntry(*r);
    // The panel's line of that slot, when the panel holds the entry.
    if (LoadedEventDrawId() != eventDrawId || slot + 1 > LineCount()) return;
    int line = slot + 1;
    EntryLine l = GetEntryLine(line);
    if (fee) l.fee = *fee;
    if (paid) l.paid = *paid;
    SetEntryLine(line, l);
}
