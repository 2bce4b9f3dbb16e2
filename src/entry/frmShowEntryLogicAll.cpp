// The "All" sheet of the entries grid: every entry of the loaded event in list order, one block of
// rows per entry, one row per contestant slot.
#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "entry/frmShowEntryLogic.h"

#include "platform/Values.h"

#include <algorithm>

using Grid::Block;
using Grid::CellType;
using Grid::HAlign;
using Grid::VAlign;

namespace {

using Col = frmShowEntryLogic::AllCol;

// Columns that show one value per entry, joined over its rows.
constexpr int kJoined[] = {Col::AllEntryId, Col::AllDraw,  Col::AllPickDraw, Col::AllPen,      Col::AllPenalty, Col::AllTimer,
                           Col::AllFinal,   Col::AllStatus, Col::AllTeamRate, Col::AllStockNo, Col::AllRotName, Col::AllPerfName,
                           Col::AllRot,     Col::AllRotDraw, Col::AllPerf,    Col::AllPaid,    Col::AllCoEvent};
// Columns whose edits are saved; the draw number too when the event takes draw numbers at entry.
constexpr int kEditable[] = {Col::AllStockNo, Col::AllFees, Col::AllFeeDesc, Col::AllRot, Col::AllRotDraw, Col::AllPerf, Col::AllPaid};

// Headers, widths and alignment of columns 1..26; kinds depend on the event and are set apart.
const EntrySheets::Column kColumns[] = {
    {"Entry Id", 5, HAlign::Center, true}, {"Draw #", 5, HAlign::Center, true}, {"Pick Draw", 4.5, HAlign::Center, true},
    {"Contestant", 20, HAlign::Default, true}, {"Stock", 20, HAlign::Default, true}, {"Position", 8, HAlign::Center, false},
    {"Pen", 4, HAlign::Default, false}, {"Penalty", 6, HAlign::Default, false}, {"Timer Time", 5, HAlign::Default, false},
    {"Final Time", 5, HAlign::Default, false}, {"Status", 5, HAlign::Center, true}, {"Ind Rate", 4.5, HAlign::Center, true},
    {"Team Rate", 4.5, HAlign::Center, true}, {"Team", 10, HAlign::Left, true}, {"Stock #", 5, HAlign::Center, true},
    {"Handicap", 5, HAlign::Center, true}, {"Rot", 10, HAlign::Center, true}, {"Perf", 10, HAlign::Center, true},
    {"Fees", 7, HAlign::Default, false}, {"Fee Desc", 10, HAlign::Default, false}, {"Rot", 10, HAlign::Center, true},
    {"Rot Draw", 7, HAlign::Center, true}, {"Perf", 10, HAlign::Center, true}, {"Paid", 7, HAlign::Center, true},
    {"CO Event", 15, HAlign::Center, true}, {"CO Draw", 7, HAlign::Center, true},
};
// Ties the header table to the column count: a column added to one and not the other stops the
// build.
static_assert(std::size(kColumns) == EntrySheets::kAllCols);

// "CO" for a carry-over; "UA" until the draw is made; then the draw number, 0 included.
QString DrawText(const clsEvent& e, const clsEntry& entry)
{
    // Tested before the lock, so a carry-over reads "CO" even once the event's draw is made.
    if (entry.carryover != 0) return QStringLiteral("CO");
    if (!e.EventLocked) return QStringLiteral("UA");
    return QString::number(entry.DrawNumber);
}

} // namespace

// Keeps one set of lookups per show and event and reads a new one when either changes. The
// reference is only good until that replacement, so fetch it again rather than keep it.
EntrySheetLookups& frmShowEntryLogic::SheetLookups()
{
    const clsEvent& e = Event();
    if (!m_sheetLookups || m_sheetLookups->ShowId != e.ShowId || m_sheetLookups->EventId != e.EventId) {
        m_sheetLookups = std::make_shared<EntrySheetLookups>(EntrySheetLookups::Read(e));
        m_sheetLookups->ReadMisses = true;
    }
    return *m_sheetLookups;
}

// Prepares an empty sheet for the loaded event. The rotation and perf lists must be filled
// beforehand, since the two combo columns take their items from them here.
void frmShowEntryLogic::SetupAllSheet(Grid::SpreadSheet& sheet)
{
    const clsEvent& e = Event();
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(EntrySheets::kAllCols);
    const std::vector<int> hidden = EntrySheets::AllHiddenColumns(EntrySheets::Shape::Of(e));
    EntrySheets::SetColumns(sheet, kColumns, hidden, e, AllTimer, AllFinal);
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(4);

    // Kinds of the whole columns, so that every block and every later append takes them.
    sheet.SetLock(Block::Cols(1, EntrySheets::kAllCols), true);
    if (e.EventEntryDraw) sheet.SetCellType(Block::Col(AllDraw), CellType::Number(0, 0, 9900));
    sheet.SetCellType(Block::Col(AllPen), CellType::Number(0));
    sheet.SetCellType(Block::Col(AllPenalty), CellType::Number(2));
    sheet.SetCellType(Block::Col(AllTimer), CellType::Number(3));
    sheet.SetCellType(Block::Col(AllFinal), CellType::Number(3));
    sheet.SetCellType(Block::Col(AllIndRate), CellType::Number(2));
    sheet.SetCellType(Block::Col(AllTeamRate), CellType::Number(2));
    sheet.SetCellType(Block::Col(AllStockNo), CellType::Edit());
    sheet.SetCellType(Block::Col(AllFees), CellType::Currency(2));
    sheet.SetCellType(Block::Col(AllFeeDesc), CellType::Edit());
    sheet.SetCellType(Block::Col(AllRot), CellType::ComboBox(EntrySheetLookups::Tabbed(fields.lstSection)));
    sheet.SetCellType(Block::Col(AllRotDraw), CellType::Number(0, 0, 9900));
    sheet.SetCellType(Block::Col(AllPerf), CellType::ComboBox(EntrySheetLookups::Tabbed(fields.lstPerf)));
    sheet.SetCellType(Block::Col(AllPaid), CellType::CheckBox());
    for (int col : kEditable) sheet.SetLock(Block::Col(col), false);
    if (e.EventEntryDraw) sheet.SetLock(Block::Col(AllDraw), false);
}

// Builds the sheet from nothing. The lookups are read anew even for the same event, so names
// changed since the last load are picked up.
void frmShowEntryLogic::LoadAllSheet()
{
    clsEvent& e = Event();
    m_sheetLookups = std::make_shared<EntrySheetLookups>(EntrySheetLookups::Read(e));
    Grid::SheetBook& book = m_sheets.fpSpread10;
    // Going back to one sheet drops those of the previous load. LoadAlphaSheet adds its sheet
    // after the existing ones, so it has to run after this.
    book.SetSheetCount(1);
    book.SetSheetName(1, QStringLiteral("All"));
    Grid::SpreadSheet& sheet = book.SheetAt(1);
    SetupAllSheet(sheet);

    // EntryCnt is the last index: 41 means 42 entries, and -1 means none, in which case the loop
    // is skipped.
    const int count = e.EntryCnt + 1;
    auto progress = [&](int done) {
        fields.lblWorking = QStringLiteral("Loading entries...%1 out of %2, please wait...").arg(done).arg(count);
        // The host's loading display is used only while the grid itself is not visible.
        if (m_host.ShowLoading && !fields.fpSpread10Visible) m_host.ShowLoading();
    };
    for (int p = 0; p < count; ++p) {
        // Reports every tenth entry, and the total once after the loop: 25 entries give 0, 10, 20
        // and 25.
        if (p % 10 == 0) progress(p);
        AddAllGridEntry(p);
    }
    progress(count);
    // Measured after the fill, because the width follows the longest name now in the column.
    sheet.SetColWidth(AllRot, sheet.MaxTextColWidth(AllRot));
    sheet.SetColWidth(AllPerf, sheet.MaxTextColWidth(AllPerf));
    m_sheetLookups->ReadMisses = true; // from now on only appends ask
}

// Appends the block of the entry at list index p below the last row. The load calls it for each
// entry, and AddEntryToEvent for a new one. An index outside the list, or an event without
// contestant slots, adds nothing.
void frmShowEntryLogic::AddAllGridEntry(int p)
{
    clsEvent& e = Event();
    if (p < 0 || p > e.EntryCnt) return;
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(1);
    const int n = e.EventNoOfContestants;
    if (n <= 0) return;
    // With 6 rows present and two contestants per entry, the new block takes rows 7 and 8. The
    // rows must exist before PaintAllRow writes to them.
    const int first = sheet.MaxRows() + 1;
    const int last = first + n - 1;
    sheet.SetMaxRows(last);
    PaintAllRow(sheet, first, p);

    for (int col : kJoined) sheet.AddCellSpan(col, first, 1, n);

    const clsEntry& entry = *e.Entry(p);
    const Block block{0, first, EntrySheets::kAllCols, last};
    // Shading alternates by entry, not by row, so the rows of a team share one colour. The
    // narrower colours for copies and editable columns come after it, or this block would paint
    // over them.
    sheet.SetBackColor(block, p % 2 == 0 ? EntrySheets::kEvenBlock : EntrySheets::kOddBlock);
    sheet.SetForeColor(block, entry.LateEntry ? EntrySheets::kLateText : EntrySheets::kText);
    if (entry.HasCarryOvers) sheet.SetBackColor({AllEntryId, first, AllEntryId, last}, EntrySheets::kHasCopies);
    for (int col : kEditable) sheet.SetBackColor({col, first, col, last}, EntrySheets::kEditable);
    if (e.EventEntryDraw) sheet.SetBackColor({AllDraw, first, AllDraw, last}, EntrySheets::kEditable);
}

// Writes the values and tags of one entry into rows that already exist, starting at firstRow. It
// leaves colours and joined cells alone; those belong to AddAllGridEntry.
void frmShowEntryLogic::PaintAllRow(Grid::SpreadSheet& sheet, int firstRow, int p)
{
    clsEvent& e = Event();
    EntrySheetLookups& names = SheetLookups();
    const auto entry = e.Entry(p);
    const QString drawText = DrawText(e, *entry);
    const QString rotation = GetSectionName(entry->SectionId);
    const QString perf = GetPerfName(entry->PerfId);
    EntrySheetLookups::Source source;
    // Looked up once per entry, not per row. For an entry that is no carry-over the source stays
    // empty and the loop leaves both carry-over cells alone.
    if (entry->carryover > 0) source = names.CarryOverSource(entry->CarryOverEvent, entry->carryover);
    const QString displayOrder = QString::number(entry->DisplayOrder);
    // Only 2 gives "D"; any other value shows as "P".
    const QString pickDraw = entry->PickDraw == 2 ? QStringLiteral("D") : QStringLiteral("P");

    for (int i = 0; i < e.EventNoOfContestants; ++i) {
        const int row = firstRow + i;
        // Links the entry to the first row of its block. RemoveGridEntry lowers the link when a
        // block above goes: with a two-row block removed, 7 becomes 5.
        entry->GRow = firstRow;
        const auto c = entry->Contestants(i);
        sheet.SetText(AllEntryId, row, displayOrder);
        // The entry's database id is on each row of the block, not just the first. SlotStored
        // finds the entry's row by this tag, and RemoveGridEntry reads it to find the same entry
        // on the other sheets.
        sheet.SetTag(AllEntryId, row, qint64(entry->EventDrawId));
        sheet.SetText(AllDraw, row, drawText);
        sheet.SetTag(AllDraw, row, qint64(1));
        sheet.SetText(AllPickDraw, row, pickDraw);
        sheet.SetTag(AllPickDraw, row, qint64(firstRow));
        sheet.SetText(AllContestant, row, c->LastName + QStringLiteral(", ") + c->FirstName);
        // This tag holds the entry's list index and the one on the stock cell the contestant slot,
        // so a row leads back to its contestant in the model.
        sheet.SetTag(AllContestant, row, qint64(p));
        sheet.SetText(AllStock, row, c->StockName);
        sheet.SetTag(AllStock, row, qint64(i));
        sheet.SetText(AllPosition, row, c->Description);
        sheet.SetNumber(AllPen, row, entry->NoPenned);
        sheet.SetNumber(AllPenalty, row, entry->PenaltyTime);
        sheet.SetNumber(AllTimer, row, entry->TimerTime);
        sheet.SetNumber(AllFinal, row, entry->FinalTime);
        sheet.SetText(AllStatus, row, entry->TimeStatus);
        sheet.SetNumber(AllIndRate, row, c->MemberRating);
        // The rotation's id is carried as a tag on this rating cell; the rotation columns
        // themselves hold only the name.
        sheet.SetTag(AllIndRate, row, qint64(entry->SectionId));
        sheet.SetNumber(AllTeamRate, row, entry->TeamRating);
        sheet.SetText(AllTeam, row, names.TeamName(c->TeamId));
        sheet.SetText(AllStockNo, row, entry->StockNumber);
        sheet.SetText(AllHandicap, row, Values::NumberText(entry->HandiCap));
        // Rotation and perf are written twice: here into locked columns for reading, and further
        // down into the combo columns that can be edited.
        sheet.SetText(AllRotName, row, rotation);
        sheet.SetText(AllPerfName, row, perf);
        // Fee, fee description and paid mark belong to the contestant and can differ from row to
        // row, whereas stock number, times and rotation are the entry's and repeat on each row.
        sheet.SetNumber(AllFees, row, c->EventFee);
        sheet.SetText(AllFeeDesc, row, c->EventFeeDesc);
        sheet.SetText(AllRot, row, rotation);
        sheet.SetNumber(AllRotDraw, row, entry->SectionDraw);
        sheet.SetText(AllPerf, row, perf);
        sheet.SetValue(AllPaid, row, c->Paid);
        if (entry->carryover > 0) {
            sheet.SetText(AllCoEvent, row, source.eventName);
            sheet.SetText(AllCoDraw, row, source.drawNumber);
        }
    }
}
