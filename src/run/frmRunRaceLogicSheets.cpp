// The run grid: "All" with every entry of the event, "Rotations" and "Perfs" with a header row per
// group; an entry a block of one row per contestant slot, rake lines between, the rows found again
// through their tags. The adders put one more entry on a sheet, as a late entry comes in.
#include "run/frmRunRaceLogic.h"

#include "core/Module1.h"
#include "core/ReadWatch.h"
#include "model/Codes.h"
#include "model/ContestantName.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "run/RunSheetColours.h"
#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "sheets/GroupLastRows.h"
#include "sheets/PerfSheetLookups.h"

#include <algorithm>

using Grid::Block;
using Grid::CellType;
using Grid::HAlign;
using Self = frmRunRaceLogic;

namespace {

// The names are also the keys: SheetOf finds a sheet by them, and the click and save code picks
// the matching entry list by them.
const QString kAll = QStringLiteral("All");
const QString kRotations = QStringLiteral("Rotations");
const QString kPerfs = QStringLiteral("Perfs");
const QString kHorseStock = QStringLiteral("ContestantHorse");
constexpr int kAllCols = 21, kRotCols = 16, kPerfCols = 17;

// Centre: across and down; middle: down only; across: across only.
constexpr EntrySheets::Column kAllColumns[] = {
    {"Draw #", 4, HAlign::Center, true},      {"Team #", 5, HAlign::Center, true},      {"Contestant", 20, HAlign::Default, true},
    {"Stock", 20, HAlign::Default, true},     {"Position", 10, HAlign::Center, false},  {"Pen", 4, HAlign::Default, true},
    {"Penalty", 6, HAlign::Default, true},    {"Timer Time", 5, HAlign::Default, true}, {"Final Time", 5, HAlign::Default, true},
    {"Status", 5, HAlign::Center, true},      {"Indv Rating", 5, HAlign::Center, true}, {"Team Rating", 5, HAlign::Center, true},
    {"Team", 10, HAlign::Default, true},      {"Stock #", 5, HAlign::Center, true},     {"Handicap", 5, HAlign::Center, true},
    {"Rot", 10, HAlign::Center, true},        {"Perf", 10, HAlign::Center, true},       {"HC Applied", 6, HAlign::Center, true},
    {"Accum Pen", 6, HAlign::Center, true},   {"Accum FT", 6, HAlign::Center, true},    {"Total FT", 6, HAlign::Center, true},
};
// A heading added or dropped without changing kAllCols stops the build. The order is not checked:
// a heading's place in the table is its column number, so it has to agree with the column
// constants.
static_assert(std::size(kAllColumns) == kAllCols);
// Columns that hold one value for the whole entry, so PaintEntryBlock can join their cells down
// the block. Contestant, stock, position and individual rating differ from row to row and stay
// out.
constexpr int kAllJoined[] = {Self::AllDraw,     Self::AllTeam,    Self::AllPen,  Self::AllPenalty,   Self::AllTimer,
                              Self::AllFinal,    Self::AllStatus,  Self::AllTeamRate, Self::AllStockNo, Self::AllRot,
                              Self::AllPerf,     Self::AllHcApplied, Self::AllAccumPen, Self::AllAccumFt, Self::AllTotalFt};

// From "Contestant" to "Handicap" the headings run in the same order as on the other two sheets,
// because FillContestantCells writes that stretch for all three.
constexpr EntrySheets::Column kRotColumns[] = {
    {"Rot Draw #", 6, HAlign::Center, true},  {"Draw #", 4, HAlign::Center, true},      {"Team #", 5, HAlign::Center, true},
    {"Contestant", 20, HAlign::Default, true}, {"Stock", 20, HAlign::Default, true},    {"Position", 10, HAlign::Center, true},
    {"Pen", 4, HAlign::Default, true},        {"Penalty", 6, HAlign::Default, true},    {"Timer Time", 5, HAlign::Default, true},
    {"Final Time", 5, HAlign::Default, true}, {"Status", 5, HAlign::Center, true},      {"Indv Rating", 5, HAlign::Center, true},
    {"Team Rating", 5, HAlign::Center, true}, {"Team", 10, HAlign::Center, true},       {"Stock #", 5, HAlign::Center, true},
    {"Handicap", 5, HAlign::Center, true},
};
static_assert(std::size(kRotColumns) == kRotCols);
constexpr int kRotJoined[] = {Self::RotSectionDraw, Self::RotDraw,   Self::RotTeam,     Self::RotPen,      Self::RotPenalty,
                              Self::RotTimer,       Self::RotFinal,  Self::RotStatus,   Self::RotTeamRate, Self::RotTeamName,
                              Self::RotHandicap};

constexpr EntrySheets::Column kPerfColumns[] = {
    {"Perf Draw #", 4, HAlign::Center, true}, {"Event", 6, HAlign::Default, true},      {"Draw #", 4.5, HAlign::Center, true},
    {"Team #", 6, HAlign::Center, true},      {"Contestant", 20, HAlign::Default, false}, {"Stock", 15, HAlign::Default, false},
    {"Position", 10, HAlign::Default, false}, {"Pen", 4, HAlign::Center, true},         {"Penalty", 6, HAlign::Center, true},
    {"Timer Time", 5, HAlign::Center, true},  {"Final Time", 5, HAlign::Center, true},  {"Status", 5, HAlign::Center, true},
    {"Indv Rating", 5, HAlign::Center, true}, {"Team Rating", 5, HAlign::Center, true}, {"Team", 15, HAlign::Center, true},
    {"Stock #", 5, HAlign::Center, true},     {"Handicap", 5, HAlign::Center, true},
};
static_assert(std::size(kPerfColumns) == kPerfCols);
constexpr int kPerfJoined[] = {Self::PerfDraw,   Self::PerfEvent, Self::PerfEventDraw, Self::PerfTeam,     Self::PerfPen,
                               Self::PerfPenalty, Self::PerfTimer, Self::PerfFinal,     Self::PerfStatus,   Self::PerfTeamRate,
                               Self::PerfTeamName};

// Decides whether a break row reads "Herd Change" or "Rake".
bool IsPenOrRoping(const clsEvent& ev)
{
    return EventFormat::IsPen(ev.EventFormat) || EventFormat::IsRoping(ev.EventFormat);
}

// An entry with number 12 and PickDraw 2 shows as "12 D".
QString TeamText(const clsEntry& e) { return e.PickDraw == 2 ? e.EntryNumber + QStringLiteral(" D") : e.EntryNumber; }

// The cells every sheet shows for a contestant row, from "Contestant" to "Handicap" in one run of
// columns starting at contestantCol.
struct EntryTexts {
    // Formatted once per entry by the caller and repeated on each of its contestant rows.
    QString teamRating, handicap;
};
void FillContestantCells(Grid::SpreadSheet& sheet, int contestantCol, int row, const clsEntry& e, const clsContestant& c,
                         const QString& stock, const EntryTexts& texts, EntrySheetLookups& names)
{
    // Writes thirteen neighbouring cells by counting up from contestantCol. A column put into this
    // stretch on one sheet has to go into all three tables and in here at the same place, or later
    // values land under the wrong headings.
    int col = contestantCol;
    sheet.SetText(col++, row, ContestantName::Of(c));
    sheet.SetText(col++, row, stock);
    sheet.SetText(col++, row, c.Description);
    sheet.SetNumber(col++, row, e.NoPenned);
    sheet.SetNumber(col++, row, e.PenaltyTime);
    sheet.SetNumber(col++, row, e.TimerTime);
    sheet.SetNumber(col++, row, e.FinalTime);
    sheet.SetText(col++, row, e.TimeStatus);
    sheet.SetText(col++, row, Values::NumberText(c.MemberRating));
    sheet.SetText(col++, row, texts.teamRating);
    sheet.SetText(col++, row, names.TeamName(c.TeamId));
    sheet.SetText(col++, row, e.StockNumber);
    sheet.SetText(col, row, texts.handicap);
}
// Twelve steps from the first cell to the last make the thirteen cells FillContestantCells writes.
// This catches a column too many or too few, but not two that have changed places.
static_assert(Self::AllHandicap - Self::AllContestant == 12 && Self::RotHandicap - Self::RotContestant == 12
              && Self::PerfHandicap - Self::PerfContestant == 12);

// The tags of an entry's row that every sheet carries.
void TagEntryRow(Grid::SpreadSheet& sheet, int row, const clsEntry& e, int first, int j, int slot)
{
    // The tags are how a row finds its entry again. Kind 1 marks an entry row, 0 a header or rake
    // row; the first row lets a click anywhere in the block lead to its top.
    sheet.SetTag(Self::TagId, row, qint64(e.EventDrawId));
    sheet.SetTag(Self::TagKind, row, qint64(1));
    sheet.SetTag(Self::TagFirstRow, row, qint64(first));
    sheet.SetTag(Self::TagIndex, row, qint64(j));
    sheet.SetTag(Self::TagSlot, row, qint64(slot));
}

std::optional<Grid::Bgr> BackOf(const clsEntry& e, int j)
{
    // A recorded run outranks the striping. The other blocks alternate by index j, so the stripes
    // start afresh in each rotation or perf.
    if (e.RunStatus != RunStatus::NotRun) return RunSheetColours::kRan;
    return j % 2 == 0 ? EntrySheets::kEvenBlock : EntrySheets::kOddBlock;
}

void SetNumberKinds(Grid::SpreadSheet& sheet, std::initializer_list<std::pair<int, int>> columns)
{
    // Each pair is a column and its number of decimals.
    for (const auto& [col, places] : columns) sheet.SetCellType(Block::Col(col), CellType::Number(places));
}

} // namespace

// Sheet numbers start at 1; the adders take a result of 0 or less to mean the sheet is not there.
int frmRunRaceLogic::SheetOf(const QString& name) const { return m_sheets.fpSpread10.SheetByName(name); }

EntrySheetLookups& frmRunRaceLogic::Names()
{
    // Read on first use and then kept, so filling many rows costs one read.
    if (!m_names) m_names = std::make_unique<EntrySheetLookups>(EntrySheetLookups::Read(*m_event));
    return *m_names;
}

PerfSheetLookups& frmRunRaceLogic::PerfNames()
{
    // Built from the perf rows already loaded, so the perfs must be in m_event before the first
    // call; BuildPerfRows runs after LoadPerfs for that reason.
    if (!m_perfNames) m_perfNames = std::make_unique<PerfSheetLookups>(PerfSheetLookups::FromLoadedRows(*m_event));
    return *m_perfNames;
}

// The last sheet row that belongs to a rotation, counting its header, entries and rake rows; new
// rows go in below it.
int frmRunRaceLogic::GetSectionLastRow(int i) const { return Grid::LastRowOf(m_sectionLastRow, i); }

int frmRunRaceLogic::GetPerfLastRow(int i) const { return Grid::LastRowOf(m_perfLastRow, i); }

QString frmRunRaceLogic::GetSectionName(qint64 id) const { return EntrySheetLookups::NameIn(fields.lstSection, id); }

QString frmRunRaceLogic::GetPerfName(qint64 id) const { return EntrySheetLookups::NameIn(fields.lstPerf, id); }

void frmRunRaceLogic::LoadSectionList()
{
    fields.lstSection.Clear();
    // Listed with id -1, so that looking up the name for that id gives "Unassigned".
    fields.lstSection.Add(QStringLiteral("Unassigned"), -1);
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select sectionname, sectionid from eventsections where showid = ? and eventid = ? order by SectionOrder, SectionId"),
        {m_event->ShowId, m_event->EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { fields.lstSection.Add(r.Text(0), Values::ToLong(r.Value(1))); });
}

void frmRunRaceLogic::LoadPerfList()
{
    fields.lstPerf.Clear();
    fields.lstPerf.Add(QStringLiteral("Unassigned"), -1);
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select PerfName, Perfid from eventperfs where showid = ? and perfeventid = ? order by PerfOrder, PerfId"),
        {m_event->ShowId, m_event->PerfEventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { fields.lstPerf.Add(r.Text(0), Values::ToLong(r.Value(1))); });
}

// Builds the first sheet from nothing: columns and locks first, then one block per entry through
// AddAllGridEntry, the same method a late entry uses. It has to run before the other grids are
// built, as it removes every sheet but the first.
void frmRunRaceLogic::LoadAllGrid()
{
    clsEvent& ev = *m_event;
    Grid::SheetBook& book = m_sheets.fpSpread10;
    book.SetSheetCount(1); // the previous event's other sheets go
    book.SetSheetName(1, kAll);
    Grid::SpreadSheet& sheet = book.SheetAt(1);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kAllCols);
    std::vector<int> hidden = EntrySheets::HiddenRunColumns(ev, {AllStock, AllPosition, AllPen, AllTeamRate, AllHandicap});
    if (!EventFormat::IsPen(ev.EventFormat)) hidden.push_back(AllAccumPen);
    // The counts are last indexes. A SectionCount of 0 is a single rotation, which is not worth a
    // column, while the perf column goes only when there is no perf at all.
    if (ev.SectionCount < 1) hidden.push_back(AllRot);
    if (ev.PerfCount < 0) hidden.push_back(AllPerf);
    EntrySheets::SetColumns(sheet, kAllColumns, hidden, ev, AllTimer, AllFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(3);
    SetNumberKinds(sheet, {{AllPen, 0}, {AllPenalty, 2}, {AllTimer, 3}, {AllFinal, 3}, {AllHcApplied, 2}, {AllAccumPen, 3},
                           {AllAccumFt, 3}, {AllTotalFt, 3}});
    sheet.SetCellType(Block::Col(AllStockNo), CellType::Edit());
    // The whole sheet is locked first and the stock number column opened after; the other way
    // round would lock that column again.
    sheet.SetLock(Block::Cols(1, kAllCols), true);
    sheet.SetLock(Block::Col(AllStockNo), false); // the one cell a user types into
    sheet.SetProtect(true);
    Names();
    // EntryCnt is the last index, so an event with one entry has 0 and runs the loop once.
    for (int j = 0; j <= ev.EntryCnt; ++j) AddAllGridEntry(j);
}

void frmRunRaceLogic::LoadRotationGrid()
{
    clsEvent& ev = *m_event;
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Added behind the existing sheets, so its number depends on what was built before; later code
    // asks SheetOf for it.
    book.SetSheetCount(book.SheetCount() + 1);
    const int number = book.SheetCount();
    book.SetSheetName(number, kRotations);
    Grid::SpreadSheet& sheet = book.SheetAt(number);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kRotCols);
    EntrySheets::SetColumns(sheet, kRotColumns,
                            EntrySheets::HiddenRunColumns(ev, {RotStock, RotPosition, RotPen, RotTeamRate, RotHandicap}), ev, RotTimer,
                            RotFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(0);
    SetNumberKinds(sheet, {{RotPen, 0}, {RotPenalty, 2}, {RotTimer, 3}, {RotFinal, 3}});
    sheet.SetLock(Block::Cols(1, kRotCols), true);
    sheet.SetProtect(true);
    // Sized before the first entry goes in, because AddGridEntry returns without adding when the
    // rotation's index is outside this list.
    m_sectionLastRow.assign(static_cast<size_t>(std::max(0, ev.SectionCount + 1)), 0);
    for (int i = 0; i <= ev.SectionCount; ++i) {
        const auto section = ev.Section(i);
        const int row = sheet.MaxRows() + 1;
        sheet.SetMaxRows(row);
        // Both counts are passed as numbers of places, which is why one is added to the last index
        // EntryCnt.
        EntrySheets::PaintGroupHeader(sheet, row, RotSectionDraw, RotTeam + 1, kRotCols, section->SectionName,
                                      EntrySheets::FillText(section->EntryCnt + 1, section->SectionCount), true);
        sheet.SetTag(TagKind, row, qint64(0));
        sheet.SetTag(TagGroup, row, qint64(i));
        // Until entries come, the header is the rotation's last row. With the header on row 1, two
        // contestants an entry and no rakes, the first entry takes rows 2 and 3 and the second
        // rows 4 and 5.
        Grid::SetLastRowOf(m_sectionLastRow, i, row);
        for (int j = 0; j <= section->EntryCnt; ++j) AddGridEntry(i, j);
    }
}

// Sets up the tab and its columns but no rows. Those come from FillPerfSheet when the user first
// turns to the sheet, which spares the event load that work.
void frmRunRaceLogic::AddPerfSheet()
{
    const clsEvent& ev = *m_event;
    Grid::SheetBook& book = m_sheets.fpSpread10;
    book.SetSheetCount(book.SheetCount() + 1);
    const int number = book.SheetCount();
    book.SetSheetName(number, kPerfs);
    Grid::SpreadSheet& sheet = book.SheetAt(number);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kPerfCols);
    EntrySheets::SetColumns(sheet, kPerfColumns,
                            EntrySheets::HiddenRunColumns(ev, {PerfStock, PerfPosition, PerfPen, PerfTeamRate, PerfHandicap}), ev,
                            PerfTimer, PerfFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(0);
    sheet.SetColHidden(0, true);
    SetNumberKinds(sheet, {{PerfEventDraw, 0}, {PerfPen, 0}, {PerfPenalty, 0}, {PerfTimer, 3}, {PerfFinal, 3}});
    sheet.SetLock(Block::Cols(1, kPerfCols), true);
    sheet.SetProtect(true);
}

ActionResult frmRunRaceLogic::FillPerfSheet()
{
    if (!m_bPerfsWaiting) return ActionResult::Done();
    // Declined with the waiting flag still set, so a later switch to the sheet tries again.
    if (fields.Loading) return ActionResult::Declined();
    m_bPerfsWaiting = false;
    return WhileLoading(QStringLiteral("Loading perfs, please wait..."), [this] {
        const ReadWatch watch;
        // Read now, not from the load's rows: the runs, stock numbers and ride-ins since are in them.
        if (!m_event->LoadPerfs(1)) return Unread(watch);
        BuildPerfRows();
        return ActionResult::Done();
    });
}

void frmRunRaceLogic::BuildPerfRows()
{
    clsEvent& ev = *m_event;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(SheetOf(kPerfs));
    // Must be set before the loop, because AddPerfGridEntry1 adds nothing while it is false.
    m_bPerfsSheet = true;
    m_perfLastRow.assign(static_cast<size_t>(std::max(0, ev.PerfCount + 1)), 0);
    // Called here for its effect: the lookups are built from the perf rows just loaded, before the
    // first entry asks for a stock name.
    PerfNames();
    for (int i = 0; i <= ev.PerfCount; ++i) {
        const auto perf = ev.Perf(i);
        const int row = sheet.MaxRows() + 1;
        sheet.SetMaxRows(row);
        EntrySheets::PaintGroupHeader(sheet, row, PerfDraw, PerfContestant, kPerfCols, perf->PerfName,
                                      EntrySheets::FillText(perf->EntryCnt + 1, perf->PerfCount), true);
        sheet.SetTag(TagKind, row, qint64(0));
        sheet.SetTag(TagGroup, row, qint64(i));
        // As for the rotations, the header counts as the perf's last row until its entries are
        // added.
        Grid::SetLastRowOf(m_perfLastRow, i, row);
        for (int j = 0; j <= perf->EntryCnt; ++j) AddPerfGridEntry1(i, j);
    }
}

// Call this after n rows have been put in at row at. The tags moved down with their rows but still
// hold the old first row, and the loaded entries still hold their old GRow, so both are raised by
// n.
void frmRunRaceLogic::RowsMoved(Grid::SpreadSheet& sheet, int at, int n, int kind)
{
    // Rows 10 and 11 added as the last of 11 rows give 12 > 11, so there is nothing to correct.
    // This is the usual case while a sheet is being built from top to bottom.
    if (at + n > sheet.MaxRows()) return; // nothing stood below
    for (int row = at + n; row <= sheet.MaxRows(); ++row)
        if (sheet.TagValue(TagKind, row) == 1) sheet.SetTag(TagFirstRow, row, sheet.TagValue(TagFirstRow, row) + n);
    clsEvent& ev = *m_event;
    auto follow = [&](const std::shared_ptr<clsEntry>& e) {
        // With two rows put in at 10, an entry that began at 10 now begins at 12, while one that
        // began at 8 stays.
        if (e->GRow >= at) e->GRow += n;
    };
    if (kind == KindRotations)
        for (int i = 0; i <= ev.SectionCount; ++i)
            for (int j = 0; j <= ev.Section(i)->EntryCnt; ++j) follow(ev.Section(i)->Entry(j));
    if (kind == KindPerfs)
        for (int i = 0; i <= ev.PerfCount; ++i)
            for (int j = 0; j <= ev.Perf(i)->EntryCnt; ++j) follow(ev.Perf(i)->Entry(j));
}

// Makes room for n rows and returns the first of them. Without lastRows they go at the end of the
// sheet, as on All; with it they go below the group's last row, and whatever stood there moves
// down.
int frmRunRaceLogic::Grow(Grid::SpreadSheet& sheet, std::vector<int>* lastRows, int group, int n, int kind)
{
    if (!lastRows) {
        const int first = sheet.MaxRows() + 1;
        // From 6 rows and n = 2, first is 7 and the sheet grows to 8.
        sheet.SetMaxRows(first + n - 1);
        return first;
    }
    const int first = Grid::GrowGroup(sheet, *lastRows, group, n);
    // Has to follow at once: a stale first row or GRow would have a later run painted onto another
    // entry's block.
    RowsMoved(sheet, first, n, kind);
    return first;
}

void frmRunRaceLogic::AddRake(Grid::SpreadSheet& sheet, std::vector<int>* lastRows, int group, int j, int kind)
{
    const clsEvent& ev = *m_event;
    // With EventRakeAfter 5 a break row comes before the entries with index 5, 10 and so on. None
    // comes before index 0, and 0 or less turns the breaks off.
    if (ev.EventRakeAfter <= 0 || j <= 0 || j % ev.EventRakeAfter != 0) return;
    const int row = Grow(sheet, lastRows, group, 1, kind);
    const Block line{1, row, 3, row};
    sheet.SetText(1, row, IsPenOrRoping(ev) ? QStringLiteral("Herd Change") : QStringLiteral("Rake"));
    sheet.AddCellSpan(1, row, 3, 1);
    sheet.SetCellType(line, CellType::StaticText());
    sheet.SetForeColor(line, RunSheetColours::kRake);
    sheet.SetHAlign(line, HAlign::Center);
    // Kind 0 makes EntryOfRow answer null, so a click on the break row does not change the panel.
    sheet.SetTag(TagKind, row, qint64(0));
}

// Puts entry j at the end of the sheet: break row, empty rows, cells, then colours and borders.
// The entry must already be in m_event at index j.
void frmRunRaceLogic::AddAllGridEntry(int j)
{
    clsEvent& ev = *m_event;
    const int n = ev.EventNoOfContestants;
    const int number = SheetOf(kAll);
    if (n <= 0 || number <= 0) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(number);
    // Comes before the entry's own rows are made, since both are appended and the break belongs
    // above the entry.
    AddRake(sheet, nullptr, 0, j, KindAll);
    const int first = Grow(sheet, nullptr, 0, n, KindAll);
    FillAllEntryRows(first, j);
    const clsEntry& e = *ev.Entry(j);
    EntrySheets::PaintEntryBlock(sheet, first, n, kAllJoined, kAllCols, BackOf(e, j), e.LateEntry && e.carryover == 0);
    const int last = first + n - 1;
    // These fills go on after PaintEntryBlock, which colours the whole block and would otherwise
    // cover them.
    if (e.HasCarryOvers) sheet.SetBackColor({AllDraw, first, AllDraw, last}, EntrySheets::kHasCopies);
    sheet.SetBackColor({AllStockNo, first, AllStockNo, last}, EntrySheets::kEditable);
    sheet.SetVAlign({AllStockNo, first, AllStockNo, last}, Grid::VAlign::Center);
}

// The same steps as on All, but the rows go in at the end of the rotation and may push later
// rotations down.
void frmRunRaceLogic::AddGridEntry(int iSection, int j)
{
    clsEvent& ev = *m_event;
    const int n = ev.EventNoOfContestants;
    const int number = SheetOf(kRotations);
    // An index beyond the last-row list, or a missing sheet, adds nothing; for an event without a
    // rotation sheet this is the normal way out.
    if (n <= 0 || number <= 0 || iSection < 0 || iSection >= static_cast<int>(m_sectionLastRow.size())) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(number);
    AddRake(sheet, &m_sectionLastRow, iSection, j, KindRotations);
    // Asked for after AddRake, which may have moved the rotation's last row down by one.
    const int first = Grow(sheet, &m_sectionLastRow, iSection, n, KindRotations);
    FillGridEntryRows(first, iSection, j);
    const clsEntry& e = *ev.Section(iSection)->Entry(j);
    EntrySheets::PaintEntryBlock(sheet, first, n, kRotJoined, kRotCols, BackOf(e, j), e.LateEntry);
}

// j is the index within the perf and not within the event, so the stripes and break rows follow
// the perf's own order.
void frmRunRaceLogic::AddPerfGridEntry1(int iPerf, int j)
{
    clsEvent& ev = *m_event;
    const int n = ev.EventNoOfContestants;
    const int number = SheetOf(kPerfs);
    // Until the sheet is first shown its rows wait; they are read with this entry then.
    if (!m_bPerfsSheet || n <= 0 || number <= 0 || iPerf < 0 || iPerf >= static_cast<int>(m_perfLastRow.size())) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(number);
    AddRake(sheet, &m_perfLastRow, iPerf, j, KindPerfs);
    const int first = Grow(sheet, &m_perfLastRow, iPerf, n, KindPerfs);
    FillPerfEntryRows(first, iPerf, j);
    const clsEntry& e = *ev.Perf(iPerf)->Entry(j);
    EntrySheets::PaintEntryBlock(sheet, first, n, kPerfJoined, kPerfCols, BackOf(e, j),
                                 e.LateEntry || PerfNames().LateEntry(e.EventDrawId));
}

void frmRunRaceLogic::FillAllEntryRows(int first, int j)
{
    clsEvent& ev = *m_event;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(SheetOf(kAll));
    EntrySheetLookups& names = Names();
    const auto e = ev.Entry(j);
    // On this sheet a carryover shows "CO" even if it has a number. Otherwise the number shows
    // only once the event is locked and the number is not 0; in the remaining cases "UA" stands.
    QString draw = QStringLiteral("UA");
    if (e->carryover != 0) draw = QStringLiteral("CO");
    else if (ev.EventLocked && e->DrawNumber != 0) draw = QString::number(e->DrawNumber);
    const QString team = TeamText(*e), rotation = GetSectionName(e->SectionId), perf = GetPerfName(e->PerfId);
    const EntryTexts texts{Values::NumberText(e->TeamRating), Values::NumberText(e->HandiCap)};
    // The loop goes by the event's number of contestants, so every block has the same height
    // however many slots an entry fills.
    for (int i = 0; i < ev.EventNoOfContestants; ++i) {
        const int row = first + i;
        const auto c = e->Contestants(i);
        sheet.SetText(AllDraw, row, draw);
        sheet.SetText(AllTeam, row, team);
        FillContestantCells(sheet, AllContestant, row, *e, *c, names.StockName(kHorseStock, c->StockId, c->StockTypeId, c->StockName),
                            texts, names);
        sheet.SetText(AllRot, row, rotation);
        sheet.SetText(AllPerf, row, perf);
        sheet.SetNumber(AllHcApplied, row, e->AllHandicap);
        sheet.SetNumber(AllAccumPen, row, e->AllNoPenned);
        sheet.SetNumber(AllAccumFt, row, e->AllFinalTime);
        // With AllFinalTime 30.5 and AllHandicap 2 the total is 32.5.
        sheet.SetNumber(AllTotalFt, row, e->AllFinalTime + e->AllHandicap);
        TagEntryRow(sheet, row, *e, first, j, i);
    }
    // ShowRun paints a run made on another sheet at this row, so it must be the block's first row;
    // RowsMoved keeps it right when rows are put in above.
    e->GRow = first;
}

// Writes cells and tags only; the rows must exist already, made by Grow.
void frmRunRaceLogic::FillGridEntryRows(int first, int iSection, int j)
{
    clsEvent& ev = *m_event;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(SheetOf(kRotations));
    EntrySheetLookups& names = Names();
    const auto section = ev.Section(iSection);
    const auto e = section->Entry(j);
    // The rotation's draw has its own lock, apart from the event's, so one number can show while
    // the other still reads "UA".
    const QString sectionDraw = section->DrawLocked ? QString::number(e->SectionDraw) : QStringLiteral("UA");
    QString draw = QStringLiteral("UA");
    // The order differs from the All sheet: here a number in a locked event comes before "CO".
    if (ev.EventLocked && e->DrawNumber != 0) draw = QString::number(e->DrawNumber);
    else if (e->carryover != 0) draw = QStringLiteral("CO");
    const QString team = TeamText(*e);
    const EntryTexts texts{Values::NumberText(e->TeamRating), Values::NumberText(e->HandiCap)};
    for (int i = 0; i < ev.EventNoOfContestants; ++i) {
        const int row = first + i;
        const auto c = e->Contestants(i);
        sheet.SetText(RotSectionDraw, row, sectionDraw);
        sheet.SetText(RotDraw, row, draw);
        sheet.SetText(RotTeam, row, team);
        FillContestantCells(sheet, RotContestant, row, *e, *c, names.StockName(kHorseStock, c->StockId, c->StockTypeId, c->StockName),
                            texts, names);
        TagEntryRow(sheet, row, *e, first, j, i);
        // EntryOfRow needs the rotation as well as the index, because j starts at 0 again in each
        // rotation.
        sheet.SetTag(TagGroup, row, qint64(iSection));
    }
    e->GRow = first;
}

void frmRunRaceLogic::FillPerfEntryRows(int first, int iPerf, int j)
{
    clsEvent& ev = *m_event;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(SheetOf(kPerfs));
    EntrySheetLookups& names = Names();
    PerfSheetLookups& perfNames = PerfNames();
    const auto perf = ev.Perf(iPerf);
    const auto e = perf->Entry(j);
    const QString perfDraw = perf->DrawLocked ? QString::number(e->PerfDraw) : QStringLiteral("UA");
    const EntryTexts texts{Values::NumberText(e->TeamRating), Values::NumberText(e->HandiCap)};
    for (int i = 0; i < ev.EventNoOfContestants; ++i) {
        const int row = first + i;
        const auto c = e->Contestants(i);
        QString stock = perfNames.StockName(c->StockId, c->MemberId(), c->StockTypeId);
        // The perf lookup goes by stock, member and stock type. If it knows no name, the general
        // lookup takes over, with the contestant's own StockName passed along.
        if (stock.isEmpty()) stock = names.StockName(kHorseStock, c->StockId, c->StockTypeId, c->StockName);
        sheet.SetText(PerfDraw, row, perfDraw);
        // The event's name is shown on each entry since a perf can mix several events.
        sheet.SetText(PerfEvent, row, e->EventName);
        sheet.SetNumber(PerfEventDraw, row, e->DrawNumber);
        sheet.SetText(PerfTeam, row, e->EntryNumber);
        FillContestantCells(sheet, PerfContestant, row, *e, *c, stock, texts, names);
        TagEntryRow(sheet, row, *e, first, j, i);
        sheet.SetTag(TagPerfIndex, row, qint64(j));
        sheet.SetTag(TagGroup, row, qint64(iPerf));
    }
    e->GRow = first;
}

// Finds the loaded copy of an entry in the list behind one kind of sheet. The three lists are
// searched apart, and null means the entry has no copy there.
std::shared_ptr<clsEntry> frmRunRaceLogic::FindMirrorEntry(qint64, int eventId, int eventDrawId, int kind)
{
    clsEvent& ev = *m_event;
    std::shared_ptr<clsEntry> found;
    if (kind == KindAll)
        for (int j = 0; j <= ev.EntryCnt; ++j)
            if (ev.Entry(j)->EventDrawId == eventDrawId) found = ev.Entry(j);
    if (kind == KindRotations)
        for (int i = 0; i <= ev.SectionCount; ++i)
            for (int j = 0; j <= ev.Section(i)->EntryCnt; ++j)
                if (ev.Section(i)->Entry(j)->EventDrawId == eventDrawId) found = ev.Section(i)->Entry(j);
    if (kind == KindPerfs)
        for (int i = 0; i <= ev.PerfCount; ++i)
            for (int j = 0; j <= ev.Perf(i)->EntryCnt; ++j) {
                const auto e = ev.Perf(i)->Entry(j);
                // Matching the event as well as the draw id keeps an entry of another event from
                // being taken for this one.
                if (e->EventDrawId == eventDrawId && e->EventId == eventId) found = e; // a perf holds several events
            }
    return found;
}

ActionResult frmRunRaceLogic::fpSpread10_SheetChanged(int, int newSheet)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // A sheet number outside the book is declined and the title stays as it was.
    if (newSheet < 1 || newSheet > book.SheetCount()) return ActionResult::Declined();
    const QString name = book.SheetName(newSheet);
    if (name == kAll || name == kRotations || name == kPerfs) fields.txtPerfName = m_event->EventName + QStringLiteral(" - ") + name;
    // The first turn to Perfs reads and builds its rows; later turns find m_bPerfsWaiting false
    // and return Done without reading.
    return name == kPerfs ? FillPerfSheet() : ActionResult::Done();
}

// The way back from a row to its entry, used by both the click and the save. It answers null
// outside the sheet, on header and rake rows, and before an event is loaded.
std::shared_ptr<clsEntry> frmRunRaceLogic::EntryOfRow(int sheetNumber, int row)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    if (!m_bEventLoaded || sheetNumber < 1 || sheetNumber > book.SheetCount()) return nullptr;
    Grid::SpreadSheet& sheet = book.SheetAt(sheetNumber);
    if (row < 1 || row > sheet.MaxRows() || sheet.TagValue(TagKind, row) != 1) return nullptr;
    const int j = static_cast<int>(sheet.TagValue(TagIndex, row));
    // Read on every sheet but used only for Rotations and Perfs; on All the index alone finds the
    // entry.
    const int group = static_cast<int>(sheet.TagValue(TagGroup, row));
    clsEvent& ev = *m_event;
    const QString name = book.SheetName(sheetNumber);
    // Group and index are both checked against their last indexes before the entry is fetched, the
    // group first because Section(group) is needed to check j.
    if (name == kRotations) return group <= ev.SectionCount && j <= ev.Section(group)->EntryCnt ? ev.Section(group)->Entry(j) : nullptr;
    if (name == kPerfs) return group <= ev.PerfCount && j <= ev.Perf(group)->EntryCnt ? ev.Perf(group)->Entry(j) : nullptr;
    return j <= ev.EntryCnt ? ev.Entry(j) : nullptr;
}
