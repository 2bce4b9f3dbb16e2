// The rotations and perfs of the loaded event: adding, removing, moving and editing them.
#include "setup/frmSetupLogic.h"

#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/grid/SpreadTypes.h"

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// A "Max Entries" cell as a whole number; none when it holds anything else.
std::optional<int> MaxEntries(const QString& text)
{
    bool ok = false;
    const double value = Grid::ParseNumber(text, &ok);
    if (!ok || value != std::floor(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// The selected row and the one it swaps with; both 0 when there is no such move.
std::pair<int, int> MoveRows(const Grid::SpreadSheet& grid, int step)
{
    const int row = grid.SelectedRow();
    const int partner = row + step;
    if (row < 1 || row > grid.MaxRows() || partner < 1 || partner > grid.MaxRows()) return {0, 0};
    return {row, partner};
}

// Puts a rotation's or perf's stored name and count back into its row.
template <typename Find> void ShowStored(Grid::SpreadSheet& grid, int row, int last, Find find)
{
    const int id = static_cast<int>(grid.TagValue(frmSetupLogic::ColContainerName, row));
    for (int i = 0; i <= last; ++i) {
        const auto [itemId, name, count] = find(i);
        if (itemId != id) continue;
        grid.SetText(frmSetupLogic::ColContainerName, row, name);
        grid.SetText(frmSetupLogic::ColMaxEntries, row, QString::number(count));
        return;
    }
}

// A rotation's or perf's row: its id, name and planned size.
auto SectionItem(clsEvent& e)
{
    return [&e](int i) {
        const auto s = e.Section(i);
        return std::tuple{s->SectionId, s->SectionName, s->SectionCount};
    };
}

auto PerfItem(clsEvent& e)
{
    return [&e](int i) {
        const auto p = e.Perf(i);
        return std::tuple{p->PerfId, p->PerfName, p->PerfCount};
    };
}

template <typename Find> void FillRows(Grid::SpreadSheet& grid, int last, Find find)
{
    grid.SetMaxRows(0);
    grid.SetMaxRows(last + 1);
    for (int i = 0; i <= last; ++i) {
        const auto [id, name, count] = find(i);
        grid.SetText(frmSetupLogic::ColContainerName, i + 1, name);
        grid.SetTag(frmSetupLogic::ColContainerName, i + 1, id);
        grid.SetText(frmSetupLogic::ColMaxEntries, i + 1, QString::number(count));
    }
}

} // namespace

void frmSetupLogic::FillSectionGrid() { FillRows(m_sheets.fpSections, m_oEvent->SectionCount, SectionItem(*m_oEvent)); }

void frmSetupLogic::FillPerfGrid() { FillRows(m_sheets.fpPerfs, m_oEvent->PerfCount, PerfItem(*m_oEvent)); }

// --- rotations ---

ActionResult frmSetupLogic::cmdAddSection_Click()
{
    if (!EventLoaded()) return ActionResult::Declined();
    const ActionResult result = Event().SectionCreate() != 0 ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten);
    if (!ScreenErrors::Report(result)) return result;
    Event().LoadSectionsWOEntry();
    FillSectionGrid();
    return result;
}

ActionResult frmSetupLogic::cmdRemoveSection_Click()
{
    if (!EventLoaded()) return ActionResult::Declined();
    Grid::SpreadSheet& grid = m_sheets.fpSections;
    if (grid.MaxRows() == 1) {
        Ask::MsgBox(QStringLiteral("Cannot remove this group.  Events require at least 1 group."), Ask::Buttons::OK,
                    QStringLiteral("Remove Group"));
        return ActionResult::Declined();
    }
    const int row = grid.SelectedRow();
    if (row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    const ActionResult result = Event().SectionRemove(static_cast<int>(grid.TagValue(ColContainerName, row)));
    if (!ScreenErrors::Report(result)) return result;
    // The whole event again: its entries of that rotation are now in none.
    const int eventRow = m_sheets.fpSpread1.FindRowByTag(ColName, Event().EventId);
    if (eventRow > 0) fpSpread1_Click(ColName, eventRow);
    return result;
}

ActionResult frmSetupLogic::cmdSectionUp_Click() { return MoveSection(Step::Up); }

ActionResult frmSetupLogic::cmdSectionDn_Click() { return MoveSection(Step::Down); }

ActionResult frmSetupLogic::MoveSection(Step step)
{
    if (!EventLoaded()) return ActionResult::Declined();
    Grid::SpreadSheet& grid = m_sheets.fpSections;
    const auto [row, partner] = MoveRows(grid, static_cast<int>(step));
    if (row == 0) return ActionResult::Declined();
    Event().SectionReorder(static_cast<int>(grid.TagValue(ColContainerName, row)), static_cast<int>(grid.TagValue(ColContainerName, partner)));
    FillSectionGrid();
    return ActionResult::Done();
}

ActionResult frmSetupLogic::fpSections_EditMode(int /*col*/, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpSections;
    if (mode != 0 || !changeMade || row < 1 || row > grid.MaxRows() || !EventLoaded()) return ActionResult::Declined();
    const int id = static_cast<int>(grid.TagValue(ColContainerName, row));
    const std::optional<int> count = MaxEntries(grid.Value(ColMaxEntries, row));
    const auto stored = SectionItem(Event());
    if (!count) {
        // Neither the name nor the count is written; the row shows what is stored.
        ShowStored(grid, row, Event().SectionCount, stored);
        return ActionResult::Declined();
    }
    const ActionResult result = Event().SectionUpdate(id, grid.Value(ColContainerName, row), *count);
    if (!ScreenErrors::Report(result)) ShowStored(grid, row, Event().SectionCount, stored);
    return result;
}

// --- perfs: the perf group spans the first go and all its gos ---

ActionResult frmSetupLogic::cmdAddPerf_Click()
{
    if (!EventLoaded()) return ActionResult::Declined();
    const ActionResult result =
        Event().PerfCreate(QStringLiteral("Unassigned")) != 0 ? ActionResult::Done() : ActionResult::Failed(Messages::NotWritten);
    if (!ScreenErrors::Report(result)) return result;
    Event().LoadPerfsWOEntry();
    FillPerfGrid();
    return result;
}

ActionResult frmSetupLogic::cmdRemovePerf_Click()
{
    if (!EventLoaded()) return ActionResult::Declined();
    Grid::SpreadSheet& grid = m_sheets.fpPerfs;
    const int row = grid.SelectedRow();
    if (row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    const ActionResult result = Event().PerfRemove(static_cast<int>(grid.TagValue(ColContainerName, row)));
    if (ScreenErrors::Report(result)) FillPerfGrid();
    return result;
}

ActionResult frmSetupLogic::cmdPerfUp_Click() { return MovePerf(Step::Up); }

ActionResult frmSetupLogic::cmdPerfDn_Click() { return MovePerf(Step::Down); }

ActionResult frmSetupLogic::MovePerf(Step step)
{
    if (!EventLoaded()) return ActionResult::Declined();
    Grid::SpreadSheet& grid = m_sheets.fpPerfs;
    const auto [row, partner] = MoveRows(grid, static_cast<int>(step));
    if (row == 0) return ActionResult::Declined();
    Event().PerfReorder(static_cast<int>(grid.TagValue(ColContainerName, row)), static_cast<int>(grid.TagValue(ColContainerName, partner)));
    FillPerfGrid();
    return ActionResult::Done();
}

ActionResult frmSetupLogic::fpPerfs_EditMode(int /*col*/, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpPerfs;
    if (mode != 0 || !changeMade || row < 1 || row > grid.MaxRows() || !EventLoaded()) return ActionResult::Declined();
    const int id = static_cast<int>(grid.TagValue(ColContainerName, row));
    const std::optional<int> count = MaxEntries(grid.Value(ColMaxEntries, row));
    const auto stored = PerfItem(Event());
    if (!count) {
        ShowStored(grid, row, Event().PerfCount, stored);
        return ActionResult::Declined();
    }
    const ActionResult result = Event().PerfUpdate(id, grid.Value(ColContainerName, row), *count);
    if (!ScreenErrors::Report(result)) ShowStored(grid, row, Event().PerfCount, stored);
    return result;
}
