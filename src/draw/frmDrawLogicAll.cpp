// The draw grid's "All" sheet: every entry of the loaded event in its running order, one block of
// rows per entry, one row per contestant slot.
#include "draw/frmDrawLogic.h"

#include "draw/DrawSheetRows.h"
#include "draw/DrawSheetText.h"

#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "platform/Values.h"

#include <algorithm>

using DrawSheetText::SlotText;
using Grid::Block;
using Grid::CellType;
using Grid::HAlign;

namespace {

using Col = frmDrawLogic::AllCol;
constexpr int kAllCols = 20;

// These columns hold one value per entry, so their cells are joined over the block's rows. The
// others can differ from one contestant slot to the next and keep a cell for each row.
constexpr int kJoined[] = {Col::AllDraw,  Col::AllTeam,    Col::AllPenalty, Col::AllTimer, Col::AllFinal,  Col::AllStatus,
                           Col::AllTeamRate, Col::AllStockNo, Col::AllRot,  Col::AllPerf,  Col::AllCoEvent, Col::AllCoDraw};
// LoadAllSheet unlocks these columns and PaintAllColours gives them their own back colour.
// AllColoursShown looks for that colour in AllStockNo, so that column must stay in this list.
constexpr int kEditable[] = {Col::AllDraw, Col::AllStockNo, Col::AllRot, Col::AllPerf};

// Listed in AllCol order, column 1 first. The assert below checks only the number of columns, so
// two swapped lines would still compile and put headings over the wrong cells.
const EntrySheets::Column kColumns[] = {
    {"Draw #", 5, HAlign::Center, true},     {"Team #", 4.5, HAlign::Center, true},    {"Contestant", 20, HAlign::Default, true},
    {"Stock", 20, HAlign::Default, true},    {"Position", 10, HAlign::Center, false},  {"Pen", 4, HAlign::Default, true},
    {"Penalty", 6, HAlign::Default, true},   {"Timer Time", 5, HAlign::Default, true}, {"Final Time", 5, HAlign::Default, true},
    {"Status", 5, HAlign::Center, true},     {"Indv Rating", 5, HAlign::Center, true}, {"Team Rating", 5, HAlign::Center, true},
    {"Team", 10, HAlign::Left, true},        {"Stock #", 5, HAlign::Center, true},     {"Handicap", 5, HAlign::Center, true},
    {"Rot", 10, HAlign::Center, true},       {"Perf", 10, HAlign::Center, true},       {"BackNo", 5, HAlign::Default, true},
    {"CO Event", 20, HAlign::Center, true},  {"CO Draw", 5, HAlign::Center, true},
};
static_assert(std::size(kColumns) == kAllCols);
// RefreshAllRow passes FillContestantCells only the column AllContestant, so the cells after it
// are found by their distance from it. Moving one of these columns in the enum shifts that whole
// run.
static_assert(Col::AllHandicap - Col::AllContestant == 12); // the shared contestant cells, in order

// "CO" for a carry-over; the draw number once the event is locked, 0 included; else "UA".
QString DrawText(const clsEvent& ev, const clsEntry& e)
{
    // Tested before the lock, so a carry-over reads "CO" in a locked event too, whatever its draw
    // number is.
    if (e.carryover != 0) return QStringLiteral("CO");
    return ev.EventLocked ? QString::number(e.DrawNumber) : QStringLiteral("UA");
}

std::vector<int> HiddenColumns(const clsEvent& ev)
{
    std::vector<int> hidden =
        EntrySheets::HiddenRunColumns(ev, {Col::AllStock, Col::AllPosition, Col::AllPen, Col::AllTeamRate, Col::AllHandicap});
    // Both counts are last indexes, not totals: Rot shows from a SectionCount of 1, which means
    // rotations 0 and 1, while Perf already shows when perf 0 is the only one.
    if (ev.SectionCount < 1) hidden.push_back(Col::AllRot);
    if (ev.PerfCount < 0) hidden.push_back(Col::AllPerf);
    return hidden;
}

} // namespace

// Builds the sheet from nothing: columns first, then cell kinds and locks by whole column, then
// all rows at once, then each block. Lookups and the rotation and perf lists must already belong
// to the loaded event. RepaintAllSheet falls back on this when the rows no longer fit the event.
void frmDrawLogic::LoadAllSheet()
{
    clsEvent& ev = Event();
    EntrySheetLookups& names = Lookups(); // read once for each event loaded
    fields.lblStatusVisible = true;
    Grid::SheetBook& book = m_sheets.fpSpread10;
    book.SetSheetName(1, QStringLiteral("All"));
    Grid::SpreadSheet& sheet = AllSheet();
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kAllCols);
    EntrySheets::SetColumns(sheet, kColumns, HiddenColumns(ev), ev, AllTimer, AllFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(3);

    // Kinds of the whole columns, so that every block takes them.
    sheet.SetLock(Block::Cols(1, kAllCols), true);
    sheet.SetCellType(Block::Col(AllDraw), CellType::Edit(4));
    sheet.SetCellType(Block::Col(AllPen), CellType::Number(0));
    sheet.SetCellType(Block::Col(AllPenalty), CellType::Number(2));
    sheet.SetCellType(Block::Col(AllTimer), CellType::Number(3));
    sheet.SetCellType(Block::Col(AllFinal), CellType::Number(3));
    sheet.SetCellType(Block::Col(AllStockNo), CellType::Edit());
    // The choices are taken from lstSection and lstPerf as they stand now, so both lists have to
    // be filled before the sheet is built.
    sheet.SetCellType(Block::Col(AllRot), CellType::ComboBox(EntrySheetLookups::Tabbed(fields.lstSection)));
    sheet.SetCellType(Block::Col(AllPerf), CellType::ComboBox(EntrySheetLookups::Tabbed(fields.lstPerf)));
    sheet.SetCellType(Block::Col(AllBackNo), CellType::Number(0));
    // Has to follow the lock of all columns above, which would otherwise close these again.
    for (int col : kEditable) sheet.SetLock(Block::Col(col), false);

    // The rows of every block at once: the sheet does not grow block by block.
    const int n = std::max(0, ev.EventNoOfContestants);
    // EntryCnt is the last index, so there are EntryCnt + 1 blocks. With EntryCnt 4 and 2
    // contestants that gives 10 rows, and entry 3 starts at row 3 * 2 + 1 = 7. An EntryCnt of -1
    // gives no rows and the loop does not run.
    sheet.SetMaxRows((ev.EntryCnt + 1) * n);
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        if (i % 10 == 0) fields.lblStatus = QStringLiteral("Loading All entry ") + QString::number(i);
        PaintAllBlock(i * n + 1, i);
    }
    names.ReadMisses = true;
    fields.lblStatusVisible = false;
}

// Appends entry i's block below the last row: with 10 rows and 2 contestants it starts at row 11
// and the sheet grows to 12. The row made here need not be where i * n + 1 would put it.
void frmDrawLogic::PaintAllRow(int i)
{
    clsEvent& ev = Event();
    const int n = ev.EventNoOfContestants;
    if (i < 0 || i > ev.EntryCnt || n <= 0) return;
    Grid::SpreadSheet& sheet = AllSheet();
    const int first = sheet.MaxRows() + 1;
    sheet.SetMaxRows(first + n - 1);
    PaintAllBlock(first, i);
}

// The rows from first to first + n - 1 must exist already; LoadAllSheet and PaintAllRow both set
// the row count before they call this.
void frmDrawLogic::PaintAllBlock(int first, int i)
{
    clsEvent& ev = Event();
    const int n = ev.EventNoOfContestants;
    if (n <= 0) return;
    Grid::SpreadSheet& sheet = AllSheet();
    RefreshAllRow(first, i);
    // RefreshAllRow has put the same text in all n rows of these columns; the span makes them one
    // cell on screen, while each row keeps its own tags.
    for (int col : kJoined) sheet.AddCellSpan(col, first, 1, n);
    PaintAllColours(first, i);
}

// Later colours cover earlier ones: the block's shade, then the editable columns, then the mark
// for copies on the draw cell, which is itself editable. A change to these rules must be made in
// AllColoursShown as well, or a repaint would leave old colours standing.
void frmDrawLogic::PaintAllColours(int first, int i)
{
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = AllSheet();
    const int last = first + ev.EventNoOfContestants - 1;
    const clsEntry& e = *ev.Entry(i);
    const Block block{1, first, kAllCols, last};
    constexpr Grid::Bgr kDefault = -1; // the sheet's own white
    sheet.SetBackColor(block, i % 2 == 1 ? EntrySheets::kEvenBlock : kDefault);
    sheet.SetForeColor(block, e.LateEntry && e.carryover == 0 ? EntrySheets::kLateText : EntrySheets::kText);
    for (int col : kEditable) sheet.SetBackColor({col, first, col, last}, EntrySheets::kEditable);
    if (e.HasCarryOvers) sheet.SetBackColor({AllDraw, first, AllDraw, last}, EntrySheets::kHasCopies);
}

// Lets RepaintAllSheet skip the painting of blocks that already look right. The shade and text
// colour are read from the contestant column, because nothing is painted over the block's shade
// there. If a late entry moves to a place last painted with the normal text colour, the third test
// fails and the block is painted again.
bool frmDrawLogic::AllColoursShown(int first, int i)
{
    // PaintAllColours is this sheet's only painter and paints whole blocks: the first row shows
    // what it painted there last (a block never painted lacks the editable colour).
    const clsEntry& e = *Event().Entry(i);
    Grid::SpreadSheet& sheet = AllSheet();
    return sheet.BackColor(AllStockNo, first) == EntrySheets::kEditable
           && (sheet.BackColor(AllContestant, first) == EntrySheets::kEvenBlock) == (i % 2 == 1)
           && sheet.ForeColor(AllContestant, first) == (e.LateEntry && e.carryover == 0 ? EntrySheets::kLateText : EntrySheets::kText)
           && (sheet.BackColor(AllDraw, first) == EntrySheets::kHasCopies) == e.HasCarryOvers;
}

// Writes texts and tags only, no spans or colours, so it serves new blocks as well as blocks that
// now show another entry. firstRow must be the block's first row, since it is stored in the tags.
void frmDrawLogic::RefreshAllRow(int firstRow, int i)
{
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = AllSheet();
    EntrySheetLookups& names = Lookups();
    const auto e = ev.Entry(i);
    const QString draw = DrawText(ev, *e);
    const QString rotation = GetRotationNameById(e->SectionId);
    const QString perf = GetPerfNameById(e->PerfId);
    EntrySheetLookups::Source source;
    // For other entries source stays as constructed and is still written below, so a block that
    // showed a carry-over before a draw does not keep its old event and draw number.
    if (e->carryover != 0) source = names.CarryOverSource(e->CarryOverEvent, e->carryover);
    // The entry's own values once, shared by its rows (a sheet holds thousands of them).
    const QString id = QString::number(e->EventDrawId), first = QString::number(firstRow), index = QString::number(i);
    const DrawSheetRows::EntryTexts texts(*e);
    for (int k = 0; k < ev.EventNoOfContestants; ++k) {
        const int row = firstRow + k;
        const auto c = e->Contestants(k);
        sheet.SetText(AllDraw, row, draw);
        sheet.SetTag(AllDraw, row, id);
        sheet.SetText(AllTeam, row, e->EntryNumber);
        sheet.SetTag(AllTeam, row, SlotText(1));
        DrawSheetRows::FillContestantCells(sheet, AllContestant, row, *e, *c, texts, names);
        // Every row carries the tags, so a click on any of them finds the entry. For entry 3 with
        // 2 contestants, rows 7 and 8 both hold first row 7 and index 3, and their slots are 0 and
        // 1.
        sheet.SetTag(AllContestant, row, first);
        sheet.SetTag(AllStock, row, index);
        sheet.SetTag(AllPosition, row, SlotText(k));
        sheet.SetText(AllRot, row, rotation);
        sheet.SetText(AllPerf, row, perf);
        sheet.SetText(AllBackNo, row, Values::NumberText(c->BackNo));
        sheet.SetText(AllCoEvent, row, source.eventName);
        sheet.SetText(AllCoDraw, row, source.drawNumber);
    }
}
