// Adding ride-ins: the pick entries of the grid's rows, each checked, written with its carry-over
// copies and put into the run page's event and grid once committed; the rows' draw entries; and
// the roping layout's add over rows 1 and 2.
#include "run/frmRideInLogic.h"

#include "core/Module1.h"
#include "sheets/EntryAdd.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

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

frmRideInLogic::AddTarget frmRideInLogic::ChosenTarget() const
{
    const Choice& rotation = m_bRoping ? fields.cbxRoperGroup : fields.cbxGroup;
    const Choice& perf = m_bRoping ? fields.cbxRoperPerf : fields.cbxPerf;
    AddTarget t;
    t.r = rotation.index >= 0 ? static_cast<int>(rotation.Data()) : 0;
    t.sectionId = m_oEvent.Section(t.r)->SectionId;
    if (m_oEvent.PerfCount < 0) return t;
    t.p = m_oEvent.PerfCount >= 1 && perf.index >= 0 ? static_cast<int>(perf.Data()) : 0;
    // The perf and its group's event, so the entry stays in its perf after a reload.
    t.perfId = m_oEvent.Perf(t.p)->PerfId;
    t.perfEventId = m_oEvent.PerfEventId;
    return t;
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
    const AddTarget t = ChosenTarget();

    // Each pass is one transaction: a refused or failed pass ends the press, the earlier ones stay.
    for (int k = 1; k <= *count; ++k) {
        const auto entry = PickEntry(m_oEvent, m_oEvent.ShowId, t);
        ValidationResults results;
        if (!EntryAdd::CheckToAdd(*entry, results, m_oEvent)) return ActionResult::Declined();
        if (const ActionResult written = EntryAdd::CreateWithCopies(*entry, false, results); !written) return Refused(written);
        if (results.size() > 1 && m_host.ValidateUpdate) m_host.ValidateUpdate(results, kAddEntry);
        entry->HasCarryOvers = std::any_of(results.begin() + 1, results.end(), [](const EntryCheck& c) { return c.Passed(); });
        AddToRunGrid(*entry, m_oEvent.Section(t.r)->EntryCnt + 1, t.r, t.p);
    }
    RefreshCounts();
    fields.txtNoOfEntries = QStringLiteral("1");
    if (!m_bRoperAdd) BackToFirstLine();
    return AddDrawEntries();
}

ActionResult frmRideInLogic::AddDrawEntries()
{
    if (!EventLoaded()) return ActionResult::Declined();
    const AddTarget t = ChosenTarget();
    {
        WriteTransaction tx(Module1::Db());
        if (!tx.Active()) return Refused(ActionResult::NotWritten(tx));
        for (int row = 1; row <= Rows(); ++row) {
            const EntryLine l = GetGridRow(row);
            if (l.memberId <= 0) continue;
            for (int k = 0; k < l.drawEntries; ++k) {
                // A fresh entry each time: a written entry keeps its go link and team number.
                if (!DrawEntry(m_oEvent, m_oEvent.ShowId, l, t)->CreateEntry(false, false, false)) {
                    tx.Rollback();
                    return Refused(ActionResult::Failed(
                        QStringLiteral("A draw entry of %1 could not be written; no draw entry was added.").arg(l.memberName)));
                }
            }
        }
        if (!tx.Commit()) return Refused(ActionResult::NotWritten(tx));
    }
    RefreshCounts();
    if (!m_bRoperAdd) BackToFirstLine();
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
    AddToEvent(m_oEvent, entry, displayOrder, r, p, {m_host.AddAllGridEntry, m_host.AddGridEntry, m_host.AddPerfGridEntry1});
}

void frmRideInLogic::RefreshCounts() { RefreshLineCounts(m_oEvent.ShowId, m_oEvent.EventId, Rows()); }
