// "&Update" and "&Remove" of the entry panel: the loaded entry rewritten from the lines with its
// carry-over copies, or the selected entry removed.
#include "model/CarryOver.h"
#include "sheets/EntryAdd.h"
#include "model/EntryUpdate.h"
#include "entry/frmShowEntryLogic.h"

#include <QScopeGuard>

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace {

const QString kUpdateEntry = QStringLiteral("Update Entry");
const QString kRemoveEntry = QStringLiteral("Remove entry");

bool IsNone(const QString& position) { return position.trimmed().toUpper() == QLatin1String("NONE"); }

// Who a slot holds, from an entry line.
void TakeContestant(clsContestant& c, const EntryLine& l)
{
    c.Bio.clear();
    const int member = static_cast<int>(l.memberId);
    if (member != c.MemberId()) {
        // An open slot, or a member without a row, keeps none of the former member's names.
        c.LastName.clear();
        c.FirstName.clear();
        if (member == 0) c.StoreMemberId(0);
        else c.setMemberId(member);
    }
    c.StockId = l.stockId;
    c.StockTypeId = l.stockType;
    c.MemberRating = l.rating;
}

// What the entry's own slot takes beyond who it holds.
void TakeOwnSlot(clsContestant& c, const EntryLine& l)
{
    TakeContestant(c, l);
    c.Description = l.position;
    c.EventFee = l.fee;
    c.TeamId = l.teamId;
    c.Paid = l.paid;
}

template <typename Container> int IndexOf(Container& container, int eventDrawId)
{
    for (int j = 0; j <= container.EntryCnt; ++j)
        if (container.Entry(j)->EventDrawId == eventDrawId) return j;
    return -1;
}

} // namespace

// The copies of the entry being updated, checked against their own events.
struct frmShowEntryLogic::CopyUpdate {
    std::vector<std::shared_ptr<clsEntry>> copies;
    std::vector<int> eventIds;
    ValidationResults records; // one per copy, then one per copy made into a linked event
    std::vector<StaleView::View> read; // each copy as it was read, before it took the lines
    bool stopped = false;      // a copy's cap check refuses the update
};

ActionResult frmShowEntryLogic::cmdUpdateEntry_Click()
{
    const auto counts = qScopeGuard([this] { RefreshEventCounts(); });
    clsEvent& ev = Event();
    if (ev.EventId < 1 || ev.ShowId != RaceId()) return ActionResult::Declined();
    if (!AllSheetActive()) {
        Ask::MsgBox(QStringLiteral("You must be on the 'All' sheet to update an entry"), Ask::Buttons::OK, QStringLiteral("Update entry"));
        return ActionResult::Declined();
    }
    if (!AllRowPicked(QStringLiteral("update"), QStringLiteral("Update entry"))) return ActionResult::Declined();
    const int p = SelectedAllEntry();
    if (p < 0) return ActionResult::Declined();
    const auto old = ev.Entry(p);
    const int d = old->EventDrawId;
    // The lines belong to the entry they were loaded from; any other row would take them blindly.
    if (LoadedEventDrawId() != d) {
        Ask::MsgBox(LoadedEventDrawId() == 0
                        ? QStringLiteral("Click the entry on the 'All' sheet to load it into the panel before you update it.")
                        : QStringLiteral("The selected entry is not the one loaded into the panel.  Click the entry on the 'All' "
                                         "sheet to load it before you update it."),
                    Ask::Buttons::OK, kUpdateEntry);
        return ActionResult::Declined();
    }
    const int n = ev.EventNoOfContestants;
    if (n < 1) return ActionResult::Declined();

    std::vector<EntryLine> lines;
    for (int i = 1; i <= n; ++i) {
        EntryLine l = GetEntryLine(i);
        if (IsNone(l.position)) l.position.clear();
        lines.push_back(l);
    }
    // The stored entry with the lines' contestants: everything else of its rows stays.
    auto updated = std::make_shared<clsEntry>();
    updated->ShowId = ev.ShowId;
    updated->EventId = ev.EventId;
    updated->EventDrawId = d;
    updated->GetEntry();
    if (!updated->HasContestantList()) return ActionResult::Failed(QStringLiteral("The entry could not be read."));
    for (int i = 0; i < n; ++i) TakeOwnSlot(*updated->Contestants(i), lines[static_cast<size_t>(i)]);
    updated->RegenerateMemberKey(n);
    const bool skipDuplicates = updated->MemberKey == old->MemberKey;

    EntryCheck check;
    if (!Module1::ValidateEntry(*updated, check, ev, skipDuplicates, d)) {
        const bool refused = EntryAdd::CapFailed(check);
        if (!EntryAdd::ConfirmDuplicate(check)) return ActionResult::Declined();
        if (refused) {
            check.IsUpdate = true;
            if (m_host.ValidateUpdate) m_host.ValidateUpdate({check}, kUpdateEntry);
            return ActionResult::Declined();
        }
    }

    CopyUpdate copies;
    if (ActionResult read = CheckCopies(d, lines, skipDuplicates, copies); !read) return read;
    if (copies.stopped) {
        if (m_host.ValidateUpdate) m_host.ValidateUpdate(copies.records, kUpdateEntry);
        return ActionResult::Declined();
    }

    const int carryover = static_cast<int>(Values::Val(fields.lblCEventDrawId));
    const int carryOverEvent = static_cast<int>(Values::Val(fields.lblCEventId));
    {
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()) return ActionResult::NotWritten(tx);
        // The entry and its copies as this screen and the checks read them, or nothing is written.
        std::vector<StaleView::View> views = StaleView::Of(ev, {d});
        views.insert(views.end(), copies.read.begin(), copies.read.end());
        if (ActionResult same = StaleView::Check(tx, ev.ShowId, views, kUpdateEntry); !same) return same;
        const QString stamp = Values::IsoDateTime(Clock::Now());
        if (ActionResult written = ReplaceEntryContestants(d, lines, copies, stamp); !written) return written;
        if (!EntryUpdate::WriteSlots(*updated, EntryUpdate::Slots::Own, stamp)
            || !ModelSql::Write(QStringLiteral("update EventDraw set CarryOver = ?, CarryOverEvent = ? "
                                               "where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                {carryover, carryOverEvent, ev.ShowId, ev.EventId, d}))
            return ActionResult::Failed(Messages::NotWritten);
        if (!tx.Commit()) return ActionResult::NotWritten(tx);
    }

    old->carryover = carryover;
    old->CarryOverEvent = carryOverEvent;
    old->HasCarryOvers = !copies.copies.empty()
                         || std::any_of(copies.records.begin(), copies.records.end(), [](const EntryCheck& c) { return c.Passed(); });
    RefreshUpdatedRows(*old, lines);
    if (!copies.records.empty() && m_host.ValidateUpdate) m_host.ValidateUpdate(copies.records, kUpdateEntry);
    return ActionResult::Done();
}

ActionResult frmShowEntryLogic::CheckCopies(int eventDrawId, const std::vector<EntryLine>& lines, bool skipDuplicates,
                                            CopyUpdate& out)
{
    const clsEvent& ev = Event();
    const auto refs = EntryUpdate::ReadCopies(ev.ShowId, ev.EventId, eventDrawId);
    if (!refs) return ActionResult::Failed(QStringLiteral("The carry-over copies of this entry could not be read."));
    for (const EntryUpdate::CopyRef& ref : *refs) {
        auto copy = std::make_shared<clsEntry>();
        copy->ShowId = ev.ShowId;
        copy->EventId = ref.eventId;
        copy->EventDrawId = ref.eventDrawId;
        copy->GetEntry();
        out.read.push_back(StaleView::Of(*copy, {true, false, false}));
        clsEvent target;
        target.ShowId = ev.ShowId;
        target.EventId = ref.eventId;
        target.GetEvent();
        // Who the copy holds follows the lines; its positions, fees, team and paid marks are its own.
        // Slots past the panel's lines stay as they are.
        if (copy->HasContestantList())
            for (int k = 0; k <= copy->ContCnt && k < static_cast<int>(lines.size()); ++k)
                TakeContestant(*copy->Contestants(k), lines[static_cast<size_t>(k)]);
        // Only the target's entries the copy could duplicate are read, and none when its team stays.
        if (!skipDuplicates && !Module1::LoadPossibleDuplicates(target, *copy))
            return ActionResult::Failed(QStringLiteral("The entries of %1 could not be read.").arg(target.EventName));
        copy->RegenerateMemberKey(target.EventNoOfContestants);
        out.records.emplace_back();
        EntryCheck& record = out.records.back();
        if (!Module1::ValidateEntry(*copy, record, target, skipDuplicates, copy->EventDrawId) && EntryAdd::CapFailed(record))
            out.stopped = true; // the other copies are still checked, so that the dialog shows them all
        record.IsUpdate = true;
        out.copies.push_back(copy);
        out.eventIds.push_back(ref.eventId);
    }
    return ActionResult::Done();
}

ActionResult frmShowEntryLogic::ReplaceEntryContestants(int eventDrawId, const std::vector<EntryLine>& lines, CopyUpdate& checked,
                                                        const QString& stamp)
{
    const clsEvent& ev = Event();
    for (const auto& copy : checked.copies)
        if (copy->HasContestantList() && !EntryUpdate::WriteSlots(*copy, EntryUpdate::Slots::Copy, stamp))
            return ActionResult::Failed(QStringLiteral("The carry-over copy into event %1 could not be written.").arg(copy->EventId));

    // Linked events without a copy get one of the entry as it now stands.
    auto source = std::make_shared<clsEntry>();
    source->ShowId = ev.ShowId;
    source->EventId = ev.EventId;
    source->EventDrawId = eventDrawId;
    source->GetEntry();
    if (!source->HasContestantList()) return ActionResult::Done();
    for (int k = 0; k <= source->ContCnt && k < static_cast<int>(lines.size()); ++k) {
        const auto c = source->Contestants(k);
        TakeContestant(*c, lines[static_cast<size_t>(k)]);
        c->Description = lines[static_cast<size_t>(k)].position;
    }
    source->RegenerateMemberKey(ev.EventNoOfContestants);
    const size_t tried = checked.records.size();
    ActionResult made = Module1::CarryOverEntry(*source, ev.ShowId, ev.EventId, checked.eventIds, checked.records);
    for (size_t i = tried; i < checked.records.size(); ++i) checked.records[i].IsUpdate = false;
    return made;
}

void frmShowEntryLogic::RefreshUpdatedRows(clsEntry& entry, const std::vector<EntryLine>& lines)
{
    clsEvent& ev = Event();
    const int d = entry.EventDrawId;
    const int n = static_cast<int>(lines.size());
    // The entry's records in the event, its rotation and its perf take the new slots.
    std::vector<std::shared_ptr<clsEntry>> records{ev.Entry(ev.SearchEventDrawIdEntry(d))};
    int section = -1, sectionEntry = -1;
    for (int i = 0; i <= ev.SectionCount && section < 0; ++i)
        if ((sectionEntry = IndexOf(*ev.Section(i), d)) >= 0) section = i;
    if (section >= 0) records.push_back(ev.Section(section)->Entry(sectionEntry));
    int perf = -1, perfEntry = -1;
    for (int i = 0; i <= ev.PerfCount && perf < 0; ++i)
        if ((perfEntry = IndexOf(*ev.Perf(i), d)) >= 0) perf = i;
    if (perf >= 0) records.push_back(ev.Perf(perf)->Entry(perfEntry));
    double teamRating = 0;
    for (const EntryLine& l : lines) teamRating += l.rating;
    for (const auto& record : records) {
        for (int k = 0; k < n; ++k) {
            if (k > record->ContCnt || !record->HasContestantList()) record->AddContestant(k);
            const auto c = record->Contestants(k);
            TakeOwnSlot(*c, lines[static_cast<size_t>(k)]);
            c->StockName = lines[static_cast<size_t>(k)].stockName;
        }
        record->carryover = entry.carryover;
        record->CarryOverEvent = entry.CarryOverEvent;
        record->HasCarryOvers = entry.HasCarryOvers;
        record->TeamRating = teamRating;
        record->RegenerateMemberKey(n);
    }

    Grid::SpreadSheet& all = m_sheets.fpSpread10.SheetAt(1);
    const int first = all.FindRowByTag(AllEntryId, d);
    if (first > 0) {
        PaintAllRow(all, first, ev.SearchEventDrawIdEntry(d));
        if (entry.carryover == 0)
            for (int k = 0; k < n; ++k)
                for (int col : {AllCoEvent, AllCoDraw}) all.SetText(col, first + k, QString());
    }
    if (m_bHasRotations && section >= 0)
        if (Grid::SpreadSheet* rotations = RotationSheet())
            if (const int row = rotations->FindRowByTag(1, d); row > 0) PaintRotationRow(*rotations, row, section, sectionEntry);
    if (m_bHasPerfs && perf >= 0)
        if (const int perfs = m_sheets.fpSpread10.SheetByName(QStringLiteral("Perfs")); perfs > 0)
            if (const int row = m_sheets.fpSpread10.SheetAt(perfs).FindRowByTag(1, d); row > 0)
                PaintPerfRow(m_sheets.fpSpread10.SheetAt(perfs), row, perf, perfEntry);
}

ActionResult frmShowEntryLogic::cmdRemove_Click()
{
    const auto counts = qScopeGuard([this] { RefreshEventCounts(); });
    if (!AllSheetActive()) {
        Ask::MsgBox(QStringLiteral("You must be on the 'All' sheet to remove an entry"), Ask::Buttons::OK, kRemoveEntry);
        return ActionResult::Declined();
    }
    if (Event().EventId < 1 || Event().ShowId != RaceId()) return ActionResult::Declined();
    if (!AllRowPicked(QStringLiteral("remove"), kRemoveEntry)) return ActionResult::Declined();
    const int p = SelectedAllEntry();
    if (p < 0) return ActionResult::Declined();
    clsEvent& ev = Event();
    const int d = ev.Entry(p)->EventDrawId;
    if (d <= 0) return ActionResult::Declined();

    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), QStringLiteral("select count(*) from EventDraw where RaceId = ? and CarryOver = ?"),
                                  {ev.ShowId, d}, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok || rs.Bof() || rs.Eof())
        return ActionResult::Failed(QStringLiteral("The carry-over copies of this entry could not be counted."));
    const int copies = Values::ToInt(rs.Value(0));
    const QString question =
        copies > 0 ? QStringLiteral("There are %1 entries that have a carry over from this entry.  Are you sure you want to remove?").arg(copies)
                   : QStringLiteral("Are you sure you want to remove this entry?");
    if (Ask::MsgBox(question, Ask::Buttons::YesNo, QStringLiteral("Remove"), Ask::Icon::Question) != Ask::Answer::Yes)
        return ActionResult::Declined();

    // The rows go first, so that a refusal leaves the sheets and the loaded objects as they were;
    // and only the entry this screen shows: not one another workstation changed or put in its place.
    {
        WriteTransaction tx(Module1::Db());
        if (ActionResult same = StaleView::Check(tx, ev.ShowId, StaleView::Of(ev, {d}), kRemoveEntry); !same) return same;
        if (!clsEntry::DeleteRows(ev.ShowId, ev.EventId, d)) return ActionResult::Failed(Messages::NotWritten);
        if (!tx.Commit()) return ActionResult::NotWritten(tx);
    }
    RemoveGridEntry(m_sheets.fpSpread10.SheetAt(1).SelectedRow());
    for (int i = 0; i <= ev.SectionCount; ++i)
        if (const int j = IndexOf(*ev.Section(i), d); j >= 0) ev.Section(i)->RemoveEntry(j);
    for (int i = 0; i <= ev.PerfCount; ++i)
        if (const int j = IndexOf(*ev.Perf(i), d); j >= 0) ev.Perf(i)->RemoveEntry(j);
    ev.RemoveEntry(p);
    // Copies in this event no longer point to it, as their rows do not.
    for (int i = 0; i <= ev.EntryCnt; ++i)
        if (const auto e = ev.Entry(i); e->carryover == d) e->carryover = 0;
    if (m_loadedEntry.eventDrawId == d && m_loadedEntry.eventId == ev.EventId) m_loadedEntry = {};
    return ActionResult::Done();
}
