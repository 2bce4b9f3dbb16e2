// The draw grid's "Perfs" sheet: each perf of the event's perf group a header row with its fill,
// then the perf's entries of every go in the perf's running order. Read-only.
#include "draw/frmDrawLogic.h"

#include "draw/DrawSheetRows.h"
#include "draw/DrawSheetText.h"

#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "platform/Values.h"
#include "sheets/GroupLastRows.h"

using DrawSheetText::SlotText;
using Grid::Block;
using Grid::CellType;
using Grid::HAlign;

namespace {

using Col = frmDrawLogic::PerfCol;
// The column count, the header span and the lock all run to this number, so a column added to
// PerfCol and kColumns must raise it too.
constexpr int kPerfCols = 17;

// Columns with one value for the whole entry, handed to PaintEntryBlock for the entry's rows
// together. A column whose text differs by contestant, such as the name, has to stay out.
constexpr int kJoined[] = {Col::PerfDraw, Col::PerfEvent, Col::PerfStock, Col::PerfPen, Col::PerfPenalty,
                           Col::PerfTimer, Col::PerfStatus, Col::PerfTeamRate, Col::PerfTeamName};

const EntrySheets::Column kColumns[] = {
    {"Perf Draw #", 4, HAlign::Center, true}, {"Event", 6, HAlign::Left, true},          {"Draw #", 4.5, HAlign::Center, true},
    {"Team #", 4.5, HAlign::Center, true},    {"Contestant", 20, HAlign::Default, false}, {"Stock", 15, HAlign::Default, false},
    {"Position", 10, HAlign::Default, false}, {"Pen", 4, HAlign::Center, true},          {"Penalty", 6, HAlign::Center, true},
    {"Timer Time", 5, HAlign::Center, true},  {"Final Time", 5, HAlign::Center, true},   {"Status", 5, HAlign::Center, true},
    {"Indv Rating", 5, HAlign::Center, true}, {"Team Rating", 5, HAlign::Center, true},  {"Team", 10, HAlign::Default, false},
    {"Stock #", 5, HAlign::Center, true},     {"Handicap", 5, HAlign::Center, true},
};
static_assert(std::size(kColumns) == kPerfCols);
// FillContestantCells is told just the first column, PerfContestant, and fills the rest from
// there. The assert checks the distance alone, so the order in between must be kept by hand.
static_assert(Col::PerfHandicap - Col::PerfContestant == 12); // the shared contestant cells, in order

} // namespace

int frmDrawLogic::GetPerfLastRow(int p) const { return Grid::LastRowOf(m_perfLastRow, p); }

// The row kept for a perf is its header at first, then the last row of its latest block.
// PaintPerfRow hands the same list to GrowGroup to place a further entry.
void frmDrawLogic::SetPerfLastRow(int p, int row) { Grid::SetLastRowOf(m_perfLastRow, p, row); }

// Rebuilds the sheet from nothing: columns first, then the row total, then for each perf its
// header and blocks. PerfCount and EntryCnt are last indexes, not sizes, hence the loops with <=
// and the + 1 in each size; -1 means none.
void frmDrawLogic::LoadPerfSheet()
{
    if (PerfsSheet() <= 0) return;
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iPerfsSheet);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kPerfCols);
    sheet.SetColHidden(0, true);
    EntrySheets::SetColumns(sheet, kColumns,
                            EntrySheets::HiddenRunColumns(ev, {PerfStock, PerfPosition, PerfPen, PerfTeamRate, PerfHandicap}), ev,
                            PerfTimer, PerfFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(0);
    sheet.SetCellType(Block::Col(PerfEventDraw), CellType::Number(0));
    sheet.SetCellType(Block::Col(PerfPen), CellType::Number(0));
    sheet.SetCellType(Block::Col(PerfPenalty), CellType::Number(0));
    sheet.SetCellType(Block::Col(PerfTimer), CellType::Number(3));
    sheet.SetCellType(Block::Col(PerfFinal), CellType::Number(3));
    sheet.SetCellType(Block::Col(PerfIndRate), CellType::Number(2));
    sheet.SetCellType(Block::Col(PerfTeamRate), CellType::Number(2));
    sheet.SetCellType(Block::Col(PerfHandicap), CellType::Number(2));
    sheet.SetLock(Block::Cols(1, kPerfCols), true);
    sheet.SetProtect(true);

    m_perfLastRow.assign(static_cast<size_t>(std::max(0, ev.PerfCount + 1)), 0);
    // A reload adds a scope row for each perf again, so the old ones have to go first or they
    // would show twice.
    RemoveScopeRows(ScopePerf);
    Lookups();
    const int n = std::max(0, ev.EventNoOfContestants);
    int rows = 0;
    // One header plus n rows for each entry. A perf with EntryCnt 4 and two contestants takes 1 +
    // 5 * 2 = 11 rows. This sum has to match the way row advances in the loop below.
    for (int p = 0; p <= ev.PerfCount; ++p) rows += 1 + (ev.Perf(p)->EntryCnt + 1) * n;
    sheet.SetMaxRows(rows);
    int row = 0;
    for (int p = 0; p <= ev.PerfCount; ++p) {
        AddPerfHeader(sheet, p, ++row);
        AddScopeRow(ev.Perf(p)->PerfName, p, ScopePerf);
        SetPerfLastRow(p, row);
        // With no contestants per entry a perf keeps its header alone, and its last row stays the
        // header row.
        if (n <= 0) continue;
        for (int j = 0; j <= ev.Perf(p)->EntryCnt; ++j) {
            // Here row is the last row used, so the block starts one below it. After a header on
            // row 1 and n = 2, the first entry takes rows 2 and 3, the next 4 and 5.
            PaintPerfBlock(row + 1, p, j);
            row += n;
            SetPerfLastRow(p, row);
        }
    }
}

// Kind 0 marks the row as a header, which PickedEntryRow refuses, and the group tag lets
// RemoveGridRows find the perf whose fill it must rewrite.
void frmDrawLogic::AddPerfHeader(Grid::SpreadSheet& sheet, int p, int row)
{
    const auto perf = Event().Perf(p);
    EntrySheets::PaintGroupHeader(sheet, row, PerfDraw, PerfContestant, kPerfCols, perf->PerfName,
                                  EntrySheets::FillText(perf->EntryCnt + 1, perf->PerfCount), true);
    sheet.SetTag(TagKind, row, qint64(0));
    sheet.SetTag(TagGroup, row, qint64(p));
}

// Adds one entry to a loaded sheet without a full reload. The entry must already be in the perf,
// as j is checked against EntryCnt, and the last-row list must be filled, so before LoadPerfSheet
// this does nothing.
void frmDrawLogic::PaintPerfRow(int p, int j)
{
    if (PerfsSheet() <= 0 || p < 0 || p >= static_cast<int>(m_perfLastRow.size())) return;
    const auto perf = Event().Perf(p);
    const int n = Event().EventNoOfContestants;
    if (j < 0 || j > perf->EntryCnt || n <= 0) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iPerfsSheet);
    PaintPerfBlock(Grid::GrowGroup(sheet, m_perfLastRow, p, n), p, j);
}

void frmDrawLogic::PaintPerfBlock(int first, int p, int j)
{
    const auto perf = Event().Perf(p);
    const int n = Event().EventNoOfContestants;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iPerfsSheet);
    RefreshPerfRow(first, p, j);
    EntrySheets::PaintEntryBlock(sheet, first, n, kJoined, kPerfCols, ShadeOf(j), perf->Entry(j)->LateEntry);
}

// Writes texts and tags into rows that already exist, without changing the row count. The tags are
// the way back from a clicked row to its entry: SetStatus reads the id, index and group and
// compares the id with the entry it finds.
void frmDrawLogic::RefreshPerfRow(int firstRow, int p, int j)
{
    if (PerfsSheet() <= 0) return;
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iPerfsSheet);
    EntrySheetLookups& names = Lookups();
    const auto perf = ev.Perf(p);
    const auto e = perf->Entry(j);
    // Until the perf's draw is locked the number is not shown, whatever PerfDraw holds.
    const QString perfDraw = perf->DrawLocked ? QString::number(e->PerfDraw) : QStringLiteral("UA");
    const QString id = QString::number(e->EventDrawId), first = QString::number(firstRow), index = QString::number(j);
    const QString group = QString::number(p);
    const DrawSheetRows::EntryTexts texts(*e);
    RefreshPerfNumbers(firstRow, p, j);
    for (int k = 0; k < ev.EventNoOfContestants; ++k) {
        const int row = firstRow + k;
        const auto c = e->Contestants(k);
        sheet.SetText(PerfDraw, row, perfDraw);
        sheet.SetTag(PerfDraw, row, id);
        sheet.SetText(PerfEvent, row, e->EventName);
        sheet.SetTag(PerfEvent, row, SlotText(1));
        // The first row is an absolute row number, so it goes out of date when rows above are
        // deleted; Retag writes it anew.
        sheet.SetTag(PerfEventDraw, row, first);
        sheet.SetTag(PerfTeam, row, index);
        DrawSheetRows::FillContestantCells(sheet, PerfContestant, row, *e, *c, texts, names);
        sheet.SetTag(PerfContestant, row, SlotText(k));
        // The index is kept on PerfStock as well as PerfTeam, and Retag updates both.
        sheet.SetTag(PerfStock, row, index);
        sheet.SetTag(TagGroup, row, group);
    }
}

// Split off so that the draw and entry numbers can be renewed alone, leaving the tags and
// contestant cells as they are.
void frmDrawLogic::RefreshPerfNumbers(int firstRow, int p, int j)
{
    if (PerfsSheet() <= 0) return;
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iPerfsSheet);
    const auto e = ev.Perf(p)->Entry(j);
    const QString draw = Values::NumberText(e->DrawNumber);
    for (int k = 0; k < ev.EventNoOfContestants; ++k) {
        sheet.SetText(PerfEventDraw, firstRow + k, draw);
        sheet.SetText(PerfTeam, firstRow + k, e->EntryNumber);
    }
}
