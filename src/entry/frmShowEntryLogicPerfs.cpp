// The "Perfs" sheet of the entries grid: the entries of the loaded event's perf group grouped by
// perf, each perf a header row followed by its entries' blocks, one row per contestant slot. A perf
// gathers the entries of every go, so each row also names the entry's event.
#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "sheets/PerfSheetLookups.h"
#include "entry/frmShowEntryLogic.h"

#include "core/Lookups.h"
#include "sheets/GroupLastRows.h"

#include <algorithm>

using Grid::Block;
using Grid::CellType;
using Grid::HAlign;

namespace {

using Col = frmShowEntryLogic::PerfCol;

const QString kPerfs = QStringLiteral("Perfs");
constexpr int kPerfCols = 17;

// Columns that show one value per entry, joined over its rows.
constexpr int kJoined[] = {Col::PerfRunDraw, Col::PerfEvent,   Col::PerfDrawNo, Col::PerfEntryId, Col::PerfPen,
                           Col::PerfPenalty, Col::PerfTimer,   Col::PerfStatus, Col::PerfTeamRate, Col::PerfTeam};

// Every aligned column is also centred down; Contestant and Stock keep the grid's own alignment.
// Entry Id stays text, so that a draw entry's " D" shows beside its number.
const EntrySheets::Column kColumns[] = {
    {"Perf Draw #", 4, HAlign::Center, true}, {"Event", 6, HAlign::Left, true}, {"Draw #", 4.5, HAlign::Center, true},
    {"Entry Id", 4.5, HAlign::Center, true}, {"Contestant", 20, HAlign::Default, false}, {"Stock", 15, HAlign::Default, false},
    {"Position", 10, HAlign::Center, true}, {"Pen", 4, HAlign::Center, true}, {"Penalty", 6, HAlign::Center, true},
    {"Timer Time", 5, HAlign::Center, true}, {"Final Time", 5, HAlign::Center, true}, {"Status", 5, HAlign::Center, true},
    {"Indv Rating", 5, HAlign::Center, true}, {"Team Rating", 5, HAlign::Center, true}, {"Team", 8, HAlign::Center, true},
    {"Stock #", 5, HAlign::Center, true}, {"Handicap", 5, HAlign::Center, true},
};
static_assert(std::size(kColumns) == kPerfCols);

// The Perfs sheet is the Rotations sheet with the Event column put in at 2: it hides the same columns
// for the same reasons, one further right.
std::vector<int> PerfHiddenColumns(const EntrySheets::Shape& shape)
{
    std::vector<int> hidden = EntrySheets::RotationHiddenColumns(shape);
    for (int& col : hidden)
        if (col >= Col::PerfEvent) ++col;
    return hidden;
}

// The perf's own running number once its draw is made, else "UA".
QString PerfDrawText(const clsPerf& perf, const clsEntry& e)
{
    return perf.DrawLocked && e.PerfDraw != 0 ? QString::number(e.PerfDraw) : QStringLiteral("UA");
}

} // namespace

Grid::SpreadSheet* frmShowEntryLogic::PerfSheet()
{
    const int index = m_sheets.fpSpread10.SheetByName(kPerfs);
    return index > 0 ? &m_sheets.fpSpread10.SheetAt(index) : nullptr;
}

int frmShowEntryLogic::GetPerfLastRow(int p) const { return Grid::LastRowOf(m_perfLastRow, p); }

void frmShowEntryLogic::SetPerfLastRow(int p, int row) { Grid::SetLastRowOf(m_perfLastRow, p, row); }

void frmShowEntryLogic::LoadPerfSheet()
{
    clsEvent& e = Event();
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int index = book.SheetCount() + 1;
    book.SetSheetCount(index);
    book.SetSheetName(index, kPerfs);
    Grid::SpreadSheet& sheet = book.SheetAt(index);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kPerfCols);
    sheet.SetColHidden(0, true);
    EntrySheets::SetColumns(sheet, kColumns, PerfHiddenColumns(EntrySheets::Shape::Of(e)), e, PerfTimer, PerfFinal);
    sheet.SetCellType(Block::Col(PerfPen), CellType::Number(0));
    sheet.SetCellType(Block::Col(PerfPenalty), CellType::Number(0));
    sheet.SetCellType(Block::Col(PerfTimer), CellType::Number(3));
    sheet.SetCellType(Block::Col(PerfFinal), CellType::Number(3));
    sheet.SetRowHeight(0, 20);
    sheet.SetColsFrozen(0);
    sheet.SetLock(Block::Cols(1, kPerfCols), true);
    sheet.SetProtect(true);

    // The perf group's names and marks for the whole build; the team names come with the event's.
    m_perfLookups = std::make_shared<PerfSheetLookups>(PerfSheetLookups::Read(e.ShowId, e.PerfEventId));
    EntrySheetLookups& names = SheetLookups();
    const bool readMisses = names.ReadMisses;
    names.ReadMisses = false;
    m_perfLastRow.assign(static_cast<size_t>(std::max(0, e.PerfCount + 1)), 0);
    for (int p = 0; p <= e.PerfCount; ++p) {
        AddPerfHeader(sheet, p);
        SetPerfLastRow(p, sheet.MaxRows());
        const int entries = e.Perf(p)->EntryCnt;
        for (int j = 0; j <= entries; ++j) AddPerfGridEntry1(p, j);
    }
    names.ReadMisses = readMisses;
    m_perfLookups.reset();
    sheet.SetColWidth(PerfEvent, sheet.MaxTextColWidth(PerfEvent));
}

void frmShowEntryLogic::AddPerfHeader(Grid::SpreadSheet& sheet, int p)
{
    const auto perf = Event().Perf(p);
    const int row = sheet.MaxRows() + 1;
    sheet.SetMaxRows(row);
    EntrySheets::PaintGroupHeader(sheet, row, PerfRunDraw, PerfEntryId, kPerfCols, perf->PerfName,
                                  EntrySheets::FillText(perf->EntryCnt + 1, perf->PerfCount), false);
    sheet.SetTag(PerfEvent, row, qint64(0));
    sheet.SetTag(PerfStatus, row, qint64(p));
}

void frmShowEntryLogic::AddPerfGridEntry1(int p, int j)
{
    Grid::SpreadSheet* sheet = PerfSheet();
    if (!sheet || p < 0 || p >= static_cast<int>(m_perfLastRow.size())) return;
    const auto perf = Event().Perf(p);
    if (j < 0 || j > perf->EntryCnt) return;
    const int n = perf->EventNoOfContestants;
    if (n <= 0) return;
    const int first = Grid::GrowGroup(*sheet, m_perfLastRow, p, n);
    PaintPerfRow(*sheet, first, p, j);

    const auto entry = perf->Entry(j);
    const bool late = entry->LateEntry || (m_perfLookups && m_perfLookups->LateEntry(entry->EventDrawId));
    EntrySheets::PaintEntryBlock(*sheet, first, n, kJoined, kPerfCols, j % 2 == 0 ? EntrySheets::kEvenBlock : EntrySheets::kOddBlock,
                                 late);
}

void frmShowEntryLogic::PaintPerfRow(Grid::SpreadSheet& sheet, int firstRow, int p, int j)
{
    clsEvent& ev = Event();
    EntrySheetLookups& names = SheetLookups();
    const auto perf = ev.Perf(p);
    const auto e = perf->Entry(j);
    const QString perfDraw = PerfDrawText(*perf, *e);
    const QString draw = e->DrawNumber != 0 ? QString::number(e->DrawNumber) : QStringLiteral("UA");
    const QString entryId = QString::number(e->DisplayOrder) + (e->PickDraw == 2 ? QStringLiteral(" D") : QString());
    // An entry the panel has just made is the loaded event's, whose name it does not carry.
    const QString eventName = e->EventName.isEmpty() && e->EventId == ev.EventId ? ev.EventName : e->EventName;
    for (int i = 0; i < perf->EventNoOfContestants; ++i) {
        const int row = firstRow + i;
        const auto c = e->Contestants(i);
        sheet.SetText(PerfRunDraw, row, perfDraw);
        sheet.SetText(PerfEvent, row, eventName);
        sheet.SetText(PerfDrawNo, row, draw);
        sheet.SetText(PerfEntryId, row, entryId);
        sheet.SetText(PerfContestant, row, c->LastName + QStringLiteral(", ") + c->FirstName);
        sheet.SetText(PerfStock, row, m_perfLookups ? m_perfLookups->StockName(c->StockId, c->MemberId(), c->StockTypeId)
                                                    : Module1::GetStockName(QStringLiteral("ContestantHorse"), c->StockId,
                                                                            c->MemberId(), c->StockTypeId));
        sheet.SetText(PerfPosition, row, c->Description);
        sheet.SetNumber(PerfPen, row, e->NoPenned);
        sheet.SetNumber(PerfPenalty, row, e->PenaltyTime);
        sheet.SetNumber(PerfTimer, row, e->TimerTime);
        sheet.SetNumber(PerfFinal, row, e->FinalTime);
        sheet.SetText(PerfStatus, row, e->TimeStatus);
        sheet.SetNumber(PerfIndRate, row, c->MemberRating);
        sheet.SetNumber(PerfTeamRate, row, e->TeamRating);
        sheet.SetText(PerfTeam, row, names.TeamName(c->TeamId));
        sheet.SetText(PerfStockNo, row, e->StockNumber);
        sheet.SetNumber(PerfHandicap, row, e->HandiCap);

        sheet.SetTag(PerfRunDraw, row, qint64(e->EventDrawId));
        sheet.SetTag(PerfEvent, row, qint64(1));
        sheet.SetTag(PerfDrawNo, row, qint64(firstRow));
        sheet.SetTag(PerfEntryId, row, qint64(j));
        sheet.SetTag(PerfContestant, row, qint64(i));
        sheet.SetTag(PerfStock, row, qint64(j));
        sheet.SetTag(PerfStatus, row, qint64(p));
    }
}
