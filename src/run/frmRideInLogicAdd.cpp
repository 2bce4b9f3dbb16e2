// Adding ride-ins: the pick entries of the grid's rows, each checked, written with its carry-over
// copies and put into the run page's event and grid once committed; the rows' draw entries; and
// the roping layout's add over rows 1 and 2.
#include "run/frmRideInLogic.h"

#include "core/Module1.h"
#include "entry/EntryAdd.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kAddEntry = QStringLiteral("Add Entry");

ActionResult Refused(const ActionResult& result)
{
    if (!result.Message.isEmpty()) Ask::MsgBox(result.Message, Ask::Buttons::OK, kAddEntry, Ask::Icon::Warning);
    return result;
}

// A "# of Draws" box as a whole number; empty or no number counts 0.
int DrawsOf(const QString& text) { return std::max(0, Values::CInt(Values::Val(text))); }

} // namespace

frmRideInLogic::Target frmRideInLogic::ChosenTarget() const
{
    const Choice& rotation = m_bRoping ? fields.cbxRoperGroup : fields.cbxGroup;
    const Choice& perf = m_bRoping ? fields.cbxRoperPerf : fields.cbxPerf;
    Target t;
    t.r = rotation.index >= 0 ? static_cast<int>(rotation.Data()) : 0;
    t.sectionId = m_oEvent.Section(t.r)->SectionId;
    if (m_oEvent.PerfCount < 0) return t;
    t.p = m_oEvent.PerfCount >= 1 && perf.index >= 0 ? static_cast<int>(perf.Data()) : 0;
    // The perf and its group's event, so the entry stays in its perf after a reload.
    t.perfId = m_oEvent.Perf(t.p)->PerfId;
    t.perfEventId = m_oEvent.PerfEventId;
    return t;
}

std::shared_ptr<clsEntry> frmRideInLogic::PickEntry(const Target& t) const
{
    const int n = m_oEvent.EventNoOfContestants;
    auto entry = std::make_shared<clsEntry>();
    entry->ShowId = m_oEvent.ShowId;
    entry->EventId = m_oEvent.EventId;
    entry->EventName = m_oEvent.EventName;
    entry->SectionId = t.sectionId;
    entry->PerfId = t.perfId;
    entry->PerfEventId = t.perfEventId;
    entry->PickDraw = 1;
    std::vector<EntryLine> lines;
    QVariantList ids;
    for (int row = 1; row <= n; ++row) {
        lines.push_back(GetGridRow(row));
        ids << lines.back().memberId;
    }
    // The members' names for the run grid, in one read.
    QHash<qint64, std::pair<QString, QString>> names;
    Recordset rs = ModelSql::Query(QStringLiteral("select MemberId, LastName, FirstName from Members where MemberId in (")
                                       + ColumnTable::Marks(lines.size()) + QStringLiteral(")"),
                                   ids);
    ModelSql::ForEachRow(rs, [&](Recordset& r) { names.insert(Values::ToLong(r.Value(0)), {Values::Text(r.Value(1)), Values::Text(r.Value(2))}); });
    double teamRating = 0;
    for (int i = 0; i < n; ++i) {
        const EntryLine& l = lines[static_cast<size_t>(i)];
        entry->AddContestant(i);
        const auto c = entry->Contestants(i);
        c->StoreMemberId(static_cast<int>(l.memberId));
        if (const auto name = names.constFind(l.memberId); name != names.constEnd()) {
            c->LastName = name->first;
            c->FirstName = name->second;
        }
        c->StockId = l.stockId;
        c->StockTypeId = l.stockType;
        c->StockName = l.stockName;
        c->Description = l.position.toUpper() == QLatin1String("NONE") || l.memberId == 0 ? QString() : l.position;
        c->MemberRating = l.rating;
        c->EventFee = l.fee;
        c->TeamId = l.teamId;
        c->Paid = l.paid;
        teamRating += l.rating;
    }
    entry->TeamRating = teamRating;
    entry->RegenerateMemberKey(n);
    return entry;
}

std::shared_ptr<clsEntry> frmRideInLogic::DrawEntry(const EntryLine& l, const Target& t) const
{
    auto entry = std::make_shared<clsEntry>();
    entry->ShowId = m_oEvent.ShowId;
    entry->EventId = m_oEvent.EventId;
    entry->EventName = m_oEvent.EventName;
    entry->SectionId = t.sectionId;
    entry->PerfId = t.perfId;
    entry->PerfEventId = t.perfEventId;
    entry->PickDraw = 2;
    for (int i = 0; i < std::max(m_oEvent.EventNoOfContestants, 1); ++i) {
        entry->AddContestant(i);
        const auto c = entry->Contestants(i);
        // The partners' slots stay open for the draw pot, each with the same amount.
        c->EventFee = l.fee;
        if (i > 0) continue;
        c->setMemberId(static_cast<int>(l.memberId));
        c->StockId = l.stockId;
        c->StockTypeId = l.stockType;
        c->Description = l.position;
        c->MemberRating = l.rating;
        c->TeamId = l.teamId;
        c->Paid = l.paid;
    }
    entry->RegenerateMemberKey(m_oEvent.EventNoOfContestants);
    return entry;
}

ActionResult frmRideInLogic::cmdAdd_Click()
{
    if (!EventLoaded() || m_oEvent.EventNoOfContestants < 1 || Rows() < m_oEvent.EventNoOfContestants) return ActionResult::Declined();
    const std::optional<int> count = Values::CheckedInt(fields.txtNoOfEntries, 0, 999);
    if (!count) {
        Ask::MsgBox(TypedNumber::WholeNumberNeeded(QStringLiteral("# of entries"), 0, 999), Ask::Buttons::OK, kAddEntry);
        return ActionResult::Declined();
    }
    std::vector<EntryLine> lines;
    for (int row = 1; row <= m_oEvent.EventNoOfContestants; ++row) lines.push_back(GetGridRow(row));
    if (*count > 0 && EntryAdd::RefuseWithoutMember(lines)) return ActionResult::Declined();
    const Target t = ChosenTarget();

    // Each pass is one transaction: a refused or failed pass ends the press, the earlier ones stay.
    for (int k = 1; k <= *count; ++k) {
        const auto entry = PickEntry(t);
        ValidationResults results(1);
        if (!Module1::ValidateEntry(*entry, results[0], m_oEvent, false)) {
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
        if (const ActionResult written = EntryAdd::CreateWithCopies(*entry, false, results); !written) return Refused(written);
        if (results.size() > 1 && m_host.ValidateUpdate) m_host.ValidateUpdate(results, kAddEntry);
        entry->HasCarryOvers = std::any_of(results.begin() + 1, results.end(), [](const EntryCheck& c) { return c.Passed(); });
        AddToRunGrid(*entry, m_oEvent.Section(t.r)->EntryCnt + 1, t.r, t.p);
    }
    RefreshCounts();
    fields.txtNoOfEntries = QStringLiteral("1");
    if (!m_bRoperAdd) BackToFirstRow();
    return AddDrawEntries();
}

ActionResult frmRideInLogic::AddDrawEntries()
{
    if (!EventLoaded()) return ActionResult::Declined();
    const Target t = ChosenTarget();
    {
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()) return Refused(ActionResult::NotWritten(tx));
        for (int row = 1; row <= Rows(); ++row) {
            const EntryLine l = GetGridRow(row);
            if (l.memberId <= 0) continue;
            for (int k = 0; k < l.drawEntries; ++k) {
                // A fresh entry each time: a written entry keeps its go link and team number.
                if (!DrawEntry(l, t)->CreateEntry(false, false, false)) {
                    tx.Rollback();
                    return Refused(ActionResult::Failed(
                        QStringLiteral("A draw entry of %1 could not be written; no draw entry was added.").arg(l.memberName)));
                }
            }
        }
        if (!tx.Commit()) return Refused(ActionResult::NotWritten(tx));
    }
    RefreshCounts();
    if (!m_bRoperAdd) BackToFirstRow();
    return ActionResult::Done();
}

ActionResult frmRideInLogic::cmdAddRoper_Click()
{
    if (!EventLoaded() || m_grid.MaxRows() < 2) return ActionResult::Declined();
    fields.txtNoOfEntries = QStringLiteral("1");
    const struct {
        int row;
        const char* position;
        bool paid;
        const QString& draws;
    } sides[] = {{1, "Header", fields.optHeaderPaid, fields.txtHeaderDraw}, {2, "Heeler", fields.optHeelerPaid, fields.txtHeelerDraw}};
    bool both = true;
    for (const auto& side : sides) {
        int row = side.row;
        EntryLine l = GetGridRow(row);
        if (side.paid) l.paid = true;
        l.drawEntries = DrawsOf(side.draws);
        l.position = QString::fromLatin1(side.position);
        PutGridRow(row, l);
        both = both && l.memberId > 0;
    }
    m_bRoperAdd = true;
    const auto done = qScopeGuard([this] { m_bRoperAdd = false; });
    return both ? cmdAdd_Click() : AddDrawEntries();
}

void frmRideInLogic::AddToRunGrid(clsEntry& entry, int displayOrder, int r, int p)
{
    clsEvent& ev = m_oEvent;
    if (entry.DisplayOrder == 0) {
        entry.DisplayOrder = displayOrder + 1;
        ModelSql::Write(QStringLiteral("update EventDraw set DisplayOrder = ? where RaceId = ? and EventDrawId = ?"),
                        {entry.DisplayOrder, ev.ShowId, entry.EventDrawId});
    }
    // The lists copy the row's columns; what a load builds beside them is carried over here.
    auto built = [&entry](const std::shared_ptr<clsEntry>& copy) {
        copy->TeamRating = entry.TeamRating;
        copy->HasCarryOvers = entry.HasCarryOvers;
    };
    ev.AddEntryItem(entry);
    built(ev.Entry(ev.EntryCnt));
    if (m_host.AddAllGridEntry) m_host.AddAllGridEntry(ev.EntryCnt);
    const auto rotation = ev.Section(r);
    rotation->AddEntryItem(entry);
    built(rotation->Entry(rotation->EntryCnt));
    if (ev.SectionCount > 0 && m_host.AddGridEntry) m_host.AddGridEntry(r, rotation->EntryCnt);
    if (ev.PerfCount >= 0) {
        const auto perf = ev.Perf(p);
        perf->AddEntryItem(entry);
        built(perf->Entry(perf->EntryCnt));
        if (m_host.AddPerfGridEntry1) m_host.AddPerfGridEntry1(p, perf->EntryCnt);
    }
}

void frmRideInLogic::RefreshCounts()
{
    for (int row = 1; row <= Rows(); ++row) {
        int at = row;
        EntryLine l = GetGridRow(row);
        l.entryCount = EntryLines::CountMemberEntries(m_oEvent.ShowId, m_oEvent.EventId, l.memberId);
        PutGridRow(at, l);
    }
}

void frmRideInLogic::BackToFirstRow()
{
    if (m_grid.MaxRows() < 1) return;
    m_grid.SetActiveCell(EntryLines::ColContestant, 1);
    fpSpread8_Click(EntryLines::ColContestant, 1);
}
