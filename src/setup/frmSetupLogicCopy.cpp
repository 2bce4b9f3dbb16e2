// The setup page's Duplicate tab: copying the loaded event, with its entries when asked.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "core/bulk/BulkInsert.h"
#include "model/Codes.h"
#include "model/EntryColumns.h"
#include "model/EntryIds.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <algorithm>

namespace {

// Rows of one table in as few statements as the bound-value limit allows (on the server, one).
template <class Row>
bool InsertRows(const QString& table, const ColumnTable::Picked<Row>& cols, const std::vector<const Row*>& rows)
{
    return BulkInsert::Rows(table, ColumnTable::NameList(cols), cols.size(), rows.size(),
                            [&](size_t i, QVariantList& values) { ColumnTable::AppendValues(cols, *rows[i], values); });
}

struct CopyOptions {
    bool keepTeam = false, keepTime = false, assignDraw = false;
};

// Turns a loaded entry of the source into the copy's entry number `index` (0-based, in copy order)
// with id `id`, as a new entry of an unlocked event is made; its slots become the copy's slots,
// padded with open ones up to `slotCount`. A paid contestant is copied unpaid: no money was taken.
std::vector<std::shared_ptr<clsContestant>> MakeCopiedEntry(clsEntry& e, qint64 showId, int eventId, int id, int index, int slotCount,
                                                             const CopyOptions& o, const QString& now)
{
    e.ShowId = showId;
    e.EventId = eventId;
    e.EventDrawId = id;
    e.DisplayOrder = index + 1;
    e.DrawNumber = o.assignDraw ? index + 1 : 0;
    e.EntryName.clear();
    e.StockNumber.clear();
    e.carryover = 0;
    e.CarryOverEvent = 0;
    e.GoShowId = showId;
    e.GoEventId = eventId;
    e.GoEventDrawId = id;
    if (!o.keepTeam) e.EntryNumber.clear();
    if (e.EntryNumber.isEmpty()) e.EntryNumber = QStringLiteral("0"); // the draw number it had when inserted
    if (!o.keepTime) {
        e.TimerTime = e.PenaltyTime = e.FinalTime = 0.0;
        e.NoPenned = 0;
        e.RunStatus = NotRun;
        e.TimeStatus.clear();
        e.Status.clear();
    }
    e.Earnings = QStringLiteral("0");
    e.HandiCap = 0.0;
    e.Futurity = false;
    e.LateEntry = false;
    e.AssignedToDraw = true;
    e.SectionDraw = 0;
    e.PerfDraw = 0;
    e.Rank1 = e.Rank2 = 0;
    e.Workstation = Module1::WorkstationName;
    e.UserId = Module1::CurrentUserName;
    if (!Values::IsIso(e.DateEntered)) e.DateEntered = now;

    std::vector<std::shared_ptr<clsContestant>> made;
    const int stored = e.HasContestantList() ? e.ContCnt + 1 : 0;
    for (int j = 0; j < std::max(stored, slotCount); ++j) {
        auto c = j < stored ? e.Contestants(j) : std::make_shared<clsContestant>();
        c->ShowId = showId;
        c->EventId = eventId;
        c->EventDrawId = id;
        c->EntryOrder = j + 1;
        c->Points = 0.0;
        c->Earnings = 0.0;
        c->EntryDate = now;
        c->Paid = false;
        made.push_back(std::move(c));
    }
    return made;
}

// The source entries' stock types, which the event's entry list does not carry.
QHash<int, int> StockTypes(qint64 showId, int eventId)
{
    QHash<int, int> types;
    Recordset rs = ModelSql::Query(QStringLiteral("select EventDrawId, StockType from EventDraw where RaceId = ? and EventId = ?"),
                                   {showId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { types.insert(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))); });
    return types;
}

} // namespace

void frmSetupLogic::chkCopy_Click() { fields.copyOptionsEnabled = fields.chkCopy; }

void frmSetupLogic::WorkingGo(const QString& caption)
{
    fields.lblWorkingGo = caption;
    if (ShowWorkingGo) ShowWorkingGo();
}

ActionResult frmSetupLogic::cmdCopy_Click()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    QString name = fields.txtEventName.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Copy of ") + Event().EventName;
    const ActionResult result = CopyEvent(RaceId(), Event().EventId, name);
    if (!ScreenErrors::Report(result)) return result;
    cbxRace_Click(fields.cbxRace.index); // selects and loads the copy
    return result;
}

ActionResult frmSetupLogic::CopyEvent(qint64 showId, int sourceId, const QString& name)
{
    WorkingGo(QStringLiteral("Creating Event: ") + name);
    clsEvent copy;
    copy.ShowId = showId;
    copy.EventId = sourceId;
    copy.GetEvent();

    // Each ticked order replaces the one before: Entry ID order over Orig over Reverse.
    int sort = 0;
    if (fields.chkReverseOrder) sort = SortDrawDescending;
    if (fields.chkOrigDrawOrder) sort = SortDraw;
    if (fields.chkEntryOrder) sort = SortAsEntered;
    const bool withEntries = fields.chkCopy && sort != 0;
    QHash<int, int> stockTypes;
    if (withEntries) {
        copy.LoadEntries(sort);
        stockTypes = StockTypes(showId, sourceId);
    } else {
        copy.EntryCnt = -1;
    }

    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    copy.EventName = name;
    copy.EventLocked = false;
    // The event row with its positions, divisions and handicap bands, each written once here.
    if (!copy.CreateEvent() || copy.SectionCreate() == 0) return ActionResult::NotWritten(tx);

    if (withEntries && copy.EntryCnt >= 0) {
        const auto ids = EntryIds::Next(tx, showId, copy.EventId, false, copy.EntryCnt + 1);
        if (!ids) return ActionResult::NotWritten(tx);
        const CopyOptions options{fields.chkTeamNumber, fields.chkTimeScore, fields.chkDraw};
        const QString now = Values::IsoDateTime(Clock::Now());
        const auto entryCols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInserted);
        const auto slotCols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted);
        const int count = copy.EntryCnt + 1;
        // A thousand entries a step: the server takes each step's rows of a table as one statement.
        constexpr int chunk = 1000;
        for (int first = 0; first < count; first += chunk) {
            const int last = std::min(count, first + chunk);
            std::vector<std::shared_ptr<clsContestant>> made;
            std::vector<const clsEntry*> entryRows;
            std::vector<const clsContestant*> slotRows;
            for (int i = first; i < last; ++i) {
                const auto entry = copy.Entry(i);
                entry->StockType = stockTypes.value(entry->EventDrawId);
                for (auto& c : MakeCopiedEntry(*entry, showId, copy.EventId, ids->EventDrawId + i, i, copy.EventNoOfContestants, options, now)) {
                    slotRows.push_back(c.get());
                    made.push_back(std::move(c));
                }
                entryRows.push_back(entry.get());
            }
            if (!InsertRows(QStringLiteral("EventDraw"), entryCols, entryRows)
                || !InsertRows(QStringLiteral("EventDrawContestants"), slotCols, slotRows))
                return ActionResult::NotWritten(tx);
            WorkingGo(QStringLiteral("Adding Entries: ") + QString::number(last - 1));
        }
    }

    // The copied entries took their draw numbers (1..n, or 0) when they were inserted.
    if (fields.chkDraw) {
        WorkingGo(QStringLiteral("Updating Draw #'s..."));
        copy.EventLocked = true;
        if (!copy.UpdateEvent()) return ActionResult::NotWritten(tx);
    } else {
        WorkingGo(QStringLiteral("Updating Entries..."));
    }
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    m_iSelectEventId = copy.EventId;
    WorkingGo(QStringLiteral("Complete. "));
    return ActionResult::Done();
}
