// Stall assignment: the buildings list, a building's map, assigning a stall, the contestant's stalls.
#include "accounts/frmShowEntryStallsLogic.h"

#include "accounts/Stalls.h"
#include "platform/Ask.h"
#include "platform/grid/SpreadHeadings.h"

using Grid::Block;

namespace {

// Map colours: yellow for a free stall, green for a held one.
constexpr Grid::Bgr kFree = Grid::RGB(255, 255, 0);
constexpr Grid::Bgr kTaken = Grid::RGB(0, 255, 0);

const QString kTitle = QStringLiteral("Stalls");

// A grid the user reads: its captions, no rows yet, every cell locked.
void Headers(Grid::SpreadSheet& sheet, const QStringList& headers)
{
    Grid::SetCaptions(sheet, headers);
    sheet.SetMaxRows(0);
    sheet.SetLock(Block::All(), true);
}

void CouldNotRead()
{
    Ask::MsgBox(QStringLiteral("The stalls could not be read from the show database."), Ask::Buttons::OK, kTitle, Ask::Icon::Warning);
}

} // namespace

// Sets up the three sheets without reading anything. The buildings list stays empty until
// LoadStallBuildings, and the map has a single column until ShowBuilding learns how many the
// building needs.
frmShowEntryStallsLogic::frmShowEntryStallsLogic(Sheets sheets, const Choice& cbxRace, std::function<Contestant()> contestant)
    : m_sheets(sheets), m_cbxRace(cbxRace), m_contestant(std::move(contestant))
{
    Headers(m_sheets.fpBuildings,
            {QStringLiteral("Building Name"), QStringLiteral("Available Stalls"), QStringLiteral("Total Stalls"), QStringLiteral("Amount")});
    m_sheets.fpBuildings.SetCellType(Block::Col(ColAmount), Grid::CellType::Currency());
    Headers(m_sheets.fpAssigned, {QStringLiteral("Building"), QStringLiteral("Stall")});
    m_sheets.fpStalls.SetMaxCols(1);
    m_sheets.fpStalls.SetMaxRows(MapRows);
    m_sheets.fpStalls.SetLock(Block::All(), true);
}

void frmShowEntryStallsLogic::LoadStallBuildings()
{
    Grid::SpreadSheet& list = m_sheets.fpBuildings;
    list.SetMaxRows(0);
    // The free stalls are counted when the panel opens, in the show picked then.
    const auto buildings = Stalls::ReadBuildings();
    if (!buildings) return CouldNotRead();
    list.SetMaxRows(static_cast<int>(buildings->size()));
    int row = 0;
    for (const Stalls::Building& b : *buildings) {
        ++row;
        list.SetText(ColBuildingName, row, b.name);
        // The id rides on the name cell as its tag: fpBuildings_Click reads it to know which
        // building was clicked, and RecountFree finds the row by it.
        list.SetTag(ColBuildingName, row, b.id);
        list.SetText(ColTotal, row, QString::number(b.stallCnt));
        list.SetNumber(ColAmount, row, b.amount);
    }
}

// Reads first and writes after, so a failed read leaves the counts already shown.
bool frmShowEntryStallsLogic::RecountFree()
{
    const auto counts = Stalls::FreeCounts(RaceId());
    if (!counts) return false;
    Grid::SpreadSheet& list = m_sheets.fpBuildings;
    // All rows start from 0, so a building absent from the counts shows 0 and not its previous
    // number.
    for (int row = 1; row <= list.MaxRows(); ++row) list.SetText(ColAvailable, row, QStringLiteral("0"));
    for (const auto& [id, free] : *counts) {
        const int row = list.FindRowByTag(ColBuildingName, id);
        if (row > 0) list.SetText(ColAvailable, row, QString::number(free));
    }
    return true;
}

void frmShowEntryStallsLogic::cmdStalls_Click()
{
    // Set before the reads because LoadMemberStalls returns at once while the panel counts as
    // closed. The panel opens even if the count fails.
    fields.fraStalls = true;
    if (!RecountFree()) CouldNotRead();
    LoadMemberStalls();
}

void frmShowEntryStallsLogic::fpBuildings_Click(int, int row)
{
    // A click outside the listed rows, such as row 0, has no building behind it.
    if (row < 1 || row > m_sheets.fpBuildings.MaxRows()) return;
    ShowBuilding(m_sheets.fpBuildings.TagValue(ColBuildingName, row));
}

// Draws one building's map for the show picked now and remembers both ids, which later clicks are
// checked against. Cells and counts are reset before the read, so after a failure the map is blank
// and a click on it finds no cell to book.
bool frmShowEntryStallsLogic::ShowBuilding(qint64 buildingId)
{
    Grid::SpreadSheet& map = m_sheets.fpStalls;
    fields.lblBuildingId = QString::number(buildingId);
    // Going down to no rows and back up drops the previous building's texts, tags and colours in
    // one step.
    map.SetMaxRows(0);
    map.SetMaxRows(MapRows);
    m_cells.clear();
    m_stalls = m_filled = 0;
    m_buildingId = buildingId;
    m_showId = RaceId();
    const auto read = Stalls::ReadMap(m_showId, buildingId);
    if (!read) {
        Count(QStringLiteral("Stalls"));
        CouldNotRead();
        return false;
    }
    map.SetMaxCols(std::max(1, read->cols));
    for (const Stalls::Stall& s : read->stalls) {
        // A stall placed outside the map, for example in row 501, is left out of the counts as
        // well as the drawing, so the count matches the cells shown.
        if (s.row < 1 || s.row > MapRows || s.col < 1) continue;
        ++m_stalls;
        if (s.holder != 0) ++m_filled;
        ShowCell(s.row, s.col, {s.stallId, s.holder, s.name}, s.holderName);
    }
    Count(QStringLiteral("Stalls"));
    return true;
}

// Updates the stored cell and the drawn one together, so a click acts on what the user sees. The
// store is keyed by row then column, while the sheet takes column then row. A stall "A12" held by
// "Smith" reads "A12 - Smith".
void frmShowEntryStallsLogic::ShowCell(int row, int col, const Cell& cell, const QString& holderName)
{
    m_cells[{row, col}] = cell;
    Grid::SpreadSheet& map = m_sheets.fpStalls;
    map.SetTag(col, row, cell.stallId);
    map.SetText(col, row, cell.holder == 0 ? cell.name : cell.name + QStringLiteral(" - ") + holderName);
    map.SetBackColor(Block::Cell(col, row), cell.holder == 0 ? kFree : kTaken);
}

// With 3 held stalls of 40 the text is "3 filled out of 40" and then the given word.
void frmShowEntryStallsLogic::Count(const QString& stallsWord)
{
    fields.lblStallCount = QString::number(m_filled) + QStringLiteral(" filled out of ") + QString::number(m_stalls) + QLatin1Char(' ') + stallsWord;
}

ActionResult frmShowEntryStallsLogic::fpStalls_Click(int col, int row)
{
    if (m_contestant().memberId <= 0 || m_buildingId == 0) return ActionResult::Declined();
    // A map drawn for another show is drawn again for the picked one; the click books nothing there.
    if (m_showId != RaceId()) {
        ShowBuilding(m_buildingId);
        return ActionResult::Declined();
    }
    const auto found = m_cells.find({row, col});
    if (found == m_cells.end()) return ActionResult::Declined();
    if (found->second.holder == 0) {
        // Counted as filled before the booking is tried. AssignStall takes it back if the write
        // fails; if someone else turns out to hold the stall, it is filled all the same and the
        // count stands.
        ++m_filled;
        return AssignStall(row, col, 2);
    }
    return AskReplace(row, col);
}

// Replacing swaps one holder for another, so m_filled is not changed on this path.
ActionResult frmShowEntryStallsLogic::AskReplace(int row, int col)
{
    if (Ask::MsgBox(QStringLiteral("This stall is already assigned.  Do you want to replace?"), Ask::Buttons::YesNo, QStringLiteral("Info"),
                    Ask::Icon::Question)
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    return AssignStall(row, col, 1);
}

// Contestant, cell and show are checked again here, because this is also reached after a question
// to the user. A caller using mode 2 must already have added the stall to m_filled, as
// fpStalls_Click does.
ActionResult frmShowEntryStallsLogic::AssignStall(int row, int col, int mode)
{
    const Contestant who = m_contestant();
    const auto found = m_cells.find({row, col});
    if (who.memberId <= 0 || found == m_cells.end() || m_showId != RaceId()) return ActionResult::Declined();
    // Works on a copy, so the stored cell changes only through ShowCell, once the outcome of the
    // write is known.
    Cell cell = found->second;
    ActionResult written = ActionResult::Done();
    if (mode == 2) {
        std::optional<Stalls::Stall> taken;
        written = Stalls::AssignFree(m_showId, m_buildingId, cell.stallId, who.memberId, taken);
        if (!written) {
            --m_filled;
            return written;
        }
        if (taken) {
            // Another workstation gave it away since the map was drawn: it shows that holder, and the
            // secretary may still replace them.
            cell.holder = taken->holder;
            ShowCell(row, col, cell, taken->holderName);
            Count(QStringLiteral("stalls"));
            RecountFree();
            // AskReplace comes back with mode 1, which cannot reach this branch, so the user is
            // asked at most once more. On a no, the other holder stays on the map.
            return AskReplace(row, col);
        }
    } else {
        written = Stalls::Replace(m_showId, m_buildingId, cell.stallId, who.memberId);
        if (!written) return written;
    }
    cell.holder = who.memberId;
    ShowCell(row, col, cell, who.name);
    Count(QStringLiteral("stalls"));
    RecountFree();
    return written;
}

void frmShowEntryStallsLogic::LoadMemberStalls()
{
    Grid::SpreadSheet& list = m_sheets.fpAssigned;
    // Hidden, the list is left as it is: opening the panel reads it.
    if (!fields.fraStalls) return;
    // Emptied before the checks, so with no contestant or no show picked, or after a failed read,
    // the previous contestant's stalls are gone.
    list.SetMaxRows(0);
    const qint64 member = m_contestant().memberId;
    if (member <= 0 || RaceId() <= 0) return;
    const auto held = Stalls::MemberStalls(RaceId(), member);
    if (!held) return CouldNotRead();
    list.SetMaxRows(static_cast<int>(held->size()));
    int row = 0;
    for (const Stalls::Held& h : *held) {
        ++row;
        list.SetText(1, row, QLatin1Char(' ') + h.building);
        list.SetText(2, row, QLatin1Char(' ') + h.stall);
    }
}
