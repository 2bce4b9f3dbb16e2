// Show and event selection: the chosen show's events list, and an event loaded into the screen.
#include "entry/frmShowEntryLogic.h"

#include "sheets/EntrySheetLayout.h"
#include "core/Lookups.h"
#include "core/Module1.h"
#include "core/ReadWatch.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>

#include <vector>

namespace {

// Switches the screen between shows and events. Picking a show lists its events and empties the
// entries grid; clicking an event replaces m_oEvent with a fresh object and reads the event, its
// entries, rotations and perfs into it. The sheets and pickers are filled after all those reads
// have succeeded, otherwise the screen goes back to having no event. m_bHasRotations and
// m_bHasPerfs record which extra sheets stand in the grid, and the update code consults them
// before repainting. An index of -1 in a list means that nothing is selected.
void SelectFirst(Choice& list) { list.index = list.Count() > 0 ? 0 : -1; }

} // namespace

// Runs when a show is picked. The entries grid is cut down to an empty "All" sheet even if the
// same show is picked again, though the loaded event itself is then kept.
void frmShowEntryLogic::cbxRace_Click()
{
    if (fields.cbxRace.index < 0) return;
    const qint64 raceId = RaceId();
    Module1::SetLastShow(raceId);
    // Nothing may be added under another show's event.
    if (Event().ShowId != raceId) ClearLoadedEvent();
    ListEvents(raceId);
    fields.txtName.clear();
    Grid::SheetBook& book = m_sheets.fpSpread10;
    book.SetSheetCount(1);
    book.SetSheetName(1, QStringLiteral("All"));
    book.SheetAt(1).SetMaxRows(0);
    // The cut to one sheet above removed the sheets these flags stand for, so they have to fall
    // with it.
    m_bHasRotations = false;
    m_bHasPerfs = false;
    if (m_host.LoadShowFees) m_host.LoadShowFees();
}

void frmShowEntryLogic::ListEvents(qint64 raceId)
{
    EntrySheets::ListShowEvents(m_sheets.fpSpread9, raceId, ColEventName, ColEventEntries, ColEventParent);
}

// Recounts the entries of each listed event from the database with a single grouped query. Update
// and remove run it from a scope guard, so it happens on every way out of them, refusals included.
void frmShowEntryLogic::RefreshEventCounts()
{
    const qint64 raceId = RaceId();
    if (raceId <= 0) return;
    QHash<qint64, int> counts;
    Recordset rs = ModelSql::Query(QStringLiteral("select EventId, count(*) from EventDraw where RaceId = ? group by EventId"), {raceId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { counts.insert(Values::ToLong(r.Value(0)), Values::ToInt(r.Value(1))); });
    Grid::SpreadSheet& list = m_sheets.fpSpread9;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        // An event without entries has no row in the grouped result, and value() then gives 0,
        // which is the right count for it.
        const int count = counts.value(list.TagValue(ColEventName, row));
        if (list.Number(ColEventEntries, row) != count) list.SetNumber(ColEventEntries, row, count);
    }
}

// Adjusts the counts by what was just added, keyed by event id, without reading the database: an
// event showing 12 with 2 added becomes 14. Events not in the map keep their number.
void frmShowEntryLogic::AddToEventCounts(const QHash<int, int>& added)
{
    Grid::SpreadSheet& list = m_sheets.fpSpread9;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        const auto it = added.constFind(static_cast<int>(list.TagValue(ColEventName, row)));
        if (it != added.constEnd() && *it != 0) list.SetNumber(ColEventEntries, row, list.Number(ColEventEntries, row) + *it);
    }
}

void frmShowEntryLogic::ClearLoadedEvent()
{
    // Destroys the former event object, so a reference taken from Event() before this call must
    // not be used after it.
    m_oEvent = std::make_unique<clsEvent>();
    fields.lblEventId = QStringLiteral("0");
    fields.lbleventname.clear();
    Grid::SpreadSheet& lines = m_sheets.fpSpread8;
    for (int row = 1; row <= lines.MaxRows(); ++row) {
        for (int col : {ColLineContestant, ColLineStock, ColLineTeam}) {
            lines.SetText(col, row, QString());
            lines.SetTag(col, row, QString());
        }
    }
}

// The events list is disabled while an event loads and enabled again whether the load succeeded or
// not.
ActionResult frmShowEntryLogic::fpSpread9_Click(int col, int row)
{
    fields.fpSpread9Enabled = false;
    const ActionResult loaded = LoadEvent(col, row);
    fields.fpSpread9Enabled = true;
    return loaded;
}

ActionResult frmShowEntryLogic::LoadEvent(int, int row)
{
    // Has to exist before the first read, as the failure result further down is drawn from it.
    const ReadWatch watch;
    ResetCarryOverStrip(QString());
    // The reference below is taken after the new object is in place; taken earlier it would point
    // to the destroyed one.
    m_oEvent = std::make_unique<clsEvent>();
    clsEvent& ev = Event();
    ev.ShowId = RaceId();
    ev.EventId = static_cast<int>(m_sheets.fpSpread9.TagValue(ColEventName, row));
    fields.lblWorking = QStringLiteral("Loading event...please wait...");
    fields.fpSpread10Visible = false;
    if (m_host.ShowLoading) m_host.ShowLoading();

    bool read = ev.GetEvent();
    fields.lblAssoc = ev.AssocDesc;
    const bool roping = EventFormat::IsRoping(ev.EventFormat);
    fields.grpRopingVisible = roping;
    fields.cmdRRVisible = roping;
    if (roping) {
        // Needs the event already read, because GetPositionFee falls back on its amount and number
        // of contestants.
        fields.txtHeaderAmt = Values::NumberText(GetPositionFee(QStringLiteral("Header")));
        fields.txtHeelerAmt = Values::NumberText(GetPositionFee(QStringLiteral("Heeler")));
    }

    // The load stands left of && so that it runs even after an earlier read failed, while read
    // stays false once it has become false.
    read = ev.LoadEntries(2) && read;
    // A go shares the perfs of the event it belongs to.
    ev.PerfEventId = ev.EventGoId != 0 ? ev.EventGoId : ev.EventId;
    LoadRotationList();
    m_bHasRotations = false;
    m_bHasPerfs = false;
    read = ev.LoadSections(2) && read;
    read = ev.LoadPerfsOfLoadedEntries() && read;
    // From here on ev is gone, since ClearLoadedEvent replaces the object it refers to; this
    // branch must not touch it.
    if (!read) {
        // The lists, the pickers and the sheets show nothing of the half-read event.
        ClearLoadedEvent();
        fields.lblAssoc.clear();
        fields.grpRopingVisible = fields.cmdRRVisible = false;
        fields.rotationPickersVisible = fields.perfPickersVisible = false;
        for (Choice* list : {&fields.lstSection, &fields.lstPerf, &fields.cbxRoperGroup, &fields.cbxBaseGroup, &fields.cbxRoperPerf,
                             &fields.cbxBasePerf})
            list->Clear();
        Grid::SheetBook& book = m_sheets.fpSpread10;
        book.SetSheetCount(1);
        book.SheetAt(1).SetMaxRows(0);
        fields.fpSpread10Visible = true;
        return watch.Failed(Messages::EventUnread);
    }
    LoadPerfList();
    FillRotationPickers();
    LoadAllSheet();
    // Comes after FillRotationPickers, whose items it selects from, and after LoadAllSheet,
    // because the rotation sheet is appended behind the sheets already there.
    ShowRotationsAndPerfs();
    LoadAlphaSheet();

    fields.lbleventname = ev.EventName;
    fields.lblEventId = QString::number(ev.EventId);
    fields.capFieldsEnabled = ev.EventCap != 0 || ev.EventIndivCap != 0;
    Grid::SpreadSheet& lines = m_sheets.fpSpread8;
    const bool noStock = ev.EventStockReq.toUpper() == QLatin1String("NONE");
    lines.SetColHidden(ColLineStock, noStock);
    // Row 0 is the heading, so the column is titled with the event's own stock requirement.
    if (!noStock) lines.SetText(ColLineStock, 0, ev.EventStockReq);
    if (m_host.StockColumn) m_host.StockColumn(ev.EventStockReq, ev.EventFormat);
    SetupEntryPanel();

    // Selecting "None" here is the screen's own doing; the user's first pick after loading counts.
    m_bSkipPickerClick = true;
    fields.cbxPosition.Clear();
    fields.cbxPosition.Add(QStringLiteral("None"));
    for (int i = 0; i <= ev.PositionCount; ++i) fields.cbxPosition.Add(ev.Position(i));
    fields.cbxPosition.index = 0;
    m_bSkipPickerClick = false;

    fpSpread10_SheetChanged(0, 1);
    fields.fpSpread10Visible = true;
    return ActionResult::Done();
}

// Empties all four pickers but fills just the two for rotations; ShowRotationsAndPerfs adds the
// perfs later. Without the clearing here, each load would add another "Unassigned" and another set
// of perfs.
void frmShowEntryLogic::FillRotationPickers()
{
    clsEvent& ev = Event();
    EntryFields& f = fields;
    for (Choice* picker : {&f.cbxRoperGroup, &f.cbxBaseGroup, &f.cbxRoperPerf, &f.cbxBasePerf}) picker->Clear();
    for (int i = 0; i <= ev.SectionCount; ++i) {
        const QString name = ev.Section(i)->SectionName;
        f.cbxRoperGroup.Add(name, i);
        f.cbxBaseGroup.Add(name, i);
    }
}

// Both counts are last indexes, so SectionCount 1 means two rotations and PerfCount 0 means one
// perf. With PerfCount -1 the method stops early, leaving the perf pickers hidden and m_bHasPerfs
// false.
void frmShowEntryLogic::ShowRotationsAndPerfs()
{
    clsEvent& ev = Event();
    EntryFields& f = fields;
    // One rotation needs no choosing, but stays item 0 so new entries go into it.
    f.rotationPickersVisible = ev.SectionCount >= 1;
    if (f.rotationPickersVisible) {
        LoadRotationSheet();
        m_bHasRotations = true;
    }
    SelectFirst(f.cbxRoperGroup);
    SelectFirst(f.cbxBaseGroup);

    f.perfPickersVisible = ev.PerfCount >= 0;
    if (!f.perfPickersVisible) return;
    for (Choice* picker : {&f.cbxRoperPerf, &f.cbxBasePerf}) {
        // This item shifts the perfs by one: perf 0 is item 1. The perf has to be taken from the
        // item's data, where -1 stands for unassigned, not from its position.
        picker->Add(QStringLiteral("Unassigned"), -1);
        for (int i = 0; i <= ev.PerfCount; ++i) picker->Add(ev.Perf(i)->PerfName, i);
        SelectFirst(*picker);
    }
    LoadPerfSheet();
    m_bHasPerfs = true;
}

// Returns the fee stored for the position in this event. If none is stored, or it is 0, the
// event's amount is split evenly: 100 with two contestants gives 50, and an event without
// contestants gives 0.
double frmShowEntryLogic::GetPositionFee(const QString& position) const
{
    const clsEvent& ev = Event();
    double amount = 0;
    Recordset rs = Module1::ExecSql(QStringLiteral("select Amount from EventRoles where RaceId = ? and EventId = ? and Description = ? "
                                                   "order by rowid"),
                                    {ev.ShowId, ev.EventId, position});
    // Each row overwrites the one before, so among several rows for a position the one with the
    // highest rowid counts.
    ModelSql::ForEachRow(rs, [&](Recordset& r) { amount = Values::Val(r.Value(0)); });
    if (amount == 0) amount = ev.EventNoOfContestants > 0 ? ev.EventAmt / ev.EventNoOfContestants : 0;
    return amount;
}
