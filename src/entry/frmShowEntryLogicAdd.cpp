// Adding entries from the entry panel: the room in the chosen rotation and perf, the checks, the
// entry written with its carry-over copies, the sheets' appends, then the lines' draw entries; and
// the carry-over source choice of both panels.
#include "entry/EntryAdd.h"
#include "entry/frmShowEntryLogic.h"

#include <QScopeGuard>

#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "model/StaleView.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

bool NoPosition(const QString& position) { return position.trimmed().compare(QLatin1String("None"), Qt::CaseInsensitive) == 0; }

const QString kAddEntry = QStringLiteral("Add Entry");

} // namespace

bool frmShowEntryLogic::EventLoaded() const
{
    const clsEvent& ev = Event();
    return ev.EventId > 0 && ev.ShowId == RaceId() && static_cast<int>(Values::Val(fields.lblEventId)) == ev.EventId;
}

frmShowEntryLogic::AddTarget frmShowEntryLogic::ChosenTarget()
{
    clsEvent& ev = Event();
    const Choice& rotation = m_bRoperAdd ? fields.cbxRoperGroup : fields.cbxBaseGroup;
    const Choice& perf = m_bRoperAdd ? fields.cbxRoperPerf : fields.cbxBasePerf;
    AddTarget t;
    t.r = rotation.index >= 0 ? static_cast<int>(rotation.Data()) : -1;
    t.sectionId = ev.Section(t.r)->SectionId;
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

std::shared_ptr<clsEntry> frmShowEntryLogic::EntryFromLines(const AddTarget& t)
{
    const clsEvent& ev = Event();
    auto entry = std::make_shared<clsEntry>();
    entry->ShowId = RaceId();
    entry->EventId = ev.EventId;
    entry->carryover = static_cast<int>(Values::Val(fields.lblCEventDrawId));
    entry->CarryOverEvent = static_cast<int>(Values::Val(fields.lblCEventId));
    entry->SectionId = t.sectionId;
    entry->PerfId = t.perfId;
    entry->PerfEventId = t.perfEventId;
    entry->PickDraw = 1;
    double teamRating = 0;
    std::vector<EntryLine> lines;
    for (int i = 1; i <= ev.EventNoOfContestants; ++i) lines.push_back(GetEntryLine(i));
    // The members' names in one read (a member without a row keeps none).
    QHash<int, std::pair<QString, QString>> names;
    if (!lines.empty()) {
        QVariantList ids;
        for (const EntryLine& l : lines) ids << static_cast<int>(l.memberId);
        Recordset rs = ModelSql::Query(QStringLiteral("select memberid, lastname, firstname from members where memberid in (")
                                           + ColumnTable::Marks(lines.size()) + QStringLiteral(") order by rowid"),
                                       ids);
        ModelSql::ForEachRow(rs, [&](Recordset& r) {
            names.insert(Values::ToInt(r.Value(0)), {Values::Text(r.Value(1)), Values::Text(r.Value(2))});
        });
    }
    for (int i = 1; i <= ev.EventNoOfContestants; ++i) {
        const EntryLine& l = lines[static_cast<size_t>(i - 1)];
        entry->AddContestant(i - 1);
        const auto c = entry->Contestants(i - 1);
        c->StoreMemberId(static_cast<int>(l.memberId));
        if (const auto name = names.constFind(c->MemberId()); name != names.constEnd()) {
            c->LastName = name->first;
            c->FirstName = name->second;
        }
        c->StockId = l.stockId;
        c->StockTypeId = l.stockType;
        c->Description = NoPosition(l.position) || l.memberId == 0 ? QString() : l.position;
        c->MemberRating = l.rating;
        c->EventFee = l.fee;
        c->TeamId = l.teamId;
        c->Paid = l.paid;
        c->StockName = l.stockName;
        teamRating += l.rating;
    }
    entry->TeamRating = teamRating;
    entry->RegenerateMemberKey(ev.EventNoOfContestants);
    return entry;
}

ActionResult frmShowEntryLogic::cmdAdd_Click()
{
    const auto counts = qScopeGuard([this] { RefreshEventCounts(); });
    if (!EventLoaded() || Event().EventNoOfContestants < 1) return ActionResult::Declined();
    clsEvent& ev = Event();
    std::vector<EntryLine> lines;
    for (int i = 1; i <= ev.EventNoOfContestants; ++i) lines.push_back(GetEntryLine(i));
    if (EntryAdd::RefuseWithoutMember(lines)) return ActionResult::Declined();
    const std::optional<int> count = Values::CheckedInt(fields.txtNoOfEntries, 0, INT_MAX);
    if (!count) {
        Ask::MsgBox(TypedNumber::WholeNumberNeeded(QStringLiteral("# of entries"), 0, INT_MAX), Ask::Buttons::OK, kAddEntry);
        return ActionResult::Declined();
    }
    const qint64 n = *count;
    const AddTarget t = ChosenTarget();
    const auto rotation = ev.Section(t.r);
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
    // sheets get the entries once they are committed.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    // Another workstation may have removed the event, or the show, since it was loaded.
    if (ActionResult same = StaleView::CheckEvent(tx, ev, kAddEntry); !same) return same;
    const int listed = ev.EntryCnt;
    auto unlist = qScopeGuard([&ev, listed] { ev.EntryCnt = listed; });
    std::vector<std::pair<std::shared_ptr<clsEntry>, ValidationResults>> passes;
    for (qint64 k = 1; k <= n; ++k) {
        const auto entry = EntryFromLines(t);
        ValidationResults results(1);
        if (!Module1::ValidateEntry(*entry, results[0], ev, false)) {
            EntryCheck& check = results[0];
            const bool capFailed = EntryAdd::CapFailed(check);
            // An open slot alone does not stop an add.
            check.MembersOk = true;
            if (!EntryAdd::ConfirmDuplicate(check)) return ActionResult::Declined();
            if (capFailed) {
                Ask::MsgBox(EntryAdd::FailureText(check), Ask::Buttons::OK, QStringLiteral("Info"));
                return ActionResult::Declined();
            }
        }
        entry->EventName = ev.EventName;
        const ActionResult written = EntryAdd::CreateWithCopies(*entry, ev.EventEntryDraw, results);
        if (!written) return written;
        if (!KeepDisplayOrder(*entry, rotation->EntryCnt + 1 + static_cast<int>(passes.size())))
            return ActionResult::Failed(QStringLiteral("The entry could not be written; nothing was added."));
        entry->HasCarryOvers = std::any_of(results.begin() + 1, results.end(), [](const EntryCheck& c) { return c.Passed(); });
        ev.AddEntryItem(*entry);
        passes.emplace_back(entry, std::move(results));
    }
    std::vector<std::shared_ptr<clsEntry>> draws;
    if (const ActionResult written = WriteDrawEntries(t, static_cast<int>(passes.size()), draws); !written) return written;
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    ev.EntryCnt = listed;
    unlist.dismiss();

    for (auto& [entry, results] : passes) {
        if (results.size() > 1 && m_host.ValidateUpdate) m_host.ValidateUpdate(results, kAddEntry);
        AddEntryToEvent(*entry, rotation->EntryCnt + 1, t.r, t.p);
        Grid::SpreadSheet& all = m_sheets.fpSpread10.SheetAt(1);
        all.SetActiveCell(1, all.MaxRows());
    }

    // The lines' counts are refreshed once, after the draw entries.
    ResetCarryOverStrip(QStringLiteral("No Carry Over"));
    fields.txtNoOfEntries = QStringLiteral("1");
    if (!m_bRoperAdd) {
        m_sheets.fpSpread8.SetActiveCell(ColLineContestant, 1);
        fpSpread8_Click(ColLineContestant, 1);
    }
    ShowDrawEntries(t, draws);
    return ActionResult::Done();
}

bool frmShowEntryLogic::KeepDisplayOrder(clsEntry& entry, int displayOrderHint)
{
    if (entry.DisplayOrder != 0) return true;
    entry.DisplayOrder = displayOrderHint + 1;
    return ModelSql::Write(QStringLiteral("update EventDraw set DisplayOrder = ? where RaceId = ? and EventDrawId = ?"),
                           {entry.DisplayOrder, RaceId(), entry.EventDrawId});
}

void frmShowEntryLogic::AddEntryToEvent(clsEntry& entry, int displayOrderHint, int r, int p)
{
    clsEvent& ev = Event();
    KeepDisplayOrder(entry, displayOrderHint);
    // The lists copy the row's columns; what a load builds beside them is carried over here.
    auto built = [&entry](const std::shared_ptr<clsEntry>& copy) {
        copy->TeamRating = entry.TeamRating;
        copy->HasCarryOvers = entry.HasCarryOvers;
    };
    ev.AddEntryItem(entry);
    built(ev.Entry(ev.EntryCnt));
    AddAllGridEntry(ev.EntryCnt);
    const auto rotation = ev.Section(r);
    rotation->AddEntryItem(entry);
    built(rotation->Entry(rotation->EntryCnt));
    if (ev.SectionCount > 0) AddRotationGridEntries(r, rotation->EntryCnt);
    if (ev.PerfCount >= 0 && p >= 0) {
        const auto perf = ev.Perf(p);
        perf->AddEntryItem(entry);
        built(perf->Entry(perf->EntryCnt));
        AddPerfGridEntry1(p, perf->EntryCnt);
    }
}

void frmShowEntryLogic::RefreshLineCounts()
{
    const int lines = std::min(LineCount(), m_sheets.fpSpread8.MaxRows());
    if (lines < 1) return;
    // Every line's member counted in one read (member 0 counts the open slots, as a line's own
    // count does); a member without rows, or a read that failed, counts 0.
    QVariantList params{RaceId(), Event().EventId};
    for (int i = 1; i <= lines; ++i) params << GetEntryLine(i).memberId;
    Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, count(*) from EventDrawContestants where RaceId = ? and EventId = ? "
                                                  "and MemberId in (")
                                       + ColumnTable::Marks(static_cast<size_t>(lines)) + QStringLiteral(") group by MemberId"),
                                   params);
    QHash<qint64, int> counts;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { counts.insert(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))); });
    for (int i = 1; i <= lines; ++i) {
        EntryLine l = GetEntryLine(i);
        l.entryCount = counts.value(l.memberId, 0);
        SetEntryLine(i, l);
    }
}

void frmShowEntryLogic::ShowAllSheetEnd()
{
    if (m_host.ShowAllSheetEnd) m_host.ShowAllSheetEnd();
}

std::shared_ptr<clsEntry> frmShowEntryLogic::DrawEntryFromLine(const EntryLine& l, const AddTarget& t)
{
    const clsEvent& ev = Event();
    auto entry = std::make_shared<clsEntry>();
    entry->ShowId = RaceId();
    entry->EventId = ev.EventId;
    entry->SectionId = t.sectionId;
    entry->PerfId = t.perfId;
    entry->PerfEventId = t.perfEventId;
    entry->PickDraw = 2;
    entry->EventName = ev.EventName;
    entry->TeamRating = l.rating;
    for (int i = 0; i < std::max(ev.EventNoOfContestants, 1); ++i) {
        entry->AddContestant(i);
        const auto c = entry->Contestants(i);
        // The partners' slots stay open for the draw pot, each with the roper's amount.
        c->EventFee = l.fee;
        if (i > 0) continue;
        c->setMemberId(static_cast<int>(l.memberId));
        c->StockId = l.stockId;
        c->StockTypeId = l.stockType;
        c->StockName = l.stockName;
        c->Description = l.position;
        c->MemberRating = l.rating;
        c->TeamId = l.teamId;
        c->Paid = l.paid;
    }
    entry->RegenerateMemberKey(ev.EventNoOfContestants);
    return entry;
}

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
    ShowDrawEntries(t, draws);
    return ActionResult::Done();
}

ActionResult frmShowEntryLogic::WriteDrawEntries(const AddTarget& t, int entriesBefore, std::vector<std::shared_ptr<clsEntry>>& draws)
{
    clsEvent& ev = Event();
    const int listed = ev.Section(t.r)->EntryCnt + 1 + entriesBefore;
    for (int i = 1; i <= ev.EventNoOfContestants; ++i) {
        const EntryLine l = GetEntryLine(i);
        if (l.memberId <= 0) continue;
        for (int k = 0; k < l.drawEntries; ++k) {
            // A fresh entry each time: a created entry keeps its go link and team number.
            const auto entry = DrawEntryFromLine(l, t);
            if (!entry->CreateEntry(false, false, false) || !KeepDisplayOrder(*entry, listed + static_cast<int>(draws.size())))
                return ActionResult::Failed(QStringLiteral("A draw entry of %1 could not be written; nothing was added.").arg(l.memberName));
            draws.push_back(entry);
        }
    }
    return ActionResult::Done();
}

void frmShowEntryLogic::ShowDrawEntries(const AddTarget& t, const std::vector<std::shared_ptr<clsEntry>>& draws)
{
    for (const auto& entry : draws) AddEntryToEvent(*entry, Event().Section(t.r)->EntryCnt + 1, t.r, t.p);
    RefreshLineCounts();
    if (!m_bRoperAdd) {
        m_sheets.fpSpread8.SetActiveCell(ColLineContestant, 1);
        fpSpread8_Click(ColLineContestant, 1);
    }
    ShowAllSheetEnd();
}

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

void frmShowEntryLogic::cmdCarryOver_Click()
{
    if (!EventLoaded()) return;
    const int lines = m_sheets.fpSpread8.MaxRows();
    if (lines < 1) return;
    CarryOverRequest request{Event().ShowId, Event().EventNoOfContestants, GetEntryLine(lines).stockName, {}};
    for (int i = 1; i <= lines; ++i) {
        const qint64 member = GetEntryLine(i).memberId;
        if (member == 0) return;
        if (i <= request.noOfContestants) request.memberIds.push_back(member);
    }
    OpenCarryOver(request);
}

void frmShowEntryLogic::cmdRopCarryOver_Click()
{
    if (!EventLoaded()) return;
    CarryOverRequest request{Event().ShowId, Event().EventNoOfContestants, QString(), {}};
    for (int i = 1; i <= request.noOfContestants; ++i) request.memberIds.push_back(GetEntryLine(i).memberId);
    OpenCarryOver(request);
    fields.fpSpread17Entry = fields.lblCEntry;
    fields.fpSpread17Event = fields.lblCEvent;
}
