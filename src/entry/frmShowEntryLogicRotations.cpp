// The "Rotations" sheet of the entries grid: the loaded event's entries grouped by rotation, each
// rotation a header row followed by its entries' blocks, one row per contestant slot.
#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "entry/frmShowEntryLogic.h"
#include "sheets/GroupLastRows.h"

#include <algorithm>

using Grid::Block;
using Grid::CellType;
using Grid::HAlign;

namespace {

// Builds and repaints the sheet that shows the event's entries under their rotations.
// LoadRotationSheet appends the sheet to the book, then walks the rotations: a header row each,
// followed by one block of rows per entry through AddRotationGridEntries. m_rotationLastRow ties
// these steps together, holding for each rotation the sheet row where its group ends, so it must
// be sized and seeded before an entry is added. PaintRotationRow writes the cell values alone and
// adds no rows, which lets the entry update call it again on a block that already stands.
const QString kRotations = QStringLiteral("Rotations");

// These numbers are the sheet's column positions, counted from 1, and kColumns lists its headings
// in the same order, so its first element describes column 1. RotSectionDraw has to stay 1:
// RefreshUpdatedRows looks for an entry's tag in column 1 by literal number.
enum RotCol {
    RotSectionDraw = 1, RotDraw = 2, RotEntryId = 3, RotContestant = 4, RotStock = 5, RotPosition = 6, RotPen = 7,
    RotPenalty = 8, RotTimer = 9, RotFinal = 10, RotStatus = 11, RotIndRate = 12, RotTeamRate = 13, RotTeam = 14,
    RotStockNo = 15, RotHandicap = 16
};

// Columns that show one value per entry, joined over its rows.
constexpr int kJoined[] = {RotSectionDraw, RotDraw, RotEntryId, RotPenalty, RotFinal, RotStatus, RotTeamRate, RotTeam, RotHandicap};

// Centred columns across and down, the others only down.
const EntrySheets::Column kColumns[] = {
    {"Section Draw #", 6, HAlign::Center, true}, {"Draw #", 4, HAlign::Center, true}, {"Entry Id", 4.5, HAlign::Center, true},
    {"Contestant", 20, HAlign::Default, true}, {"Stock", 20, HAlign::Default, true}, {"Position", 10, HAlign::Center, true},
    {"Pen", 4, HAlign::Default, true}, {"Penalty", 6, HAlign::Default, true}, {"Timer Time", 5, HAlign::Default, true},
    {"Final Time", 5, HAlign::Default, true}, {"Status", 5, HAlign::Center, true}, {"Indv Rating", 5, HAlign::Center, true},
    {"Team Rating", 5, HAlign::Center, true}, {"Team", 10, HAlign::Center, true}, {"Stock #", 5, HAlign::Center, true},
    {"Handicap", 5, HAlign::Center, true},
};
// Checks the number of columns, not their order; a column moved in RotCol must be moved in
// kColumns by hand.
static_assert(std::size(kColumns) == EntrySheets::kRotationCols);

// The rotation's own running number once its draw is made, else "UA".
QString SectionDrawText(const clsSection& s, const clsEntry& e)
{
    // Both conditions count: a locked rotation whose entry still has SectionDraw 0 shows "UA", and
    // one with 7 shows "7".
    return s.DrawLocked && e.SectionDraw != 0 ? QString::number(e.SectionDraw) : QStringLiteral("UA");
}

// The event's draw number once drawn; before that "CO" for a carry-over, else "UA".
QString DrawText(const clsEvent& ev, const clsEntry& e)
{
    // The number is tested first, so a carry-over shows "CO" just until the event is locked and it
    // has a number.
    if (ev.EventLocked && e.DrawNumber != 0) return QString::number(e.DrawNumber);
    return e.carryover != 0 ? QStringLiteral("CO") : QStringLiteral("UA");
}

} // namespace

// Looks the sheet up by name at each call, because its index depends on what else is in the book.
// Returns null while no such sheet exists, and callers have to test for that.
Grid::SpreadSheet* frmShowEntryLogic::RotationSheet()
{
    const int index = m_sheets.fpSpread10.SheetByName(kRotations);
    return index > 0 ? &m_sheets.fpSpread10.SheetAt(index) : nullptr;
}

int frmShowEntryLogic::GetRotationLastRow(int i) const { return Grid::LastRowOf(m_rotationLastRow, i); }

void frmShowEntryLogic::SetRotationLastRow(int i, int row) { Grid::SetLastRowOf(m_rotationLastRow, i, row); }

void frmShowEntryLogic::LoadRotationSheet()
{
    clsEvent& e = Event();
    EntrySheetLookups& names = SheetLookups();
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Sheets count from 1, so the new one goes behind those present: with one sheet in the book it
    // becomes sheet 2.
    const int index = book.SheetCount() + 1;
    book.SetSheetCount(index);
    book.SetSheetName(index, kRotations);
    Grid::SpreadSheet& sheet = book.SheetAt(index);
    // Starts without rows, since AddRotationHeader places each header at MaxRows + 1.
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(EntrySheets::kRotationCols);
    sheet.SetColHidden(0, true);
    const std::vector<int> hidden = EntrySheets::RotationHiddenColumns(EntrySheets::Shape::Of(e));
    EntrySheets::SetColumns(sheet, kColumns, hidden, e, RotTimer, RotFinal);
    sheet.SetCellType(Block::Col(RotPen), CellType::Number(0));
    sheet.SetCellType(Block::Col(RotPenalty), CellType::Number(2));
    sheet.SetCellType(Block::Col(RotTimer), CellType::Number(3));
    sheet.SetCellType(Block::Col(RotFinal), CellType::Number(3));
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(0);

    const bool readMisses = names.ReadMisses;
    names.ReadMisses = false; // the load read what its rows need
    // SectionCount is the index of the last rotation, not their number: 2 means rotations 0 to 2
    // and three slots here, -1 means none. AddRotationGridEntries turns away a rotation without a
    // slot, so this comes before the loop.
    m_rotationLastRow.assign(static_cast<size_t>(std::max(0, e.SectionCount + 1)), 0);
    for (int i = 0; i <= e.SectionCount; ++i) {
        if (e.SectionCount > 0) AddRotationHeader(sheet, i);
        // The group starts out ending at its own header, which is the sheet's last row at this
        // moment. Without this the slot would still hold 0 when the first entry asks GrowGroup for
        // rows.
        SetRotationLastRow(i, sheet.MaxRows());
        const int entries = e.Section(i)->EntryCnt;
        for (int j = 0; j <= entries; ++j) AddRotationGridEntries(i, j);
    }
    // Puts back the value found before the load rather than plain true, so a caller that had
    // switched it off keeps it off.
    names.ReadMisses = readMisses;
}

void frmShowEntryLogic::AddRotationHeader(Grid::SpreadSheet& sheet, int i)
{
    const auto section = Event().Section(i);
    const int row = sheet.MaxRows() + 1;
    sheet.SetMaxRows(row);
    // EntryCnt is a last index too, so an EntryCnt of 4 is passed on as 5 entries.
    EntrySheets::PaintGroupHeader(sheet, row, RotSectionDraw, RotContestant, EntrySheets::kRotationCols, section->SectionName,
                                  EntrySheets::FillText(section->EntryCnt + 1, section->SectionCount), false);
}

// Adds the block of entry j to rotation i. Does nothing when the sheet is absent, when either
// index is out of range or when the rotation has no contestant slots, so no rows are made that
// nothing would fill.
void frmShowEntryLogic::AddRotationGridEntries(int i, int j)
{
    Grid::SpreadSheet* sheet = RotationSheet();
    if (!sheet || i < 0 || i >= static_cast<int>(m_rotationLastRow.size())) return;
    const auto section = Event().Section(i);
    if (j < 0 || j > section->EntryCnt) return;
    const int n = section->EventNoOfContestants;
    if (n <= 0) return;
    // Rows are made first, because the painting below needs the block's first row.
    const int first = Grid::GrowGroup(*sheet, m_rotationLastRow, i, n);
    PaintRotationRow(*sheet, first, i, j);

    // The shade follows the parity of j, the entry's place within its rotation, so every rotation
    // begins again with the even shade.
    EntrySheets::PaintEntryBlock(*sheet, first, n, kJoined, EntrySheets::kRotationCols,
                                 j % 2 == 0 ? EntrySheets::kEvenBlock : EntrySheets::kOddBlock, section->Entry(j)->LateEntry);
}

void frmShowEntryLogic::PaintRotationRow(Grid::SpreadSheet& sheet, int firstRow, int i, int j)
{
    clsEvent& ev = Event();
    EntrySheetLookups& names = SheetLookups();
    const auto section = ev.Section(i);
    const auto e = section->Entry(j);
    const QString sectionDraw = SectionDrawText(*section, *e);
    const QString draw = DrawText(ev, *e);
    // DisplayOrder 12 gives "12", or "12 D" when PickDraw is 2.
    const QString entryId = QString::number(e->DisplayOrder) + (e->PickDraw == 2 ? QStringLiteral(" D") : QString());
    // Values of the entry are repeated on each of its rows, while contestant, stock, position,
    // rating and team come from slot k. With firstRow 5 and two contestants, slot 0 fills row 5
    // and slot 1 row 6.
    for (int k = 0; k < ev.EventNoOfContestants; ++k) {
        const int row = firstRow + k;
        const auto c = e->Contestants(k);
        sheet.SetText(RotSectionDraw, row, sectionDraw);
        // The tag is how a later update finds this block again without knowing its row.
        sheet.SetTag(RotSectionDraw, row, qint64(e->EventDrawId));
        sheet.SetText(RotDraw, row, draw);
        sheet.SetText(RotEntryId, row, entryId);
        sheet.SetText(RotContestant, row, c->LastName + QStringLiteral(", ") + c->FirstName);
        sheet.SetText(RotStock, row, names.StockName(ev.EventStockReq, c->StockId, c->StockTypeId, c->StockName));
        sheet.SetText(RotPosition, row, c->Description);
        sheet.SetNumber(RotPen, row, e->NoPenned);
        sheet.SetNumber(RotPenalty, row, e->PenaltyTime);
        sheet.SetNumber(RotTimer, row, e->TimerTime);
        sheet.SetNumber(RotFinal, row, e->FinalTime);
        sheet.SetText(RotStatus, row, e->TimeStatus);
        sheet.SetNumber(RotIndRate, row, c->MemberRating);
        sheet.SetNumber(RotTeamRate, row, e->TeamRating);
        sheet.SetText(RotTeam, row, names.TeamName(c->TeamId));
        sheet.SetText(RotStockNo, row, e->StockNumber);
        sheet.SetNumber(RotHandicap, row, e->HandiCap);
    }
}
