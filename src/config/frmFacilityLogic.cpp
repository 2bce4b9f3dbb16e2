/*
 * Loads the buildings list and the stall map from the database and writes each edit back. Ids
 * travel as cell tags: a building's on its name cell, a stall's on its map cell, and a tag of 0 or
 * less means nothing is stored there. Selecting a building fills the map and sets the fields that
 * the map handlers depend on. A click or drag writes to the database first, and the cell's colour
 * and tag change only once that has succeeded. m_placed counts the selected building's stalls,
 * including any whose stored position lies off the map.
 */
#include "config/frmFacilityLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"

#include <limits>

namespace {
// The colour is also the map's record of which cells hold a stall: Toggle and fpSpread1_Change
// test for it, so no free cell may be painted with it.
constexpr Grid::Bgr kStall = Grid::RGB(255, 255, 0);
constexpr Grid::Bgr kFree = Grid::RGB(255, 255, 255);
// Also the upper bound for a typed stall count.
constexpr qint64 kMaxId = std::numeric_limits<qint32>::max();

// "Row" is a word of the SQL language: the column is always quoted.
const QString kStallRow = QStringLiteral("\"row\"");

// The next id above every one in use, bookings included, so that a removed stall's or building's
// bookings never pass to a new one; 0 when the ids are used up.
qint64 NextId(const char* column, const QStringList& tables, bool* ok)
{
    QStringList parts;
    // One maximum per table, then the highest of them: 40 in Stalls and 57 in ShowStalls give 58.
    // Names cannot be bound as values, so they go into the text, and callers must pass fixed ones.
    for (const QString& t : tables) parts << QStringLiteral("select max(%1) as v from %2").arg(QLatin1String(column), t);
    const auto rs = Module1::ReadRows(QStringLiteral("select max(v) from (") + parts.join(QStringLiteral(" union all ")) + QStringLiteral(") ids"));
    *ok = rs.has_value();
    // A failed read and used-up ids both return 0; only ok tells them apart.
    if (!rs) return 0;
    const qint64 next = Values::ToLong(rs->Value(0)) + 1;
    // With 2,147,483,646 in use the next id is 2,147,483,647; after that one there is none.
    return next <= kMaxId ? next : 0;
}

// Rounds to the nearest whole number: 12.4 gives 12 and 12.6 gives 13.
qint64 WholeNumber(const QString& text) { return qRound64(Values::Val(text)); }
} // namespace

// Only references are kept, so both sheets must outlive this object.
frmFacilityLogic::frmFacilityLogic(Grid::SpreadSheet& buildings, Grid::SpreadSheet& map) : m_buildings(buildings), m_map(map) {}

void frmFacilityLogic::Form_Load() { LoadBuildings(); }

void frmFacilityLogic::LoadBuildings()
{
    // The rows are dropped and added again, so that no text or id tag of an earlier load stays on
    // a row the new list does not reach.
    m_buildings.SetMaxRows(0);
    m_buildings.SetMaxRows(kRows);
    // The id settles the order of buildings that share a name.
    Recordset rs = Module1::ExecSql(QStringLiteral("select BuildingId, BuildingName, StallCnt, Amount from Buildings order by BuildingName, BuildingId"));
    // Sheet rows count from 1. Buildings past row 500 stay stored but are not listed.
    for (int row = 1; !rs.Bof() && !rs.Eof() && row <= kRows; rs.MoveNext(), ++row) {
        m_buildings.SetText(ColName, row, rs.Text(1));
        m_buildings.SetTag(ColName, row, Values::ToLong(rs.Value(0)));
        m_buildings.SetNumber(ColStalls, row, Values::Val(rs.Value(2)));
        m_buildings.SetNumber(ColPrice, row, Values::Val(rs.Value(3)));
    }
    // Each load, including the one after a removal, turns layout mode on, so typed stall names are
    // not stored until the box is cleared.
    fields.optAssignStalls = true;
}

// A refused row shows its building's stored count and price again; a row not yet stored, none.
void frmFacilityLogic::ShowStored(int row)
{
    // A failed read or a building that is gone counts as not stored, and both cells are emptied.
    // The name cell stays as typed.
    const qint64 id = m_buildings.TagValue(ColName, row);
    const auto rs = id > 0 ? Module1::ReadRows(QStringLiteral("select StallCnt, Amount from Buildings where BuildingId = ?"), {id}) : std::nullopt;
    const bool stored = rs && !rs->Bof() && !rs->Eof();
    for (const int col : {int(ColStalls), int(ColPrice)}) {
        if (stored) m_buildings.SetNumber(col, row, Values::Val(rs->Value(col == ColStalls ? 0 : 1)));
        else m_buildings.SetText(col, row, QString());
    }
}

void frmFacilityLogic::ClearMap()
{
    // Every cell emptied in place: dropping and re-adding the 500 rows would make the grid lay
    // its rows out anew on every selection.
    m_map.SetMaxRows(kRows);
    m_map.ClearRange(Grid::Block::All(), false);
}

// With 12 placed and 40 planned the text is "12 out of 40 Stalls". Nothing holds the first number
// to the second: more stalls can be placed than planned.
void frmFacilityLogic::ShowCount()
{
    fields.lblStallCount = QString::number(m_placed) + QStringLiteral(" out of ") + QString::number(fields.lblStallCnt) + QStringLiteral(" Stalls");
}

void frmFacilityLogic::fpSpread2_Click(int, int row)
{
    if (row < 1 || row > m_buildings.MaxRows()) return;
    // The planned count comes from the grid's cell, not from a new read of the table.
    const qint64 id = m_buildings.TagValue(ColName, row);
    // A row without a building clears the selection with the map, so the two always agree.
    SelectBuilding(id, id > 0 ? int(WholeNumber(m_buildings.Value(ColStalls, row))) : 0);
}

void frmFacilityLogic::SelectBuilding(qint64 id, int planned)
{
    // The map hears of the emptying and the fill as one change: a notice a cell is most of the cost.
    const Grid::SpreadSheet::Batch batch(m_map);
    // The batch lasts until the function returns, by the early way out as well, so it must be made
    // before this first change.
    ClearMap();
    fields.lblBuildingId = id;
    fields.lblStallCnt = planned;
    m_placed = 0;
    if (id <= 0) {
        fields.lblStallCount.clear();
        return;
    }
    Recordset rs = Module1::ExecSql(QStringLiteral("select StallId, StallName, ") + kStallRow + QStringLiteral(", Col from Stalls where BuildingId = ?"), {id});
    // Read straight from the rows, as numbers, without a value made for each.
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const int row = rs.IntValue(2), col = rs.IntValue(3);
        // Counted before the range check: of 10 stored stalls with one at column 600, nine are
        // drawn and the count still says 10.
        ++m_placed;
        if (row < 1 || row > m_map.MaxRows() || col < 1 || col > m_map.MaxCols()) continue;
        // Colour and tag are set together, because Toggle goes by the colour and then uses the tag
        // as the id to delete.
        m_map.SetBackColor(Grid::Block::Cell(col, row), kStall);
        m_map.SetTag(col, row, rs.LongValue(0));
        m_map.SetText(col, row, rs.Text(1));
    }
    ShowCount();
}

// Stores the whole row whichever of its cells was edited, and only for mode 0 with a change. A row
// whose name cell has no id is inserted, any other is updated.
ActionResult frmFacilityLogic::fpSpread2_EditMode(int, int row, int mode, bool changeMade)
{
    if (mode != 0 || !changeMade || row < 1 || row > m_buildings.MaxRows()) return ActionResult::Declined();
    const QString name = m_buildings.Text(ColName, row);
    // An empty cell is none: a new row of only a name has no stalls and no price yet.
    const QString stalls = m_buildings.Value(ColStalls, row).trimmed(), price = m_buildings.Value(ColPrice, row).trimmed();
    // An empty cell gives 0, a valid value, and so differs from a refused one, which gives none:
    // "" is stored as 0, "-3" is refused.
    const std::optional<int> count = stalls.isEmpty() ? std::optional<int>(0) : Values::CheckedInt(stalls, 0, kMaxId);
    const std::optional<double> amount = price.isEmpty() ? std::optional<double>(0) : Values::TypedMoney(price);
    if (!count || !amount) {
        // If both cells are wrong, only the count is reported.
        Ask::MsgBox(!count ? QStringLiteral("The number of stalls must be a whole number from 0 to 2,147,483,647.") : TypedNumber::AmountRefused(),
                    Ask::Buttons::OK, QStringLiteral("Buildings"));
        ShowStored(row);
        return ActionResult::Declined();
    }
    qint64 id = m_buildings.TagValue(ColName, row);
    // Decided before the transaction, because the insert path overwrites id.
    const bool isNew = id <= 0;
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        if (!isNew)
            return Module1::ExecOk(QStringLiteral("update Buildings set BuildingName = ?, StallCnt = ?, Amount = ? where BuildingId = ?"),
                                   {name, *count, *amount, id});
        bool read = false;
        // Taken inside the same transaction as the insert that uses it.
        id = NextId("BuildingId", {QStringLiteral("Buildings"), QStringLiteral("Stalls"), QStringLiteral("ShowStalls")}, &read);
        return read && id > 0
            && Module1::ExecOk(QStringLiteral("insert into Buildings (BuildingId, BuildingName, StallCnt, Amount) values (?, ?, ?, ?)"),
                               {id, name, *count, *amount});
    });
    // After a failed insert the row keeps no id, so its next edit tries the insert again.
    if (!ScreenErrors::Report(done)) return done;
    if (isNew) m_buildings.SetTag(ColName, row, id);
    // The cells now show the numbers as stored; an empty count becomes 0.
    m_buildings.SetNumber(ColStalls, row, *count);
    m_buildings.SetNumber(ColPrice, row, *amount);
    return done;
}

ActionResult frmFacilityLogic::cmdRemove_Click()
{
    // The row selected in the list decides, not the building whose map is showing.
    const int row = m_buildings.SelectedRow();
    if (row < 1 || row > m_buildings.MaxRows()) return ActionResult::Declined();
    const qint64 id = m_buildings.TagValue(ColName, row);
    if (id <= 0) return ActionResult::Declined();
    // Read before any question, since the count decides whether the second one is asked; if it
    // cannot be read, nothing is removed.
    const auto counted = Module1::ReadRows(QStringLiteral("select count(*) from Stalls where BuildingId = ?"), {id});
    if (!counted) {
        const ActionResult failed = ActionResult::Failed(QStringLiteral("The building's stalls could not be read."));
        ScreenErrors::Report(failed);
        return failed;
    }
    const int stalls = Values::ToInt(counted->Value(0));
    if (Ask::MsgBox(QStringLiteral("Are you sure?"), Ask::Buttons::YesNo, QStringLiteral("Remove Building")) != Ask::Answer::Yes)
        return ActionResult::Declined();
    // A building without stalls needs one Yes, one with stalls needs two. Any other answer leaves
    // everything as it was.
    if (stalls > 0
        && Ask::MsgBox(QStringLiteral("This will remove the currently assigned stalls too.  Are you sure?"), Ask::Buttons::YesNo,
                       QStringLiteral("Remove Stalls"))
            != Ask::Answer::Yes)
        return ActionResult::Declined();
    // If deleting the stalls fails, the building is not deleted. ShowStalls is left alone, which
    // is why NextId looks there too.
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("delete from Stalls where BuildingId = ?"), {id})
            && Module1::ExecOk(QStringLiteral("delete from Buildings where BuildingId = ?"), {id});
    });
    if (!ScreenErrors::Report(done)) return done;
    LoadBuildings();
    return done;
}

// Turns a stall into a free cell or a free cell into a stall. The callers check the selected
// building and the cell's range first.
bool frmFacilityLogic::Toggle(int col, int row)
{
    if (m_map.BackColor(col, row) == kStall) {
        const qint64 stallId = m_map.TagValue(col, row);
        if (!ScreenErrors::Report(RemoveStall(stallId))) return false;
        m_map.SetBackColor(Grid::Block::Cell(col, row), kFree);
        m_map.SetText(col, row, QString());
        // Without this the free cell would still carry the id of a deleted stall.
        m_map.SetTag(col, row, qint64(0));
        return true;
    }
    const qint64 stallId = AddStall(row, col);
    if (stallId <= 0) return false; // the cell stays as it was: no stall on screen that is not stored
    m_map.SetBackColor(Grid::Block::Cell(col, row), kStall);
    m_map.SetTag(col, row, stallId);
    return true;
}

void frmFacilityLogic::fpSpread1_Click(int col, int row)
{
    // While stall numbers are being assigned, a click must not delete the stall about to be named.
    if (fields.OptStallNumber || fields.lblBuildingId <= 0) return;
    if (col < 1 || col > m_map.MaxCols() || row < 1 || row > m_map.MaxRows()) return;
    Toggle(col, row);
}

void frmFacilityLogic::fpSpread1_BlockSelected(int col, int row, int col2, int row2)
{
    if (fields.OptStallNumber || fields.lblBuildingId <= 0) return;
    // A drag can run either way: from column 5, row 4 to column 2, row 6 covers columns 2 to 5 and
    // rows 4 to 6, 12 cells of which 11 are toggled here.
    const int c1 = std::max(1, std::min(col, col2)), c2 = std::min(m_map.MaxCols(), std::max(col, col2));
    const int r1 = std::max(1, std::min(row, row2)), r2 = std::min(m_map.MaxRows(), std::max(row, row2));
    // The press that began the drag already acted on its cell: every other cell of the block changes once.
    bool ok = true;
    // Each cell is its own transaction. The first failure ends both loops, so there is one message
    // rather than one per cell, and the cells already changed stay changed.
    for (int r = r1; r <= r2 && ok; ++r)
        for (int c = c1; c <= c2 && ok; ++c)
            if (c != col || r != row) ok = Toggle(c, r);
    m_map.SetSelection(Grid::Block::Cell(col, row));
}

void frmFacilityLogic::fpSpread1_Change(int col, int row)
{
    if (fields.optAssignStalls || fields.lblBuildingId <= 0) return;
    if (col < 1 || col > m_map.MaxCols() || row < 1 || row > m_map.MaxRows()) return;
    // Text typed where there is no stall has nowhere to be stored and is taken out. Should that
    // raise another change, the cell is found empty and nothing more happens.
    if (m_map.BackColor(col, row) != kStall) {
        if (!m_map.Text(col, row).isEmpty()) m_map.SetText(col, row, QString());
        return;
    }
    const qint64 stallId = m_map.TagValue(col, row);
    if (stallId <= 0) return;
    // The name is stored trimmed, while the cell keeps the text as typed.
    ScreenErrors::Report(RenameStall(m_map.Text(col, row).trimmed(), fields.lblBuildingId, stallId));
}

void frmFacilityLogic::fpSpread1_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode == 0 && changeMade) fpSpread1_Change(col, row);
}

// Takes row before column, the other way round from the cell handlers.
qint64 frmFacilityLogic::AddStall(int row, int col)
{
    qint64 id = 0;
    bool usedUp = false;
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        bool read = false;
        id = NextId("StallId", {QStringLiteral("Stalls"), QStringLiteral("ShowStalls")}, &read);
        // True only when the tables could be read but no id is left. That case gets its own
        // message, so it is tested below before the general report.
        usedUp = read && id <= 0;
        // The stall starts without a name; fpSpread1_Change stores one later.
        return read && id > 0
            && Module1::ExecOk(QStringLiteral("insert into Stalls (BuildingId, StallId, StallName, ") + kStallRow
                                   + QStringLiteral(", Col) values (?, ?, ?, ?, ?)"),
                               {fields.lblBuildingId, id, QString(QLatin1String("")), row, col});
    });
    if (usedUp) {
        ScreenErrors::Report(ActionResult::Failed(QStringLiteral("No more stall numbers can be given.")));
        return 0;
    }
    if (!ScreenErrors::Report(done)) return 0;
    // Raised only after the write succeeded, so the count never includes a refused stall.
    ++m_placed;
    ShowCount();
    return id;
}

// Does not report a failure itself: Toggle does, and leaves the cell unchanged.
ActionResult frmFacilityLogic::RemoveStall(qint64 stallId)
{
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        // The building id confines the delete to the selected building.
        return Module1::ExecOk(QStringLiteral("delete from Stalls where StallId = ? and BuildingId = ?"), {stallId, fields.lblBuildingId});
    });
    if (!done.Ok) return done;
    --m_placed;
    ShowCount();
    return done;
}

// Changes neither the map nor the count, and leaves reporting to the caller.
ActionResult frmFacilityLogic::RenameStall(const QString& name, qint64 buildingId, qint64 stallId)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return Module1::ExecOk(QStringLiteral("update Stalls set StallName = ? where StallId = ? and BuildingId = ?"), {name, stallId, buildingId});
    });
}
