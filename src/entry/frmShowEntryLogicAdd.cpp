// Adding entries from the entry panel: the room in the chosen rotation and perf, the checks, the
// entry written with its carry-over copies, the sheets' appends, then the lines' draw entries; and
// the carry-over source choice of both panels.
#include "sheets/EntryAdd.h"
#include "entry/frmShowEntryLogic.h"

#include <QScopeGuard>

#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

const QString kAddEntry = QStringLiteral("Add Entry");

} // namespace

// The event counts as loaded only when the model holds a positive id, belongs to this form's show,
// and matches the id in the panel's label. The add and carry-over commands test this first, so
// they never act on an event the panel no longer shows.
bool frmShowEntryLogic::EventLoaded() const
{
    const clsEvent& ev = Event();
    return ev.EventId > 0 && ev.ShowId == RaceId() && static_cast<int>(Values::Val(fields.lblEventId)) == ev.EventId;
}

// Reads the rotation and perf from the lists of the panel in use. The chosen item's data is an
// index into the event's sections or perfs, not a database id, so the ids are looked up from it.
// With nothing chosen the index is -1.
frmShowEntryLogic::AddTarget frmShowEntryLogic::ChosenTarget()
{
    clsEvent& ev = Event();
    const Choice& rotation = m_bRoperAdd ? fields.cbxRoperGroup : fields.cbxBaseGroup;
    const Choice& perf = m_bRoperAdd ? fields.cbxRoperPerf : fields.cbxBasePerf;
    AddTarget t;
    t.r = rotation.index >= 0 ? static_cast<int>(rotation.Data()) : -1;
    t.sectionId = ev.Section(t.r)->SectionId;
    // An event without perfs leaves through here with p at 0, and perfId and perfEventId keep the
    // defaults of AddTarget.
    if (ev.PerfCount < 0) {
        t.p = 0;
        return t;
    }
    t.p = perf.index >= 0 ? static_cast<int>(perf.Data()) : -1;
    t.perfId = t.p >= 0 ? ev.Perf(t.p)->PerfId : 0;
    // The perf group's event (the first go's), so the entry stays in its perf after a reload.
    t.perfEventId = ev.PerfEventId;
    return t;
}

// Runs in a fixed order: panel checks, room, then the writes in one transaction, and only after
// the commit the event's list, sheets and counts. An early return therefore leaves the sheets as
// they were.
ActionResult frmShowEntryLogic::cmdAdd_Click()
{
    if (!EventLoaded() || Event().EventNoOfContestants < 1) return ActionResult::Declined();
    clsEvent& ev = Event();
    std::vector<EntryLine> lines;
    for (int i = 1; i <= ev.EventNoOfContestants; ++i) lines.push_back(GetEntryLine(i));
    if (EntryAdd::RefuseWithoutMember(lines)) return ActionResult::Declined();
    // 0 is accepted: the room is still checked and the pass loop does nothing, but the draw
    // entries of the lines are still written.
    const std::optional<int> count = Values::CheckedInt(fields.txtNoOfEntries, 0, INT_MAX);
    if (!count) {
        Ask::MsgBox(TypedNumber::WholeNumberNeeded(QStringLiteral("# of entries"), 0, INT_MAX), Ask::Buttons::OK, kAddEntry);
        return ActionResult::Declined();
    }
    const qint64 n = *count;
    const AddTarget t = ChosenTarget();
    const auto rotation = ev.Section(t.r);
    // EntryCnt is the index of the last entry, hence the + 1. With EntryCnt 9 the rotation holds
    // 10 entries, and n = 3 asks for room for three more. An event with perfs must have room in
    // both the rotation and the perf.
    bool room = EntryAdd::HasRoom(rotation->SectionCount, rotation->EntryCnt + 1, n);
    if (ev.PerfCount >= 0) {
        const auto perf = ev.Perf(t.p);
        room = room && EntryAdd::HasRoom(perf->PerfCount, perf->EntryCnt + 1, n);
    }
    if (!room) {
        Ask::MsgBox(QStringLiteral("Adding this entry will exceed the maximum number of entries allowed.  This entry will not be added."),
                    Ask::Buttons::OK, kAddEntry);
        return ActionResult::Declined();
    }

    // Every pass, the draw entries after them, their payments and copies: one transaction. A pass
    // is held in the event's list meanwhile, so the next pass's duplicate check sees it; the
    // sheets get the entries once they are committed. Every failure is passed on, so the server
    // takes the writes with the reads after them (a batched transaction).
    WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    // Another workstation may have removed the event, or the show, since it was loaded.
    if (ActionResult same = StaleView::CheckEvent(tx, ev, kAddEntry); !same) return same;
    const int listed = ev.EntryCnt;
    // Each early return below, after a refused check or a failed write, sets the list back to its
    // old end, so passes already held in it do not linger as entries.
    auto unlist = qScopeGuard([&ev, listed] { ev.EntryCnt = listed; });
    std::vector<std::pair<std::shared_ptr<clsEntry>, ValidationResults>> passes;
    std::vector<int> copiedInto;
    for (qint64 k = 1; k <= n; ++k) {
        const auto entry = PickEntry(ev, RaceId(), t);
        entry->carryover = static_cast<int>(Values::Val(fields.lblCEventDrawId));
        entry->CarryOverEvent = static_cast<int>(Values::Val(fields.lblCEventId));
        ValidationResults results;
        if (!EntryAdd::CheckToAdd(*entry, results, ev)) return ActionResult::Declined();
        const ActionResult written = EntryAdd::CreateWithCopies(*entry, ev.EventEntryDraw, results, &copiedInto);
        if (!written) return written;
        // The passes so far are added because the rotation's own count grows only when the entries
        // are shown after the commit. With the rotation's EntryCnt at 4, three passes ask for
        // orders 5, 6 and 7.
        if (!KeepDisplayOrder(*entry, rotation->EntryCnt + 1 + static_cast<int>(passes.size())))
            return ActionResult::Failed(QStringLiteral("The entry could not be written; nothing was added."));
        // The first result is the entry itself and the rest are its copies in other events, so the
        // search starts at the second. It must run before the results are moved into passes below.
        // The All sheet colours the entry id by this flag.
        entry->HasCarryOvers = std::any_of(results.begin() + 1, results.end(), [](const EntryCheck& c) { return c.Passed(); });
        ev.AddEntryItem(*entry);
        passes.emplace_back(entry, std::move(results));
    }
    std::vector<std::shared_ptr<clsEntry>> draws;
    if (const ActionResult written = WriteDrawEntries(t, static_cast<int>(passes.size()), draws); !written) return written;
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    // The list is cut back to its old end since AddEntryToEvent appends the committed entries
    // again, this time with their sheet rows. The guard is dismissed because it would otherwise
    // cut those entries off on return.
    ev.EntryCnt = listed;
    unlist.dismiss();

    for (auto& [entry, results] : passes) {
        // A single result concerns only the entry itself, so the host is told only when copies
        // were checked too.
        if (results.size() > 1 && m_host.ValidateUpdate) m_host.ValidateUpdate(results, kAddEntry);
        AddEntryToEvent(*entry, rotation->EntryCnt + 1, t.r, t.p);
        Grid::SpreadSheet& all = m_sheets.fpSpread10.SheetAt(1);
        all.SetActiveCell(1, all.MaxRows());
    }

    // The loaded event gains its passes and draw entries; copiedInto names an event once for each
    // copy. Two passes with one draw entry, both copied into event 7, give 3 for the loaded event
    // and 2 for event 7.
    QHash<int, int> added{{ev.EventId, static_cast<int>(passes.size() + draws.size())}};
    for (int event : copiedInto) ++added[event];
    AddToEventCounts(added);

    // The lines' counts are refreshed once, after the draw entries; the panel goes back to its
    // first line there.
    ResetCarryOverStrip(QStringLiteral("No Carry Over"));
    fields.txtNoOfEntries = QStringLiteral("1");
    // Called even when there are no draw entries, since it also refreshes the line counts and
    // returns the panel to its first line.
    ShowDrawEntries(t, draws);
    return ActionResult::Done();
}

// Hands the append to AddToEvent with one callback per kind of sheet, which paints the entry from
// the indexes it is given. Call it only after the commit, because nothing here takes the rows off
// again.
void frmShowEntryLogic::AddEntryToEvent(clsEntry& entry, int displayOrderHint, int r, int p)
{
    AddToEvent(Event(), entry, displayOrderHint, r, p,
               {[this](int j) { AddAllGridEntry(j); }, [this](int i, int j) { AddRotationGridEntries(i, j); },
                [this](int perf, int j) { AddPerfGridEntry1(perf, j); }});
}

void frmShowEntryLogic::RefreshLineCounts() { EntryPanel::RefreshLineCounts(RaceId(), Event().EventId, LineCount()); }

void frmShowEntryLogic::ShowAllSheetEnd()
{
    if (m_host.ShowAllSheetEnd) m_host.ShowAllSheetEnd();
}

// Writes the lines' draw entries on their own, in a separate transaction. Nothing precedes them,
// so their display order starts right after the entries the rotation already has.
ActionResult frmShowEntryLogic::AddDrawEntries()
{
    if (!EventLoaded()) return ActionResult::Declined();
    const AddTarget t = ChosenTarget();
    std::vector<std::shared_ptr<clsEntry>> draws;
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    if (ActionResult same = StaleView::CheckEvent(tx, Event(), kAddEntry); !same) return same;
    if (const ActionResult written = WriteDrawEntries(t, 0, draws); !written) return written;
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    AddToEventCounts({{Event().EventId, static_cast<int>(draws.size())}});
    ShowDrawEntries(t, draws);
    return ActionResult::Done();
}

// Opens no transaction of its own: the caller must hold one and commit it. After a failure draws
// may hold entries already created, so the caller must show none of them.
ActionResult frmShowEntryLogic::WriteDrawEntries(const AddTarget& t, int entriesBefore, std::vector<std::shared_ptr<clsEntry>>& draws)
{
    clsEvent& ev = Event();
    // The first display order to give out. With the rotation's EntryCnt at 4 and two passes
    // before, it is 7, and the next draw entry gets 8.
    const int listed = ev.Section(t.r)->EntryCnt + 1 + entriesBefore;
    for (int i = 1; i <= ev.EventNoOfContestants; ++i) {
        const EntryLine l = GetEntryLine(i);
        if (l.memberId <= 0) continue;
        for (int k = 0; k < l.drawEntries; ++k) {
            // A fresh entry each time: a created entry keeps its go link and team number.
            const auto entry = DrawEntry(ev, RaceId(), l, t);
            // The three steps stop at the first that fails. Held writes are sent before the
            // display order is settled, so a refused write is reported here with the member's
            // name.
            if (!entry->CreateEntry(false, false, false) || !WriteTransaction::SendHeld(Module1::Db())
                || !KeepDisplayOrder(*entry, listed + static_cast<int>(draws.size())))
                return ActionResult::Failed(QStringLiteral("A draw entry of %1 could not be written; nothing was added.").arg(l.memberName));
            draws.push_back(entry);
        }
    }
    return ActionResult::Done();
}

void frmShowEntryLogic::ShowDrawEntries(const AddTarget& t, const std::vector<std::shared_ptr<clsEntry>>& draws)
{
    // The rotation's count is read again for each entry, because the entry shown before it may
    // have raised it.
    for (const auto& entry : draws) AddEntryToEvent(*entry, Event().Section(t.r)->EntryCnt + 1, t.r, t.p);
    RefreshLineCounts();
    if (!m_bRoperAdd) BackToFirstLine();
    ShowAllSheetEnd();
}

// Stores the source picked in the host's dialog in the panel's labels, where cmdAdd_Click reads
// the two ids. A cancelled choice leaves the labels as they were.
void frmShowEntryLogic::OpenCarryOver(const CarryOverRequest& request)
{
    if (!m_host.CarryOver) return;
    const std::optional<CarryOverChoice> choice = m_host.CarryOver(request);
    if (!choice) return;
    fields.lblCEventId = QString::number(choice->eventId);
    fields.lblCEventDrawId = QString::number(choice->eventDrawId);
    fields.lblCEvent = choice->eventName;
    fields.lblCName = choice->name;
    fields.lblCStock = choice->stock;
    fields.lblCEntry = choice->entryNumber;
}

// Every line of the panel must have a member, or the dialog does not open. The stock name comes
// from the last line.
void frmShowEntryLogic::cmdCarryOver_Click()
{
    if (!EventLoaded()) return;
    const int lines = m_sheets.fpSpread8.MaxRows();
    if (lines < 1) return;
    CarryOverRequest request{Event().ShowId, Event().EventNoOfContestants, GetEntryLine(lines).stockName, {}};
    for (int i = 1; i <= lines; ++i) {
        const qint64 member = GetEntryLine(i).memberId;
        if (member == 0) return;
        // Lines beyond the event's number of contestants must be filled as well, but their members
        // are not part of the request.
        if (i <= request.noOfContestants) request.memberIds.push_back(member);
    }
    OpenCarryOver(request);
}

// Unlike the other panel's version, this one sends no stock name and passes the members on as they
// are, 0 included.
void frmShowEntryLogic::cmdRopCarryOver_Click()
{
    if (!EventLoaded()) return;
    CarryOverRequest request{Event().ShowId, Event().EventNoOfContestants, QString(), {}};
    for (int i = 1; i <= request.noOfContestants; ++i) request.memberIds.push_back(GetEntryLine(i).memberId);
    OpenCarryOver(request);
    // The roper sheet repeats the labels. After a cancelled choice this copies the earlier source
    // again.
    fields.fpSpread17Entry = fields.lblCEntry;
    fields.fpSpread17Event = fields.lblCEvent;
}
