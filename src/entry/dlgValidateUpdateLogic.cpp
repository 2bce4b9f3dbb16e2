/*
 * Turns a list of entry checks into a locked result grid and a status line. Form_Load sizes the
 * sheet, then walks the results once, writing an entry row for a check and its contestant rows
 * directly below it. Both row writers share one set of columns, so the same column means something
 * else on a contestant row than on an entry row. Form_Activate reads the same results but leaves
 * the grid alone, so it does not depend on Form_Load having run.
 */
#include "entry/dlgValidateUpdateLogic.h"

#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"

#include <QStringList>
#include <utility>

using namespace ValidateGrid;

namespace {

struct Column {
    const char* header;
    double width;
};
// Must stay in the order of the Col enum, because Form_Load takes column col from kColumns[col -
// 1]. A new column needs an entry in both places.
const Column kColumns[] = {{"Action", 6.62},          {"Status", 6.0},           {"Event", 16.62},
                           {"Entry Id", 4.5},         {"Draw #", 4.37},          {"Team Rating", 5.75},
                           {"Team Rating Cap", 6.87}, {"# of Entries Cap", 5.25}, {"Indiv Rating Cap", 5.25},
                           {"Duplicate Entry", 6.75}};

Grid::Bgr OkColour(bool ok) { return ok ? kWhite : kRed; }

} // namespace

// The results are moved in and owned here; the sheet is held by reference and must outlive this
// object.
dlgValidateUpdateLogic::dlgValidateUpdateLogic(ValidationResults results, Grid::SpreadSheet& fpSpread1)
    : m_results(std::move(results)), m_grid(fpSpread1)
{
}

void dlgValidateUpdateLogic::Form_Load()
{
    m_grid.SetMaxCols(Count);
    m_grid.SetMaxRows(0);
    m_grid.SetRowHeight(0, 30.8);
    for (int col = 1; col <= Count; ++col) {
        m_grid.SetText(col, 0, QLatin1String(kColumns[col - 1].header));
        m_grid.SetColWidth(col, kColumns[col - 1].width);
    }
    int rows = 0;
    // The rows are counted before any is written: two checks with 6 and 3 contestants need 7 + 4 =
    // 11 rows.
    for (const EntryCheck& check : m_results) rows += 1 + static_cast<int>(check.Contestants.size());
    m_grid.SetMaxRows(rows);
    int row = 1;
    for (const EntryCheck& check : m_results) {
        AddEntryRow(row++, check);
        for (const ContestantCheck& c : check.Contestants) AddContestantRow(row++, c);
    }
    m_grid.SetLock(Grid::Block::All(), true);
}

void dlgValidateUpdateLogic::AddEntryRow(int row, const EntryCheck& check)
{
    const auto cell = [row](int col) { return Grid::Block::Cell(col, row); };
    m_grid.SetText(Action, row, check.IsUpdate ? QStringLiteral("Update") : QStringLiteral("Add"));
    m_grid.SetBackColor(cell(Action), kWhite);
    const bool passed = check.Passed();
    m_grid.SetText(Status, row, passed ? QStringLiteral("Success") : QStringLiteral("Failed"));
    m_grid.SetBackColor(cell(Status), passed ? kGreen : kRed);
    m_grid.SetText(Event, row, check.EventName);
    m_grid.SetText(EntryId, row, QString::number(check.DisplayOrder));
    m_grid.SetText(DrawNo, row, QString::number(check.DrawNumber));
    m_grid.SetText(TeamRating, row, Values::NumberText(check.TeamRating));
    m_grid.SetBackColor(cell(TeamRating), OkColour(check.TeamCapOk));
    m_grid.SetText(TeamCap, row, QString::number(check.EventCap));
    m_grid.SetText(EntriesCap, row, QString::number(check.MaxEntries));
    m_grid.SetBackColor(cell(EntriesCap), OkColour(check.EntriesOk));
    m_grid.SetText(IndivCap, row, Values::NumberText(check.IndivCap));
    m_grid.SetBackColor(cell(IndivCap), OkColour(check.IndivCapOk));
    // An accepted duplicate is still one, but no longer a failed check.
    m_grid.SetText(Duplicate, row, check.NoDuplicate ? QStringLiteral("No") : QStringLiteral("Yes"));
    m_grid.SetBackColor(cell(Duplicate), OkColour(check.NoDuplicate || check.DuplicateAccepted));
}

void dlgValidateUpdateLogic::AddContestantRow(int row, const ContestantCheck& contestant)
{
    // A contestant has no team figures, so the name takes both team columns as one merged cell.
    m_grid.SetCellType(Grid::Block{TeamRating, row, TeamCap, row}, Grid::CellType::StaticText());
    m_grid.AddCellSpan(TeamRating, row, 2, 1);
    m_grid.SetText(TeamRating, row, contestant.Name);
    // The count and the rating land under the caps of the entry row, where they can be compared.
    m_grid.SetText(EntriesCap, row, QString::number(contestant.EntryCount));
    m_grid.SetText(IndivCap, row, Values::NumberText(contestant.Rating));
}

dlgValidateUpdateLogic::StatusLine dlgValidateUpdateLogic::Form_Activate(const QString& caption) const
{
    QStringList lines;
    // The caption decides the mode: "Update Entry" gives true, "Add Entry" false. Rewording the
    // captions must keep that prefix.
    const bool update = caption.startsWith(QLatin1String("Up"));
    if (update) {
        for (const EntryCheck& check : m_results) {
            if (check.IsUpdate && !check.Passed()) {
                lines << UpdateNotApplied;
                break;
            }
        }
    }
    for (const EntryCheck& check : m_results)
        if (!check.Problem.isEmpty()) lines << check.Problem;
    // An update shows the line even when its text is empty; an add shows it only if a check
    // reported a problem.
    return {lines.join(QLatin1Char(' ')), update || !lines.isEmpty()};
}
