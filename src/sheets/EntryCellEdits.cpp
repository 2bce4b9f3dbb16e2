/*
 * Saves single grid edits of an entry: the SQL for its EventDraw or EventDrawContestants row runs
 * in a write transaction, and the value is copied into the loaded objects once that has succeeded.
 * The first object in Loaded supplies the keys and slot numbers for the SQL; the others just
 * receive the result. The editing functions decline an entry without complete keys before they run
 * SQL. Payment ticks work in sequence: MarkPaid inserts a cash payment, FindCashTick looks up its
 * id, and MarkUnpaid takes that id to delete it.
 */
#include "sheets/EntryCellEdits.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "model/CashPayment.h"

namespace EntryCellEdits {

namespace {

// The first object stands for the database row. The list must not be empty here, which is why the
// edits call HasKeys first.
clsEntry& Own(const Loaded& entry) { return *entry.entries.front(); }

// An open slot read without its row carries its 0-based index; its row is numbered from 1.
int SlotOrder(clsContestant& c, int slot) { return c.MemberId() > 0 && c.EntryOrder > 0 ? c.EntryOrder : slot + 1; }

bool HasKeys(const Loaded& entry)
{
    // Tested before Own, since front() on an empty vector is undefined.
    if (entry.entries.empty()) return false;
    const clsEntry& e = Own(entry);
    return e.ShowId > 0 && e.EventId > 0 && e.EventDrawId > 0;
}

// One statement on the entry's EventDraw row.
bool WriteEntry(const clsEntry& e, const QString& assignments, QVariantList values)
{
    // The keys are appended because the marks in assignments come before those of the where
    // clause: "SectionId = ?, SectionDraw = ?" with {7, 0} binds 7, 0, then show, event and entry.
    values << e.ShowId << e.EventId << e.EventDrawId;
    return ModelSql::Write(QStringLiteral("update EventDraw set ") + assignments
                               + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           values);
}

// One statement on a slot's EventDrawContestants row.
bool WriteSlot(const clsEntry& e, int entryOrder, const QString& assignments, QVariantList values)
{
    // entryOrder is the row number from SlotOrder, not the 0-based slot; passing slot index 1
    // unchanged would address row 1 instead of row 2.
    values << e.ShowId << e.EventId << e.EventDrawId << entryOrder;
    return ModelSql::Write(QStringLiteral("update EventDrawContestants set ") + assignments
                               + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ? and EntryOrder = ?"),
                           values);
}

template <typename Fn> void EachEntry(const Loaded& entry, Fn&& fn)
{
    for (clsEntry* e : entry.entries) fn(*e);
}

// Each loaded object needs a contestant at this slot, because the result of Contestants is
// dereferenced directly.
template <typename Fn> void EachSlot(const Loaded& entry, int slot, Fn&& fn)
{
    for (clsEntry* e : entry.entries) fn(*e->Contestants(slot));
}

// The edits chain their statements with && or an early return, so the first failure skips the rest
// and reports false to the transaction.
ActionResult Write(const std::function<bool()>& writes) { return WriteTransaction::Perform(Module1::Db(), writes); }

} // namespace

ActionResult SetDrawNumber(clsEvent& event, const Loaded& entry, int drawNumber, bool lockEvent)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    const clsEntry& e = Own(entry);
    const ActionResult written = Write([&] {
        // The lock statement runs after the number was written; without lockEvent the first write
        // alone decides the result.
        return WriteEntry(e, QStringLiteral("DrawNumber = ?"), {drawNumber})
               && (!lockEvent
                   || ModelSql::Write(QStringLiteral("update ShowEvents set EventLocked = 1 where RaceId = ? and EventId = ?"),
                                      {e.ShowId, e.EventId}));
    });
    if (!written) return written;
    EachEntry(entry, [&](clsEntry& x) { x.DrawNumber = drawNumber; });
    if (lockEvent) event.EventLocked = true;
    return written;
}

ActionResult SetStockNumber(const Loaded& entry, const QString& stockNumber)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    const ActionResult written = Write([&] { return WriteEntry(Own(entry), QStringLiteral("StockNumber = ?"), {stockNumber}); });
    if (written) EachEntry(entry, [&](clsEntry& x) { x.StockNumber = stockNumber; });
    return written;
}

ActionResult SetFee(const Loaded& entry, int slot, double fee)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    const clsEntry& e = Own(entry);
    // The row number comes from the first object. For slot 1, a member with EntryOrder 3 gives row
    // 3, while an open slot gives row 2.
    const int order = SlotOrder(*Own(entry).Contestants(slot), slot);
    const ActionResult written = Write([&] { return WriteSlot(e, order, QStringLiteral("EventFee = ?"), {fee}); });
    if (written) EachSlot(entry, slot, [&](clsContestant& c) { c.EventFee = fee; });
    return written;
}

ActionResult SetFeeDesc(const Loaded& entry, int slot, const QString& desc)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    const clsEntry& e = Own(entry);
    const int order = SlotOrder(*Own(entry).Contestants(slot), slot);
    const ActionResult written = Write([&] { return WriteSlot(e, order, QStringLiteral("EventFeeDesc = ?"), {desc}); });
    if (written) EachSlot(entry, slot, [&](clsContestant& c) { c.EventFeeDesc = desc; });
    return written;
}

ActionResult SetRotation(const Loaded& entry, int sectionId)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    // A draw position has meaning within one rotation, so the old one is cleared in the same
    // statement that moves the entry.
    const ActionResult written =
        Write([&] { return WriteEntry(Own(entry), QStringLiteral("SectionId = ?, SectionDraw = ?"), {sectionId, 0}); });
    if (written) EachEntry(entry, [&](clsEntry& x) {
        x.SectionId = sectionId;
        x.SectionDraw = 0;
    });
    return written;
}

ActionResult SetPerf(const Loaded& entry, int perfId, int perfEventId)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    // Perf, draw and perf group change in one statement, so the row cannot keep the group of the
    // perf it left.
    const ActionResult written = Write([&] {
        return WriteEntry(Own(entry), QStringLiteral("PerfId = ?, PerfDraw = ?, PerfEventId = ?"), {perfId, 0, perfEventId});
    });
    if (written) EachEntry(entry, [&](clsEntry& x) {
        x.PerfId = perfId;
        x.PerfDraw = 0;
        x.PerfEventId = perfEventId;
    });
    return written;
}

ActionResult SetRotationDraw(const Loaded& entry, clsSection* section, int sectionDraw)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    const clsEntry& e = Own(entry);
    const ActionResult written = Write([&] {
        if (!WriteEntry(e, QStringLiteral("SectionDraw = ?"), {sectionDraw})) return false;
        // A null section ends the transaction successfully after the entry's own write, with no
        // rotation to lock.
        return !section
               || ModelSql::Write(QStringLiteral("update EventSections set DrawLocked = 1 where ShowId = ? and EventId = ? "
                                                 "and SectionId = ?"),
                                  {e.ShowId, e.EventId, section->SectionId});
    });
    if (!written) return written;
    EachEntry(entry, [&](clsEntry& x) { x.SectionDraw = sectionDraw; });
    // The section is not among the loaded entries, so its flag is set separately, again after the
    // write succeeded.
    if (section) section->DrawLocked = true;
    return written;
}

ActionResult MarkPaid(const clsEvent& event, const Loaded& entry, int slot)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    clsEntry& e = *entry.entries.front();
    clsContestant& c = *e.Contestants(slot);
    if (c.MemberId() <= 0) return ActionResult::Declined(); // an open slot pays nothing
    const int order = SlotOrder(c, slot);
    const ActionResult written = Write([&] {
        // The flag and the payment share one transaction, so a slot is not left paid without its
        // payment. The amount is the first object's EventFee, so a changed fee has to be stored
        // there before the tick. Paid is not tested beforehand: ticking a paid slot again inserts
        // another payment.
        return WriteSlot(e, order, QStringLiteral("Paid = 1"), {})
               && CashPayment::Insert(
                   {e.ShowId, c.MemberId(), c.EventFee, event.EventName, e.DisplayOrder, e.EventId, e.EventDrawId, order},
                   Clock::Now());
    });
    if (written) EachSlot(entry, slot, [](clsContestant& x) { x.Paid = true; });
    return written;
}

CashTick FindCashTick(const clsEvent& event, clsEntry& entry, int slot)
{
    CashTick tick;
    clsContestant& c = *entry.Contestants(slot);
    if (c.MemberId() <= 0) return tick;
    const QString prefix = CashPayment::NotePrefix(event.EventName, entry.DisplayOrder);
    // The start of the note is compared by length and text rather than with "like", so a % or _ in
    // the event name has no special meaning. Cash payments of the slot whose note starts
    // differently are passed over, and of several matches the highest PaymentId is taken.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select PaymentId, Amount from showpayments where RaceId = ? and MemberId = ? and EventId = ? "
                       "and EventDrawId = ? and EntryOrder = ? and Type = ? and substr(Notes, 1, ?) = ? "
                       "order by PaymentId desc limit 1"),
        {entry.ShowId, c.MemberId(), entry.EventId, entry.EventDrawId, SlotOrder(c, slot), QStringLiteral("Cash"),
         int(prefix.size()), prefix});
    if (!rs.Bof() && !rs.Eof()) {
        tick.paymentId = Values::ToLong(rs.Value(0));
        tick.amount = Values::Val(rs.Value(1));
    }
    return tick;
}

ActionResult MarkUnpaid(const Loaded& entry, int slot, qint64 paymentId)
{
    if (!HasKeys(entry)) return ActionResult::Declined();
    clsEntry& e = *entry.entries.front();
    const int order = SlotOrder(*e.Contestants(slot), slot);
    // With paymentId 0 the flag is cleared and no payment is touched. If a slot was ticked twice
    // as payments 41 and 44, FindCashTick gives 44, so passing that id here leaves 41 in place.
    const ActionResult written = Write([&] {
        return WriteSlot(e, order, QStringLiteral("Paid = 0"), {})
               && (paymentId == 0 || ModelSql::Write(QStringLiteral("delete from showpayments where PaymentId = ?"), {paymentId}));
    });
    if (written) EachSlot(entry, slot, [](clsContestant& x) { x.Paid = false; });
    return written;
}

} // namespace EntryCellEdits
