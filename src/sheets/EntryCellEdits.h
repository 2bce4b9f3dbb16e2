#pragma once
// One value typed into a cell of the entries grid, written to the entry's rows and then put into the
// loaded objects: nothing changes in memory unless the database took it.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class clsContestant;
class clsEntry;
class clsEvent;
class clsSection;

namespace EntryCellEdits {

// The loaded objects that stand for one entry: the event's own, and its record in a rotation or
// perf list. Each edit changes every one of them.
struct Loaded {
    std::vector<clsEntry*> entries;
};

// The draw number, and (with lockEvent) the event locked with it: both or neither.
ActionResult SetDrawNumber(clsEvent& event, const Loaded& entry, int drawNumber, bool lockEvent = true);
ActionResult SetStockNumber(const Loaded& entry, const QString& stockNumber);
// A slot's fee and fee description (slot: 0-based index in the entry's list).
ActionResult SetFee(const Loaded& entry, int slot, double fee);
ActionResult SetFeeDesc(const Loaded& entry, int slot, const QString& desc);
// Rotation (draw reset to 0) and perf (draw reset to 0, perf group perfEventId).
ActionResult SetRotation(const Loaded& entry, int sectionId);
ActionResult SetPerf(const Loaded& entry, int perfId, int perfEventId);
// The rotation draw, and the rotation's draw locked with it when there is one (section may be null).
ActionResult SetRotationDraw(const Loaded& entry, clsSection* section, int sectionDraw);

// A tick: the slot marked paid and one "Cash" payment of its fee in memory, with the tick's note.
ActionResult MarkPaid(const clsEvent& event, const Loaded& entry, int slot);
// The cash payment the tick recorded for the slot (the latest one when it was ticked more than once).
struct CashTick {
    qint64 paymentId = 0; // 0: none
    double amount = 0;
};
CashTick FindCashTick(const clsEvent& event, clsEntry& entry, int slot);
// An untick: the slot marked unpaid and only that payment removed (none with paymentId 0).
ActionResult MarkUnpaid(const Loaded& entry, int slot, qint64 paymentId);

} // namespace EntryCellEdits
