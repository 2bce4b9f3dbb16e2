// The draw grid's "Rotations" sheet: each rotation a header row with its fill, then its entries in
// the rotation's running order, the rotation's own number before the event's.
#include "draw/frmDrawLogic.h"

#include "draw/DrawSheetRows.h"
#include "draw/DrawSheetText.h"

#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "platform/Values.h"
#include "sheets/GroupLastRows.h"

using EntrySheets::FillText;
using DrawSheetText::SlotText;
using Grid::Block;
using Grid::CellType;
using Grid::HAlign;

namespace {

using Col = frmDrawLogic::RotCol;
constexpr int kRotCols = 15;

// One value per entry, as in the Perfs sheet's list; RotContestant and other cells that differ by
// contestant are left out.
constexpr int kJoined[] = {Col::RotSectionDraw, Col::RotDraw,   Col::RotPenalty,  Col::RotTimer,
                           Col::RotFinal,       Col::RotStatus, Col::RotTeamRate, Col::RotTeamName};

const EntrySheets::Column kColumns[] = {
    {"Rot Draw #", 6, HAlign::Center, true},  {"Draw #", 4, HAlign::Center, true},       {"Contestant", 20, HAlign::Default, true},
    {"Stock", 20, HAlign::Default, true},     {"Position", 10, HAlign::Center, false},   {"Pen", 4, HAlign::Default, true},
    {"Penalty", 6, HAlign::Default, true},    {"Timer Time", 5, HAlign::Default, true},  {"Final Time", 5, HAlign::Default, true},
    {"Status", 5, HAlign::Default, true},     {"Indv Rating", 5, HAlign::Center, true},  {"Team Rating", 5, HAlign::Center, true},
    {"Team", 10, HAlign::Default, false},     {"Stock #", 5, HAlign::Default, false},    {"Handicap", 5, HAlign::Default, false},
};
static_assert(std::size(kColumns) == kRotCols);
// The same distance as on the Perfs sheet, because both hand their first contestant column to
// FillContestantCells.
static_assert(Col::RotHandicap - Col::RotContestant == 12); // the shared contestant cells, in order

QString SectionDrawText(const clsSection& s, const clsEntry& e)
{
    return s.DrawLocked ? QString::number(e.SectionDraw) : QStringLiteral("UA");
}

// The event's number once it is drawn; before that "CO" for a carry-over, else "UA".
QString DrawText(const clsEvent& ev, const clsEntry& e)
{
    // Both conditions are needed: in a locked event an entry with DrawNumber 0 still shows "CO" or
    // "UA", and a number set before the lock stays hidden. With the lock on, DrawNumber 12 gives
    // "12".
    if (ev.EventLocked && e.DrawNumber != 0) return QString::number(e.DrawNumber);
    return e.carryover != 0 ? QStringLiteral("CO") : QStringLiteral("UA");
}

} // namespace

int frmDrawLogic::GetRotationLastRow(int i) const { return Grid::LastRowOf(m_rotationLastRow, i); }

void frmDrawLogic::SetRotationLastRow(int i, int row) { Grid::SetLastRowOf(m_rotationLastRow, i, row); }

// Same course as LoadPerfSheet, with two differences: the two draw number columns stay open for
// typing, and an event with a single rotation gets no header. SetSetSize runs this again after a
// new size is stored.
void frmDrawLogic::LoadRotationSheet()
{
    if (RotationsSheet() <= 0) return;
    clsEvent& ev = Event();
    fields.lblStatusVisible = true;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iRotationsSheet);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kRotCols);
    EntrySheets::SetColumns(sheet, kColumns,
                            EntrySheets::HiddenRunColumns(ev, {RotStock, RotPosition, RotPen, RotTeamRate, RotHandicap}), ev, RotTimer,
                            RotFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(0);
    sheet.SetLock(Block::Cols(1, kRotCols), true);
    // Both draw columns are edit cells because they hold "UA" or "CO" as well as numbers.
    sheet.SetCellType(Block::Col(RotSectionDraw), CellType::Edit(4));
    sheet.SetCellType(Block::Col(RotDraw), CellType::Edit(4));
    // Has to follow the lock on all columns above, which would otherwise close these two again.
    sheet.SetLock(Block::Cols(RotSectionDraw, RotDraw), false);
    sheet.SetCellType(Block::Col(RotPen), CellType::Number(0));
    sheet.SetCellType(Block::Col(RotPenalty), CellType::Number(2));
    sheet.SetCellType(Block::Col(RotTimer), CellType::Number(3));
    sheet.SetCellType(Block::Col(RotFinal), CellType::Number(3));
    sheet.SetCellType(Block::Col(RotIndRate), CellType::Number(2));
    sheet.SetCellType(Block::Col(RotTeamRate), CellType::Number(2));

    m_rotationLastRow.assign(static_cast<size_t>(std::max(0, ev.SectionCount + 1)), 0);
    RemoveScopeRows(ScopeRotation);
    Lookups();
    // The rows of every header and block at once: the sheet does not grow block by block.
    const int n = std::max(0, ev.EventNoOfContestants);
    int rows = 0;
    // SectionCount is the last index, so 0 means one rotation and no header. With two rotations of
    // EntryCnt 2 and 1 and two contestants the sum is (1 + 3 * 2) + (1 + 2 * 2) = 12. The header
    // test must be the same as in the loop below.
    for (int i = 0; i <= ev.SectionCount; ++i) rows += (ev.SectionCount > 0 ? 1 : 0) + (ev.Section(i)->EntryCnt + 1) * n;
    sheet.SetMaxRows(rows);
    int row = 0;
    for (int i = 0; i <= ev.SectionCount; ++i) {
        const auto section = ev.Section(i);
        if (ev.SectionCount > 0) AddRotationHeader(sheet, i, ++row);
        AddScopeRow(section->SectionName, i, ScopeRotation);
        // Without a header this stores row 0 for the single rotation, and its first block then
        // starts on row 1.
        SetRotationLastRow(i, row);
        if (n <= 0) continue;
        for (int j = 0; j <= section->EntryCnt; ++j) {
            // The status text is renewed for entries 0, 10, 20 and so on, to spare an update for
            // each one.
            if (j % 10 == 0)
                fields.lblStatus = QStringLiteral("Loading rotation: ") + section->SectionName + QStringLiteral(" Entry: ") + QString::number(j);
            PaintRotationBlock(row + 1, i, j);
            row += n;
            SetRotationLastRow(i, row);
        }
    }
    SortScopeRows();
    fields.lblStatusVisible = false;
}

// The name span ends at RotStock, and RemoveGridRows later rewrites the fill in RotPosition. Kind
// 0 keeps the header from being picked as an entry.
void frmDrawLogic::AddRotationHeader(Grid::SpreadSheet& sheet, int i, int row)
{
    const auto section = Event().Section(i);
    EntrySheets::PaintGroupHeader(sheet, row, RotSectionDraw, RotStock, kRotCols, section->SectionName,
                                  FillText(section->EntryCnt + 1, section->SectionCount), true);
    sheet.SetTag(TagKind, row, qint64(0));
    sheet.SetTag(TagGroup, row, qint64(i));
}

// Used by the Perfs sheet too. Index 0 gets no shade and index 1 does, so it is the second, fourth
// and sixth entry that are shaded. The index is the one within the group, so the pattern starts
// afresh in each.
std::optional<Grid::Bgr> frmDrawLogic::ShadeOf(int j)
{
    return j % 2 == 1 ? std::optional<Grid::Bgr>(EntrySheets::kEvenBlock) : std::nullopt;
}

// The rotation counterpart of PaintPerfRow: the entry must already be in the section, and the
// sheet must have been loaded, or nothing is painted. The group is checked before Section is asked
// for it.
void frmDrawLogic::PaintRotationRow(int i, int j)
{
    if (RotationsSheet() <= 0 || i < 0 || i >= static_cast<int>(m_rotationLastRow.size())) return;
    const auto section = Event().Section(i);
    const int n = Event().EventNoOfContestants;
    if (j < 0 || j > section->EntryCnt || n <= 0) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iRotationsSheet);
    // GrowGroup is given n because an entry takes one row for each contestant; its result is the
    // first row of the block to paint.
    PaintRotationBlock(Grid::GrowGroup(sheet, m_rotationLastRow, i, n), i, j);
}

void frmDrawLogic::PaintRotationBlock(int first, int i, int j)
{
    const auto section = Event().Section(i);
    const int n = Event().EventNoOfContestants;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iRotationsSheet);
    RefreshRotationRow(first, i, j);
    EntrySheets::PaintEntryBlock(sheet, first, n, kJoined, kRotCols, ShadeOf(j), section->Entry(j)->LateEntry);
    // Comes after PaintEntryBlock so that the shade of an odd block does not cover the editable
    // colour. With first 8 and n = 2 it colours rows 8 and 9.
    sheet.SetBackColor({RotSectionDraw, first, RotDraw, first + n - 1}, EntrySheets::kEditable);
}

// Fills an existing block from the model, the event's own number by way of RefreshRotationNumbers.
// It needs the right first row, since that is also written into the tags.
void frmDrawLogic::RefreshRotationRow(int firstRow, int i, int j)
{
    if (RotationsSheet() <= 0) return;
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iRotationsSheet);
    EntrySheetLookups& names = Lookups();
    const auto section = ev.Section(i);
    const auto e = section->Entry(j);
    const QString sectionDraw = SectionDrawText(*section, *e);
    const QString id = QString::number(e->EventDrawId), first = QString::number(firstRow), index = QString::number(j);
    const QString group = QString::number(i);
    const DrawSheetRows::EntryTexts texts(*e);
    RefreshRotationNumbers(firstRow, i, j);
    for (int k = 0; k < ev.EventNoOfContestants; ++k) {
        const int row = firstRow + k;
        const auto c = e->Contestants(k);
        sheet.SetText(RotSectionDraw, row, sectionDraw);
        sheet.SetTag(RotSectionDraw, row, id);
        sheet.SetTag(RotDraw, row, SlotText(1));
        DrawSheetRows::FillContestantCells(sheet, RotContestant, row, *e, *c, texts, names);
        // First row, index and contestant slot sit on the third, fourth and fifth columns, as on
        // the Perfs sheet, where those columns have other names. Retag relies on this when it
        // writes both sheets through TagFirstRow and TagIndex.
        sheet.SetTag(RotContestant, row, first);
        sheet.SetTag(RotStock, row, index);
        sheet.SetTag(RotPosition, row, SlotText(k));
        sheet.SetTag(TagGroup, row, group);
    }
}

// Renews the event's number alone, on every row of the block; the rotation's own number is written
// by RefreshRotationRow.
void frmDrawLogic::RefreshRotationNumbers(int firstRow, int i, int j)
{
    if (RotationsSheet() <= 0) return;
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(m_iRotationsSheet);
    const QString draw = DrawText(ev, *ev.Section(i)->Entry(j));
    for (int k = 0; k < ev.EventNoOfContestants; ++k) sheet.SetText(RotDraw, firstRow + k, draw);
}
