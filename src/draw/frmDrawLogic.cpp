// The draw screen's frame: opening, the show and its events, loading an event into its sheets, the
// scope lists, "Go to", and the windows the screen opens.
#include "draw/frmDrawLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "core/ReadWatch.h"
#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "sheets/ShowPicker.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <algorithm>

namespace {

// These names serve as sheet titles and as keys: fpSpread10_Click and fpSpread10_SheetChanged tell
// the sheets apart by comparing them.
const QString kAll = QStringLiteral("All");
const QString kRotations = QStringLiteral("Rotations");
const QString kPerfs = QStringLiteral("Perfs");
// In both scope lists column 1 shows the name and carries the index as its tag, while column 2,
// hidden, holds the kind as text.
constexpr int kScopeName = 1, kScopeKind = 2;

// Expects the name in column 0 and the id in column 1 of each row. Both targets start with
// "Unassigned" under -1, so ids 4 and 7 give -1, 4, 7, and an empty recordset leaves just that
// first entry. The combo is a copy with its first item selected.
void FillIdList(Choice& list, Choice& combo, Recordset rs)
{
    list.Clear();
    list.Add(QStringLiteral("Unassigned"), -1);
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.Add(r.Text(0), Values::ToLong(r.Value(1))); });
    combo = list;
    combo.index = 0;
}

void SetupScopeList(Grid::SpreadSheet& list, const QString& header)
{
    list.SetMaxCols(2);
    list.SetMaxRows(0);
    list.SetText(kScopeName, 0, header);
    list.SetColWidth(kScopeName, 14);
    list.SetColHidden(kScopeKind, true);
    list.SetColHidden(0, true); // a row's number means nothing here
    list.SetLock(Grid::Block::Cols(1, 2), true);
}

} // namespace

frmDrawLogic::frmDrawLogic(Sheets sheets, Host host)
    : m_sheets(sheets), m_host(std::move(host)), m_oEvent(std::make_unique<clsEvent>())
{
}

frmDrawLogic::~frmDrawLogic() = default;

// Gives 0 when no show is selected, which fpSpread9_Click turns down.
qint64 frmDrawLogic::RaceId() const { return fields.cbxRace.index >= 0 ? fields.cbxRace.Data() : 0; }

// The grids get their columns before a show is picked, because picking one fills the event grid
// straight away.
void frmDrawLogic::Form_Load()
{
    fields.Frame1Visible = false;
    Grid::SpreadSheet& events = m_sheets.fpSpread9;
    events.SetMaxCols(3);
    events.SetMaxRows(0);
    events.SetText(ColEventName, 0, QStringLiteral("Event"));
    events.SetText(ColEventEntries, 0, QStringLiteral("# of Entries"));
    events.SetText(ColEventParent, 0, QString());
    events.SetColWidth(ColEventName, 22);
    events.SetColWidth(ColEventEntries, 6);
    events.SetColHidden(ColEventParent, true); // data only
    events.SetColHidden(0, true);              // row numbers mean nothing here
    events.SetLock(Grid::Block::Cols(1, 3), true);
    SetupScopeList(m_sheets.fpSpread3, QStringLiteral("Assign Draw To"));
    SetupScopeList(m_sheets.fpSpread4, QStringLiteral("Rot & Perfs"));
    Grid::SpreadSheet& conflicts = m_sheets.fpSpread2;
    conflicts.SetMaxCols(2);
    conflicts.SetMaxRows(0);
    conflicts.SetText(1, 0, QStringLiteral("Name"));
    conflicts.SetText(2, 0, QStringLiteral("Draw #"));
    m_sheets.fpSpread10.SetSheetCount(1);
    m_sheets.fpSpread10.SetSheetName(1, kAll);

    ShowPicker::Fill(fields.cbxRace);
    // Picking the last show only sets the choice, so the click handler is called by hand to list
    // its events.
    if (ShowPicker::PickLast(fields.cbxRace)) cbxRace_Click();
    LoadMemberCombo();

    // The draw outputs' column lists and options.
    fields.lstDisplay.Clear();
    // Together the two lists hold the columns on offer, each name in one of them: Name and Draw #
    // begin as selected, the others as available.
    for (const char* name : {"Name", "Draw #"}) fields.lstDisplay.Add(QLatin1String(name));
    fields.lstSource.Clear();
    for (const char* name : {"Team #", "Member #", "Rating", "Stock", "Position", "Pick/Draw", "City", "State", "Sponsor",
                             "Time/Score", "Penalty", "Rake", "Prev Times/Scores", "Back #", "Team Name", "Bio", "Stock #",
                             "Rot Draw", "Perf Draw"})
        fields.lstSource.Add(QLatin1String(name));
    // These fields are plain flags with no button group behind them, so the other two of the set
    // are cleared explicitly.
    fields.OptAll = true;
    fields.optEven = fields.OptOdd = false;
    fields.optSortDraw = true;
    fields.optAdvExcel = true;
}

// Choosing the show that is already loaded keeps its event and only lists the events again; a
// different show drops the event first.
void frmDrawLogic::cbxRace_Click()
{
    if (fields.cbxRace.index < 0) return;
    const qint64 raceId = RaceId();
    Module1::SetLastShow(raceId);
    // Nothing may be written under another show's event.
    if (Event().ShowId != raceId) ClearLoadedEvent();
    ListEvents(raceId);
}

void frmDrawLogic::ListEvents(qint64 raceId)
{
    EntrySheets::ListShowEvents(m_sheets.fpSpread9, raceId, ColEventName, ColEventEntries, ColEventParent);
}

// Takes the screen back to having no event: a new clsEvent, one empty "All" sheet, empty scope
// lists. It runs on a change of show, before each load and after a failed one, so a load can count
// on starting from a single sheet.
void frmDrawLogic::ClearLoadedEvent()
{
    m_oEvent = std::make_unique<clsEvent>();
    m_bEventLoaded = false;
    m_bRotationsSheet = m_bPerfsSheet = false;
    m_iRotationsSheet = m_iPerfsSheet = 0;
    // Lookups() compares only the show and event ids, so without this a reload of the same event
    // would go on using the names read before.
    m_lookups.reset();
    m_rptDraw.reset();
    fields.lblEventName.clear();
    m_sheets.fpSpread3.SetMaxRows(0);
    m_sheets.fpSpread4.SetMaxRows(0);
    Grid::SheetBook& book = m_sheets.fpSpread10;
    book.SetSheetCount(1);
    book.SetSheetName(1, kAll);
    book.SheetAt(1).SetMaxRows(0);
    fields.activeSheet = 1;
}

// Loads the clicked event in a fixed order: clear, read the event with its entries, sections and
// perfs, then build the sheets and scope rows. A row outside the list, or no show, is declined
// before anything is cleared.
ActionResult frmDrawLogic::fpSpread9_Click(int, int row)
{
    const qint64 raceId = RaceId();
    if (raceId <= 0 || row < 1 || row > m_sheets.fpSpread9.MaxRows()) return ActionResult::Declined();
    // The id comes from the tag on the name cell, so the row's position in the list doesn't
    // matter.
    const int eventId = static_cast<int>(m_sheets.fpSpread9.TagValue(ColEventName, row));
    fields.fpSpread10Visible = false;
    fields.lblWorkingA = QStringLiteral("Loading Event...please wait...");
    fields.lblWorkingAVisible = true;
    ClearLoadedEvent();

    const ReadWatch watch;
    // Taken after ClearLoadedEvent, which replaces the clsEvent; a reference from before it would
    // point at a deleted object.
    clsEvent& ev = Event();
    ev.ShowId = raceId;
    ev.EventId = eventId;
    bool read = ev.GetEvent();
    fields.lblEventName = ev.EventName;
    // The load stands before the && so that it runs even when an earlier read failed; the other
    // way round it would be skipped. One failure keeps read false to the end.
    read = ev.LoadEntries(1) && read;
    // A go shares the perfs of the event it belongs to.
    ev.PerfEventId = ev.EventGoId != 0 ? ev.EventGoId : ev.EventId;
    LoadRotationList();
    read = ev.LoadSections(6) && read;
    read = ev.LoadPerfsOfLoadedEntries() && read;
    // Has to wait until PerfEventId is set above, since the query uses it. For a go with EventId
    // 12 and EventGoId 5 the perfs listed are those of event 5.
    LoadPerfList();
    if (!read) {
        // A partial read is not shown: the event is dropped, both id lists go back to "Unassigned"
        // alone, and the grid returns empty with the waiting caption gone.
        ClearLoadedEvent();
        FillIdList(fields.lstSection, fields.cbxSection, Recordset());
        FillIdList(fields.lstPerf, fields.cbxPerf, Recordset());
        fields.fpSpread10Visible = true;
        fields.lblWorkingAVisible = false;
        return watch.Failed(Messages::EventUnread);
    }
    // Set only once every read has succeeded; until then fpSpread10_Click and cmdRotations_Click
    // do nothing.
    m_bEventLoaded = true;

    Grid::SheetBook& book = m_sheets.fpSpread10;
    LoadAllSheet();
    AddScopeRow(kAll, -1, ScopeAll);
    // SectionCount works as the last index, as the loop in cmdRotations_Click shows, so 0 means a
    // single section and adds no sheet.
    if (ev.SectionCount > 0) {
        m_iRotationsSheet = book.SheetCount() + 1;
        book.SetSheetCount(m_iRotationsSheet);
        book.SetSheetName(m_iRotationsSheet, kRotations);
        m_bRotationsSheet = true;
        LoadRotationSheet();
    }
    if (ev.PerfCount >= 0) {
        // The number depends on what came before: 3 after a rotations sheet, 2 without one. That
        // is why both numbers are remembered rather than fixed.
        m_iPerfsSheet = book.SheetCount() + 1;
        book.SetSheetCount(m_iPerfsSheet);
        book.SetSheetName(m_iPerfsSheet, kPerfs);
        m_bPerfsSheet = true;
        LoadPerfSheet();
    }
    SelectScope(ScopeAll, -1);
    // Each sheet starts at its first cell: nobody has chosen a row of the new event yet.
    for (int s = 1; s <= book.SheetCount(); ++s) book.SheetAt(s).SetActiveCell(1, 1);
    fields.activeSheet = 1;
    // Writing the field doesn't run the handler, so it is called here to bring txtPerfName into
    // line with the first sheet.
    fpSpread10_SheetChanged(1, 1);
    fields.fpSpread10Visible = true;
    fields.lblWorkingAVisible = false;
    return ActionResult::Done();
}

// The query must select the name before the id, as FillIdList reads them by position; rowid
// settles the order of sections with the same SectionOrder.
void frmDrawLogic::LoadRotationList()
{
    const clsEvent& ev = Event();
    FillIdList(fields.lstSection, fields.cbxSection,
               Module1::ExecSql(QStringLiteral("select SectionName, SectionId from EventSections where ShowId = ? and EventId = ? "
                                               "order by SectionOrder, rowid"),
                                {ev.ShowId, ev.EventId}));
}

void frmDrawLogic::LoadPerfList()
{
    const clsEvent& ev = Event();
    FillIdList(fields.lstPerf, fields.cbxPerf,
               Module1::ExecSql(QStringLiteral("select PerfName, PerfId from EventPerfs where ShowId = ? and PerfEventId = ? "
                                               "order by PerfOrder, rowid"),
                                {ev.ShowId, ev.PerfEventId}));
}

// Leaves the combo empty when there is no member list or it has no rows. Otherwise each entry
// reads as the first two columns joined by a comma, with the third column as its id.
void frmDrawLogic::LoadMemberCombo()
{
    fields.cbxName.Clear();
    MemberListOps::TakeInChanges(); // what other workstations wrote since
    if (!Module1::MemberList || Module1::MemberList->RecordCount() == 0) return;
    Recordset& list = *Module1::MemberList;
    // The loop moves the shared list's own cursor, so the position is noted first and put back
    // afterwards.
    const int at = list.AbsolutePosition();
    for (list.MoveFirst(); !list.Eof(); list.MoveNext())
        fields.cbxName.Add(list.Text(0) + QStringLiteral(", ") + list.Text(1), Values::ToLong(list.Value(2)));
    list.Move(at); // the list is the program's: left where it stood
}

// Adds the same row to the draw scope list and the report scope list, which keeps the two in step.
void frmDrawLogic::AddScopeRow(const QString& name, int index, int kind)
{
    for (Grid::SpreadSheet* list : {&m_sheets.fpSpread3, &m_sheets.fpSpread4}) {
        const int row = list->MaxRows() + 1;
        list->SetMaxRows(row);
        list->SetText(kScopeName, row, name);
        list->SetTag(kScopeName, row, qint64(index));
        list->SetText(kScopeKind, row, QString::number(kind));
    }
}

// Goes from the bottom up because a deletion moves the later rows up. With rows 3 and 4 both to
// go, deleting 3 first would put the old 4 in its place and a rising loop would step over it.
void frmDrawLogic::RemoveScopeRows(int kind)
{
    for (Grid::SpreadSheet* list : {&m_sheets.fpSpread3, &m_sheets.fpSpread4})
        for (int row = list->MaxRows(); row >= 1; --row)
            if (Values::ToInt(list->Text(kScopeKind, row)) == kind) list->DeleteRows(row, 1);
}

void frmDrawLogic::SortScopeRows()
{
    // "All", the rotations, the perfs: each kind keeps its own order.
    for (Grid::SpreadSheet* list : {&m_sheets.fpSpread3, &m_sheets.fpSpread4}) {
        struct Row {
            QString name;
            qint64 index;
            int kind;
        };
        // All rows are copied out before any is written back, since writing in place would
        // overwrite rows not yet moved.
        std::vector<Row> rows;
        for (int row = 1; row <= list->MaxRows(); ++row)
            rows.push_back({list->Text(kScopeName, row), list->TagValue(kScopeName, row), Values::ToInt(list->Text(kScopeKind, row))});
        // Kinds compare as numbers, so the values of the scope constants decide the order on
        // screen. The stable sort keeps rows of one kind as they were added.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.kind < b.kind; });
        for (int row = 1; row <= list->MaxRows(); ++row) {
            const Row& r = rows[static_cast<size_t>(row - 1)];
            list->SetText(kScopeName, row, r.name);
            list->SetTag(kScopeName, row, r.index);
            list->SetText(kScopeKind, row, QString::number(r.kind));
        }
    }
}

// Marks the row in the draw scope list only. For ScopeAll the index is ignored and the first row
// of that kind is taken; when nothing matches, the old selection stays.
void frmDrawLogic::SelectScope(int kind, int index)
{
    Grid::SpreadSheet& list = m_sheets.fpSpread3;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        if (Values::ToInt(list.Text(kScopeKind, row)) != kind) continue;
        if (kind != ScopeAll && list.TagValue(kScopeName, row) != index) continue;
        list.SetActiveCell(kScopeName, row);
        list.SetSelection(Grid::Block{kScopeName, row, kScopeKind, row});
        return;
    }
}

// The counterpart of SelectScope: reads index and kind back from the selected row, or gives a
// default Scope when the selection lies outside the list.
frmDrawLogic::Scope frmDrawLogic::DrawScope() const
{
    const Grid::SpreadSheet& list = m_sheets.fpSpread3;
    const int row = list.SelectedRow();
    if (row < 1 || row > list.MaxRows()) return {};
    return {static_cast<int>(list.TagValue(kScopeName, row)), Values::ToInt(list.Text(kScopeKind, row))};
}

// Makes the draw scope follow the row clicked: on the rotations or perfs sheet the row's group tag
// picks the scope, and the "All" sheet selects everything.
void frmDrawLogic::fpSpread10_Click()
{
    if (!m_bEventLoaded) return;
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Guards against a sheet number left from a larger book: 3 with one sheet left becomes 1.
    const int active = std::clamp(fields.activeSheet, 1, book.SheetCount());
    Grid::SpreadSheet& sheet = book.SheetAt(active);
    const int group = static_cast<int>(sheet.TagValue(TagGroup, sheet.SelectedRow()));
    const QString name = book.SheetName(active);
    if (name == kRotations) SelectScope(ScopeRotation, group);
    else if (name == kPerfs) SelectScope(ScopePerf, group);
    else SelectScope(ScopeAll, -1);
}

// A sheet with some other name leaves the caption as it was.
void frmDrawLogic::fpSpread10_SheetChanged(int, int newSheet)
{
    const QString name = m_sheets.fpSpread10.SheetName(newSheet);
    if (name == kAll || name == kRotations || name == kPerfs) fields.txtPerfName = name;
}

// Brings the "All" sheet to the front even when the number is no use, then stops at the first row
// with that draw.
void frmDrawLogic::cmdGoTo_Click()
{
    fields.activeSheet = 1;
    fpSpread10_SheetChanged(1, 1);
    // The typed text and the cells go through the same conversion, so they match as numbers, not
    // as strings: "07" finds draw 7. Zero and below end the search, so rows without a draw aren't
    // hit.
    const qint64 wanted = Values::RoundHalfEven(Values::Val(fields.txtGoto));
    if (wanted <= 0) return;
    Grid::SpreadSheet& sheet = AllSheet();
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        if (Values::RoundHalfEven(Values::Val(sheet.Text(AllDraw, row))) != wanted) continue;
        sheet.SetActiveCell(AllDraw, row);
        sheet.SetSelection(Grid::Block::Cell(AllDraw, row));
        return;
    }
}

// OpenPenGo is supplied by the host; if it is not set, or no show is selected, the button does
// nothing.
void frmDrawLogic::cmdGo_Click()
{
    if (fields.cbxRace.index < 0 || !m_host.OpenPenGo) return;
    m_host.OpenPenGo(RaceId(), fields.cbxRace.Text());
}

void frmDrawLogic::cmdRotations_Click()
{
    if (!m_bEventLoaded || !m_host.OpenRotation) return;
    Choice groups;
    groups.Add(kAll, -1);
    // Runs up to and including SectionCount, and each choice carries the section's index, not its
    // id; -1 stands for all of them.
    for (int i = 0; i <= Event().SectionCount; ++i) groups.Add(Event().Section(i)->SectionName, i);
    m_host.OpenRotation(Event(), groups);
    // The dialog writes only the database: the sheets show what it wrote.
    const int row = m_sheets.fpSpread9.FindRowByTag(ColEventName, Event().EventId);
    // Reloads through the same path as a click, which replaces the event and rebuilds the sheets.
    // If the event is no longer in the list, the screen stays as it is.
    if (row > 0) fpSpread9_Click(ColEventName, row);
}

// Reads the lookups on first use and again when the loaded show or event differs from the one they
// were read for. The reference lasts only until the next such read or ClearLoadedEvent.
EntrySheetLookups& frmDrawLogic::Lookups()
{
    const clsEvent& e = Event();
    if (!m_lookups || m_lookups->ShowId != e.ShowId || m_lookups->EventId != e.EventId) {
        m_lookups = std::make_shared<EntrySheetLookups>(EntrySheetLookups::Read(e));
        m_lookups->ReadMisses = true;
    }
    return *m_lookups;
}

// The match is case-sensitive. An unknown name gives "0", which differs from the "-1" that
// "Unassigned" gives.
QString frmDrawLogic::GetRotationIdByName(const QString& name) const
{
    const int at = fields.lstSection.FindText(name, Qt::CaseSensitive);
    return at >= 0 ? QString::number(fields.lstSection.items[static_cast<size_t>(at)].data) : QStringLiteral("0");
}

QString frmDrawLogic::GetRotationNameById(qint64 id) const { return EntrySheetLookups::NameIn(fields.lstSection, id); }

// Works as GetRotationIdByName does, but on the perf list, which for a go holds the perfs of its
// parent event.
QString frmDrawLogic::GetPerfIdByName(const QString& name) const
{
    const int at = fields.lstPerf.FindText(name, Qt::CaseSensitive);
    return at >= 0 ? QString::number(fields.lstPerf.items[static_cast<size_t>(at)].data) : QStringLiteral("0");
}

QString frmDrawLogic::GetPerfNameById(qint64 id) const { return EntrySheetLookups::NameIn(fields.lstPerf, id); }
