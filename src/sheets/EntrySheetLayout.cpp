/*
 * Decides which columns an event has no use for, and writes headers, group rows, entry blocks and
 * the events list into the grid. The column functions return plain column numbers, which
 * SetColumns looks up while it sets each column up; the rotation and all-entries sheets get theirs
 * from a Shape, the run sheets straight from the event. The painting functions hold nothing
 * between calls, so the caller keeps track of the rows.
 */
#include "sheets/EntrySheetLayout.h"

#include "model/EventFormat.h"
#include "model/Ranking.h"
#include "sheets/ShowEventList.h"
#include "model/clsEvent.h"
#include "platform/grid/SpreadSheet.h"

#include <algorithm>

namespace EntrySheets {

namespace {
const QString kContestantHorse = QStringLiteral("Contestant Horse");

bool IsPen(const Shape& s) { return EventFormat::IsPen(s.format); }
} // namespace

Shape Shape::Of(const clsEvent& e)
{
    // A count of 0 already means the event has some; only a negative count means none. The values
    // fill Shape in the order of its fields, and the neighbouring flags are all bool, so a swapped
    // pair would still compile.
    return {e.EventFormat, e.EventNoOfContestants, e.EventStockReq, e.PositionCount >= 0, e.EventHandicaps,
            e.SectionCount >= 0, e.PerfCount >= 0};
}

// The calls run in column order, which keeps the result ascending. An event of two contestants on
// "Contestant Horse" with positions, handicaps, rotations and perfs hides just 7 to 11, 17 and 18.
std::vector<int> AllHiddenColumns(const Shape& s)
{
    std::vector<int> hidden;
    auto hide = [&](int col, bool when) {
        if (when) hidden.push_back(col);
    };
    // A pen event keeps this column whatever its number of contestants. Unlike column 13, which
    // hides at exactly 1, this one also hides at 0.
    hide(3, !IsPen(s) && s.contestants <= 1);
    hide(5, s.stockReq != kContestantHorse); // exactly: another spelling hides it
    hide(6, !s.positions);
    for (int col : {7, 8, 9, 10, 11}) hide(col, true); // run results stay out of the entry view
    hide(13, s.contestants == 1);
    hide(16, !s.handicaps);
    hide(17, true);
    hide(18, true);
    hide(21, !s.rotations);
    hide(22, !s.rotations);
    hide(23, !s.perfs);
    return hidden;
}

// Columns 5 to 16 follow the same tests as on the all-entries sheet, so a change to one of them
// usually belongs in both. Column 3 is not hidden here, and the sheet ends before 17.
std::vector<int> RotationHiddenColumns(const Shape& s)
{
    std::vector<int> hidden;
    auto hide = [&](int col, bool when) {
        if (when) hidden.push_back(col);
    };
    hide(5, s.stockReq != kContestantHorse);
    hide(6, !s.positions);
    for (int col : {7, 8, 9, 10, 11}) hide(col, true);
    hide(13, s.contestants == 1);
    hide(16, !s.handicaps);
    return hidden;
}

// The numbers come from the caller's layout and need not ascend; SetColumns searches the list, so
// their order does not matter to it.
std::vector<int> HiddenRunColumns(const clsEvent& e, const RunColumns& c)
{
    std::vector<int> hidden;
    auto hide = [&](int col, bool when) {
        if (when) hidden.push_back(col);
    };
    hide(c.stock, e.EventStockReq != kContestantHorse); // exactly: another spelling hides it
    hide(c.position, e.PositionCount < 0);
    hide(c.pen, !EventFormat::IsPen(e.EventFormat));
    hide(c.teamRating, e.EventNoOfContestants == 1);
    hide(c.handicap, !e.EventHandicaps);
    return hidden;
}

void SetColumns(Grid::SpreadSheet& sheet, std::span<const Column> columns, const std::vector<int>& hidden, const clsEvent& event,
                int timerCol, int finalCol)
{
    for (int col = 1; col <= static_cast<int>(columns.size()); ++col) {
        // Sheet columns count from 1 and the span from 0, so columns[0] describes column 1. Row 0
        // is the header row.
        const Column& c = columns[static_cast<std::size_t>(col - 1)];
        const Grid::Block whole = Grid::Block::Col(col);
        sheet.SetText(col, 0, QString::fromLatin1(c.header));
        sheet.SetColWidth(col, c.width);
        // Set both ways, so a column hidden for the previous event shows again when this one needs
        // it.
        sheet.SetColHidden(col, std::find(hidden.begin(), hidden.end(), col) != hidden.end());
        sheet.SetCellType(whole, Grid::CellType::StaticText());
        if (c.across != Grid::HAlign::Default) sheet.SetHAlign(whole, c.across);
        if (c.down) sheet.SetVAlign(whole, Grid::VAlign::Center);
    }
    // Has to follow the loop, which has just written the ordinary headers into these two columns.
    if (EventFormat::IsScore(event.EventFormat)) {
        sheet.SetText(timerCol, 0, QStringLiteral("Score"));
        sheet.SetText(finalCol, 0, QStringLiteral("Final Score"));
    }
}

void PaintGroupHeader(Grid::SpreadSheet& sheet, int row, int first, int nameLast, int last, const QString& name,
                      const QString& fill, bool staticText)
{
    using Grid::Block;
    const Block nameCells{first, row, nameLast, row};
    sheet.SetText(first, row, name);
    sheet.AddCellSpan(first, row, nameLast - first + 1, 1);
    if (staticText) sheet.SetCellType(nameCells, Grid::CellType::StaticText());
    sheet.SetFontBold(nameCells, true);
    sheet.SetFontSize(nameCells, 12);
    sheet.SetForeColor(nameCells, kRotationName);
    sheet.SetHAlign(nameCells, Grid::HAlign::Center);
    // The fill part takes what the name leaves: with first 1, nameLast 4 and last 16, the name
    // spans 4 columns and the fill spans 12, from column 5. nameLast must therefore be less than
    // last.
    const Block fillCells{nameLast + 1, row, last, row};
    sheet.SetText(nameLast + 1, row, fill);
    sheet.AddCellSpan(nameLast + 1, row, last - nameLast, 1);
    if (staticText) sheet.SetCellType(fillCells, Grid::CellType::StaticText());
    sheet.SetHAlign(fillCells, Grid::HAlign::Left);
    sheet.SetVAlign(fillCells, Grid::VAlign::Center);
    sheet.SetBackColor({first, row, last, row}, kRotationHeader);
}

void PaintEntryBlock(Grid::SpreadSheet& sheet, int first, int n, std::span<const int> joined, int last,
                     std::optional<Grid::Bgr> back, bool late)
{
    for (int col : joined) sheet.AddCellSpan(col, first, 1, n);
    // Both ends are inclusive, hence the - 1: a block of 2 rows from row 5 covers rows 5 and 6.
    const Grid::Block block{1, first, last, first + n - 1};
    sheet.SetColors(block, back, late ? kLateText : kText);
}

void ListShowEvents(Grid::SpreadSheet& list, qint64 raceId, int nameCol, int entriesCol, int parentCol)
{
    static const QString kGoIndent = QStringLiteral("       ");
    const std::vector<ShowEventListRow> events = ReadShowEventList(raceId);
    list.SetMaxRows(0);
    list.SetMaxRows(static_cast<int>(events.size()));
    int row = 0;
    for (const ShowEventListRow& e : events) {
        ++row;
        // A parent id other than 0 marks a go. The name is indented for display only; the event's
        // id travels in the name cell's tag, so a row can be identified without its text.
        const bool go = e.parentEventId != 0;
        list.SetText(nameCol, row, go ? kGoIndent + e.name : e.name);
        list.SetTag(nameCol, row, qint64(e.eventId));
        list.SetNumber(entriesCol, row, e.entries);
        list.SetTag(entriesCol, row, qint64(go ? 1 : 0));
        list.SetText(parentCol, row, go ? QString::number(e.parentEventId) : QString());
    }
}

} // namespace EntrySheets
