/*
 * Lays out the earnings and points grid and appends its rows. Setup fixes the columns and leaves
 * no rows; AddCaptionRow and AddPayoutRows then append at the bottom, so the order of calls is the
 * order on screen, and Empty drops the rows but keeps the columns for a refill. An entry takes one
 * row per contestant slot, with rank, team total, score and penned count on its first row only.
 * The tags set beside the values are what PayoutsOfx::Export reads to tell the rows apart.
 */
#include "results/PayoutGrid.h"

#include "platform/grid/SpreadSheet.h"
#include "results/ResultTexts.h"

using Grid::Block;
using Grid::CellType;

namespace PayoutGrid {

namespace {

constexpr int Cols = 12;
constexpr Grid::Bgr LightBlue = Grid::RGB(153, 204, 238);
constexpr Grid::Bgr LightYellow = 0xC0FFFF;

// Pointers to members select which pair of ResultContestant fields is read, so the same row code
// serves every scope.
struct Scope {
    double ResultContestant::*earnings;
    double ResultContestant::*points;
};

Scope ScopeOf(const QString& nodeKind)
{
    if (nodeKind == QLatin1String("R")) return {&ResultContestant::RotEarnings, &ResultContestant::RotPoints};
    if (nodeKind == QLatin1String("P")) return {&ResultContestant::PerfEarnings, &ResultContestant::PerfPoints};
    return {&ResultContestant::Earnings, &ResultContestant::Points};
}

int Append(Grid::SpreadSheet& fpPp)
{
    const int row = fpPp.MaxRows() + 1;
    fpPp.SetMaxRows(row);
    return row;
}

// Columns 3 to 5, 8 to 12 of one contestant: the cells both kinds of row share.
void ContestantCells(Grid::SpreadSheet& fpPp, int row, const ResultEntry& e, const ResultContestant& c, Scope scope)
{
    fpPp.SetNumber(3, row, c.*scope.earnings);
    fpPp.SetNumber(4, row, c.*scope.points);
    fpPp.SetTag(4, row, qint64(1));
    // All-around points do not follow the scope: the same figure shows whichever node is selected.
    fpPp.SetNumber(5, row, c.AllPoints);
    fpPp.SetTag(5, row, qint64(1));
    fpPp.SetText(8, row, c.AssocMemberNumber);
    // The entry's id goes on every contestant row, not just the first, because the export builds
    // each check's id from that row alone.
    fpPp.SetTag(8, row, qint64(e.EventDrawId));
    fpPp.SetText(9, row, c.Name);
    fpPp.SetTag(9, row, c.MemberId);
    fpPp.SetText(10, row, c.Description);
    fpPp.SetText(11, row, c.StockName);
    fpPp.SetTag(11, row, qint64(c.StockId));
    fpPp.SetNumber(12, row, c.EventFee);
    fpPp.SetBackColor(Block{3, row, 5, row}, LightBlue);
    fpPp.SetBackColor(Block::Cell(12, row), LightBlue);
}

} // namespace

void Setup(Grid::SpreadSheet& fpPp)
{
    fpPp.SetMaxCols(Cols);
    fpPp.SetMaxRows(0);
    const struct {
        const char* caption;
        Grid::CellTypePtr type;
        double width;
    } columns[Cols] = {
        {"Rank", CellType::Edit(), 4},
        {"Team Earnings", CellType::Currency(2, 0, 99999999.99), 7},
        {"Indiv Earnings", CellType::Currency(2, 0, 99999999.99), 7.25},
        {"Points", CellType::Number(2, 0, 100000000), 4.5},
        {"All Around Points", CellType::Number(2, 0, 100000000), 5.37},
        {"Score", CellType::Number(3, 0, 99999999.99), 6.87},
        {"# Pen", CellType::Number(0, 0, 100000000), 3.75},
        {"Member #", CellType::Edit(), 6.12},
        {"Contestant", CellType::Edit(), 15.25},
        {"Position", CellType::Edit(), -1},
        {"Stock", CellType::Edit(), 9.75},
        {"Fees", CellType::Currency(2, 0, 99999999.99), 6.12},
    };
    for (int col = 1; col <= Cols; ++col) {
        // Row 0 is the header. Columns count from 1 and the array from 0, hence the col - 1.
        fpPp.SetText(col, 0, QString::fromLatin1(columns[col - 1].caption));
        fpPp.SetCellType(Block::Col(col), columns[col - 1].type);
        fpPp.SetColWidth(col, columns[col - 1].width);
    }
}

void Empty(Grid::SpreadSheet& fpPp)
{
    fpPp.SetMaxRows(0);
}

void AddCaptionRow(Grid::SpreadSheet& fpPp, const QString& caption)
{
    const int row = Append(fpPp);
    fpPp.SetText(1, row, caption);
    fpPp.SetTag(1, row, qint64(CaptionTag));
    fpPp.AddCellSpan(1, row, Cols, 1);
    fpPp.SetBackColor(Block::Cell(1, row), LightYellow);
}

void AddPayoutRows(Grid::SpreadSheet& fpPp, const ResultsState& state, int index)
{
    // An index outside the results adds no row at all.
    if (index < 0 || index >= static_cast<int>(state.m_Results.size())) return;
    const ResultEntry& e = state.m_Results[index];
    const Scope scope = ScopeOf(state.m_sNodeKind);

    double teamEarnings = 0; // open slots count too
    for (int k = 0; k < e.SlotCount(); ++k) teamEarnings += e.Contestant(k).*scope.earnings;

    const int row = Append(fpPp);
    fpPp.SetText(1, row, QString::number(e.Place));
    fpPp.SetNumber(2, row, teamEarnings);
    fpPp.SetTag(2, row, qint64(EntryRowTag));
    ContestantCells(fpPp, row, e, e.Contestant(0), scope);
    fpPp.SetTag(3, row, qint64(EntryRowTag));
    // With averaged handicaps the shown score includes the handicap: a time of 62.5 with a
    // handicap of -3 shows 59.5.
    fpPp.SetNumber(6, row, state.AveragedHandicaps() ? e.FinalTime + e.AllHandicap : e.FinalTime);
    fpPp.SetTag(6, row, qint64(e.Place));
    fpPp.SetNumber(7, row, e.NoPenned);
    fpPp.SetBackColor(Block::Cell(2, row), LightBlue);

    // Further rows leave rank, team total, score and penned count blank. An entry with three slots
    // starting at row 5 fills rows 5 to 7, and only the tag in column 3 marks where it begins.
    for (int k = 1; k < e.SlotCount(); ++k) {
        const int further = Append(fpPp);
        fpPp.SetTag(2, further, qint64(EntryRowTag));
        ContestantCells(fpPp, further, e, e.Contestant(k), scope);
        fpPp.SetTag(3, further, qint64(ContestantTag));
    }
}

} // namespace PayoutGrid
