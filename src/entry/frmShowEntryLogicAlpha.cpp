// The "Alpha" sheet of the entries grid (every contestant slot of the loaded event by name), the
// hidden rotation and perf lists with their lookups, the title line of the sheet on show, and the
// removal of an entry's rows from every sheet.
#include "sheets/EntrySheetLayout.h"
#include "sheets/EntrySheetLookups.h"
#include "entry/frmShowEntryLogic.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "sheets/GroupLastRows.h"

#include <algorithm>

using Grid::HAlign;

namespace {

using Col = frmShowEntryLogic::AlphaCol;

const QString kAll = QStringLiteral("All"), kRotations = QStringLiteral("Rotations"), kPerfs = QStringLiteral("Perfs"),
              kAlpha = QStringLiteral("Alpha");
constexpr int kAlphaCols = 12;

// Every cell centred both ways but the two name columns, which read from the left.
const EntrySheets::Column kColumns[] = {
    {"Entry Id", 5, HAlign::Center, true}, {"Draw #", 5, HAlign::Center, true}, {"Contestant", 20, HAlign::Left, true},
    {"Stock", 20, HAlign::Center, true}, {"Position", 10, HAlign::Center, true}, {"with", 10, HAlign::Left, true},
    {"Indv Rating", 5, HAlign::Center, true}, {"Rot", 10, HAlign::Center, true}, {"Perf", 10, HAlign::Center, true},
    {"Fees", 7, HAlign::Center, true}, {"Fee Desc", 10, HAlign::Center, true}, {"Paid", 7, HAlign::Center, true},
};
static_assert(std::size(kColumns) == kAlphaCols);

// Stock shows only for exactly "Contestant Horse", Position only for an event with positions.
std::vector<int> AlphaHiddenColumns(const clsEvent& e)
{
    std::vector<int> hidden;
    if (e.EventStockReq != QLatin1String("Contestant Horse")) hidden.push_back(Col::AlphaStock);
    if (e.PositionCount < 0) hidden.push_back(Col::AlphaPosition);
    return hidden;
}

// The draw number once there is one, drawn or not; before that "CO" for a carry-over, else "UA".
QString DrawText(const clsEntry& e)
{
    if (e.DrawNumber != 0) return QString::number(e.DrawNumber);
    return e.carryover != 0 ? QStringLiteral("CO") : QStringLiteral("UA");
}

// The entry's other members after slot d's: " Last, First" for each slot of another member.
QString WithText(clsEntry& e, int d, int n)
{
    const int member = e.Contestants(d)->MemberId();
    QString with;
    for (int m = 0; m < n; ++m) {
        const auto c = e.Contestants(m);
        if (c->MemberId() != member) with += QLatin1Char(' ') + c->LastName + QStringLiteral(", ") + c->FirstName;
    }
    return with;
}

void FillIdList(Choice& list, const QString& sql, const QVariantList& params)
{
    list.Clear();
    list.Add(QStringLiteral("Unassigned"), -1);
    Recordset rs = Module1::ExecSql(sql, params);
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.Add(Values::Text(r.Value(0)), Values::ToLong(r.Value(1))); });
}

QString IdByName(const Choice& list, const QString& name)
{
    for (const auto& item : list.items)
        if (item.text == name) return QString::number(item.data);
    return QStringLiteral("0");
}

} // namespace

void frmShowEntryLogic::LoadRotationList()
{
    const clsEvent& ev = Event();
    FillIdList(fields.lstSection,
               QStringLiteral("select SectionName, SectionId from EventSections where ShowId = ? and EventId = ? order by rowid"),
               {ev.ShowId, ev.EventId});
}

void frmShowEntryLogic::LoadPerfList()
{
    const clsEvent& ev = Event();
    FillIdList(fields.lstPerf,
               QStringLiteral("select PerfName, PerfId from EventPerfs where ShowId = ? and PerfEventId = ? order by rowid"),
               {ev.ShowId, ev.PerfEventId});
}

QString frmShowEntryLogic::GetSectionName(qint64 sectionId) const
{
    return EntrySheetLookups::NameIn(fields.lstSection, sectionId);
}

QString frmShowEntryLogic::GetPerfName(qint64 perfId) const { return EntrySheetLookups::NameIn(fields.lstPerf, perfId); }

QString frmShowEntryLogic::GetSectionIdByName(const QString& name) const { return IdByName(fields.lstSection, name); }

QString frmShowEntryLogic::GetPerfIdByName(const QString& name) const { return IdByName(fields.lstPerf, name); }

int frmShowEntryLogic::FindSheetIndex(const QString& name) const
{
    const int index = m_sheets.fpSpread10.SheetByName(name);
    return index > 0 ? index : 1;
}

void frmShowEntryLogic::fpSpread10_SheetChanged(int, int newSheet)
{
    // The title names whichever sheet is on view, "Alpha" too.
    const QString name = m_sheets.fpSpread10.SheetName(newSheet);
    if (!name.isEmpty()) fields.txtName = Event().EventName + QStringLiteral(" - ") + name;
}

void frmShowEntryLogic::LoadAlphaSheet()
{
    clsEvent& e = Event();
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int index = book.SheetCount() + 1;
    book.SetSheetCount(index);
    book.SetSheetName(index, kAlpha);
    Grid::SpreadSheet& sheet = book.SheetAt(index);
    sheet.SetMaxRows(0);
    sheet.SetMaxCols(kAlphaCols);
    EntrySheets::SetColumns(sheet, kColumns, AlphaHiddenColumns(e), e, -1, -1); // no time columns
    sheet.SetRowHeight(0, 20);

    const int n = std::max(0, e.EventNoOfContestants);
    sheet.SetMaxRows((e.EntryCnt + 1) * n);
    int row = 0;
    for (int p = 0; p <= e.EntryCnt; ++p) {
        const auto entry = e.Entry(p);
        const QString entryId = QString::number(entry->DisplayOrder) + (entry->PickDraw == 2 ? QStringLiteral(" D") : QString());
        const QString draw = DrawText(*entry);
        const QString rotation = GetSectionName(entry->SectionId);
        const QString perf = GetPerfName(entry->PerfId);
        for (int d = 0; d < n; ++d) {
            ++row;
            const auto c = entry->Contestants(d);
            sheet.SetText(Col::AlphaEntryId, row, entryId);
            sheet.SetTag(Col::AlphaEntryId, row, qint64(entry->EventDrawId));
            sheet.SetText(Col::AlphaDraw, row, draw);
            sheet.SetTag(Col::AlphaDraw, row, qint64(1));
            sheet.SetText(Col::AlphaContestant, row, c->LastName + QStringLiteral(", ") + c->FirstName);
            sheet.SetTag(Col::AlphaContestant, row, qint64(row));
            sheet.SetText(Col::AlphaStock, row, c->StockName);
            sheet.SetTag(Col::AlphaStock, row, qint64(p));
            sheet.SetText(Col::AlphaPosition, row, c->Description);
            sheet.SetTag(Col::AlphaPosition, row, qint64(d));
            sheet.SetText(Col::AlphaWith, row, WithText(*entry, d, n));
            sheet.SetNumber(Col::AlphaIndRate, row, c->MemberRating);
            sheet.SetText(Col::AlphaRot, row, rotation);
            sheet.SetText(Col::AlphaPerf, row, perf);
            sheet.SetNumber(Col::AlphaFees, row, c->EventFee);
            sheet.SetText(Col::AlphaFeeDesc, row, c->EventFeeDesc);
            sheet.SetText(Col::AlphaPaid, row, c->Paid ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
    }
    SortAlphaSheet();
}

void frmShowEntryLogic::SortAlphaSheet()
{
    Grid::SpreadSheet& sheet = m_sheets.fpSpread10.SheetAt(FindSheetIndex(kAlpha));
    // Without an Alpha sheet the index names the All sheet, whose joined blocks a sort would tear.
    if (sheet.Name() != kAlpha) return;
    sheet.SetColsFrozen(0);
    sheet.Sort(1, sheet.MaxRows(), {{Col::AlphaContestant, true}});
}

void frmShowEntryLogic::RemoveGridEntry(int allRow)
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const int allIndex = book.SheetByName(kAll);
    if (allIndex <= 0) return;
    Grid::SpreadSheet& all = book.SheetAt(allIndex);
    const qint64 id = all.TagValue(AllEntryId, allRow);
    // A header or empty row names no entry; its tag 0 would match the rotation and perf header rows.
    if (id <= 0) return;

    const Grid::RowBlock block = all.BlockAt(AllEntryId, allRow);
    all.DeleteRows(block.first, block.count);
    // The loaded entries below keep their link to their rows.
    for (int p = 0; p <= Event().EntryCnt; ++p) {
        const auto entry = Event().Entry(p);
        if (entry->GRow > block.Last()) entry->GRow -= block.count;
    }

    // The blocks of the rotations and perfs below move up, and so do their last rows.
    auto removeBlock = [&](const QString& name, std::vector<int>& lastRows) {
        const int index = book.SheetByName(name);
        if (index <= 0) return;
        Grid::SpreadSheet& sheet = book.SheetAt(index);
        const Grid::RowBlock rows = sheet.FindBlock(1, id);
        if (!rows.IsValid()) return;
        sheet.DeleteRows(rows.first, rows.count);
        Grid::LastRowsRemoved(lastRows, rows.first, rows.count);
    };
    if (m_bHasRotations) removeBlock(kRotations, m_rotationLastRow);
    if (m_bHasPerfs) removeBlock(kPerfs, m_perfLastRow);

    // After the sort an entry's Alpha rows stand apart: each goes on its own.
    const int alpha = book.SheetByName(kAlpha);
    if (alpha <= 0) return;
    Grid::SpreadSheet& sheet = book.SheetAt(alpha);
    for (int row = sheet.MaxRows(); row >= 1; --row)
        if (sheet.TagValue(Col::AlphaEntryId, row) == id) sheet.DeleteRows(row, 1);
}
