// The member page's horses grid: adding, removing and editing the shown member's horses. A row
// finds its horse by the member and the horse id tagged on its Name cell.
#include "members/frmContestantLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

constexpr int ColName = frmContestantLogic::ColHorseName, ColRegistration = frmContestantLogic::ColHorseRegistration,
              ColActive = frmContestantLogic::ColHorseActive;

// Entries name a horse by member and horse id with stock type 0.
bool EntriesNameHorse(qint64 member, int horseId)
{
    // The COALESCE makes an entry with no stock type count as type 0. An entry with StockId 3 and
    // a null StockTypeId names horse 3 of this member, while one with StockId 3 and StockTypeId 2
    // names something else and is not counted.
    return Values::ToInt(ModelSql::Query(QStringLiteral("select count(*) from EventDrawContestants where MemberId = ? and StockId = ? "
                                                        "and COALESCE(StockTypeId, 0) = 0"),
                                         {member, horseId})
                             .Value(0))
           > 0;
}

// Reads a column back so that a refused edit can be replaced by what is stored. Should several
// rows share the key, the one with the highest rowid wins, and with no row the result is an
// invalid QVariant. The column name goes into the statement as text, so callers must pass a fixed
// name and not user input.
QVariant StoredHorseValue(qint64 member, int horseId, const char* column)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select %1 from Horses where MemberId = ? and HorseId = ? order by rowid")
                                       .arg(QLatin1String(column)),
                                   {member, horseId});
    QVariant last;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { last = r.Value(0); });
    return last;
}

} // namespace

int frmContestantLogic::PickedRow(const Grid::SpreadSheet& grid)
{
    const int row = grid.ActiveRow();
    // Grid rows count from 1, which leaves 0 free to mean "no row". The range check also covers an
    // active cell left beyond the last row.
    return grid.Picked() && row >= 1 && row <= grid.MaxRows() ? row : 0;
}

ActionResult frmContestantLogic::cmdAddHorse_Click()
{
    const qint64 member = ShownMember();
    if (member <= 0) return ActionResult::Declined();
    const QString name = QStringLiteral("New Horse"), registration = QStringLiteral("New Registration");
    int horseId = 0;
    // The id is drawn and the row inserted in one transaction. The lambda stores the id in the
    // outer variable because the grid row needs it as a tag once the write has succeeded.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        horseId = Module1::NextHorseId(member);
        // An id of 0 or less ends the lambda with false before the insert is tried.
        return horseId > 0
               && ModelSql::Write(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName, Registration, CreateDate, Deactivated) "
                                                 "values (?, ?, ?, ?, ?, ?)"),
                                  {horseId, member, name, registration, Values::IsoDate(Clock::Now().date()), 0});
    });
    if (!result) return result;
    Grid::SpreadSheet& grid = m_sheets.fpSpread1;
    // The grid is touched only after a successful write, so a failure leaves it as it was. The row
    // count has to grow before the cells are set: with 4 horses the new one goes to row 5.
    const int row = grid.MaxRows() + 1;
    grid.SetMaxRows(row);
    grid.SetText(ColName, row, name);
    // Without this tag, later edits or a removal of the row could not find the new horse.
    grid.SetTag(ColName, row, horseId);
    grid.SetText(ColRegistration, row, registration);
    // The column shows the opposite of Deactivated: the 0 just stored appears as a ticked box.
    grid.SetValue(ColActive, row, true);
    return result;
}

ActionResult frmContestantLogic::cmdRemoveHorse_Click()
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread1;
    const qint64 member = ShownMember();
    if (member <= 0) return ActionResult::Declined();
    const int row = PickedRow(grid);
    if (row == 0) {
        Ask::MsgBox(QStringLiteral("Select the horse to remove in the list of horses."), Ask::Buttons::OK, QStringLiteral("Remove Horse"));
        return ActionResult::Declined();
    }
    const int horseId = static_cast<int>(grid.TagValue(ColName, row));
    const QString horse = QStringLiteral("Remove the horse \"%1\"?\n").arg(grid.Text(ColName, row).trimmed());
    // This first look at the entries only words the question; what really happens is decided in
    // the transaction below.
    const QString question = EntriesNameHorse(member, horseId)
                                 ? horse + QStringLiteral("Entries name this horse, so it will be made inactive instead of removed.\n"
                                                          "Are you sure?")
                                 : horse + QStringLiteral("Are you sure?");
    if (Ask::MsgBox(question, Ask::Buttons::YesNo, QStringLiteral("Remove Horse")) != Ask::Answer::Yes) return ActionResult::Declined();
    // Set inside the transaction and read after it, so that the grid follows the branch that was
    // taken and not the one the question announced.
    bool deactivated = false;
    // LastHorseId only ever rises here: with 7 stored, removing horse 5 keeps 7 and removing horse
    // 9 stores 9, and a null counts as 0. The && runs the delete only when that update has
    // succeeded.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // Asked again inside the transaction: an entry written since the question keeps its horse.
        if ((deactivated = EntriesNameHorse(member, horseId)))
            return ModelSql::Write(QStringLiteral("update Horses set Deactivated = 1 where MemberId = ? and HorseId = ?"), {member, horseId});
        // The member row remembers the id, so it is not handed out again once its row is gone.
        return ModelSql::Write(QStringLiteral("update Members set LastHorseId = CASE WHEN COALESCE(LastHorseId, 0) < ? THEN ? "
                                              "ELSE LastHorseId END where MemberId = ?"),
                               {horseId, horseId, member})
               && ModelSql::Write(QStringLiteral("delete from Horses where MemberId = ? and HorseId = ?"), {member, horseId});
    });
    if (!result) return result;
    // A deactivated horse keeps its row with the box cleared; only a deleted one leaves the grid.
    if (deactivated) grid.SetValue(ColActive, row, false);
    else grid.DeleteRows(row);
    return result;
}

ActionResult frmContestantLogic::fpSpread1_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread1;
    const qint64 member = ShownMember();
    if (mode != 0 || !changeMade || row < 1 || row > grid.MaxRows() || member <= 0) return ActionResult::Declined();
    const int horseId = static_cast<int>(grid.TagValue(ColName, row));
    // Doubles as the filter for editable columns: any other column gives a null pointer and the
    // edit is declined.
    const char* column = col == ColName ? "HorseName" : col == ColRegistration ? "Registration" : col == ColActive ? "Deactivated" : nullptr;
    if (!column) return ActionResult::Declined();
    // The tick means active but the column stores inactive, so ticked writes 0 and cleared writes
    // 1. The text columns are stored trimmed.
    const QVariant value = col == ColActive ? QVariant(grid.IsChecked(ColActive, row) ? 0 : 1) : QVariant(grid.Text(col, row).trimmed());
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // The column is one of this function's fixed names; the values are bound.
        return ModelSql::Write(QStringLiteral("update Horses set %1 = ? where MemberId = ? and HorseId = ?").arg(QLatin1String(column)),
                               {value, member, horseId});
    });
    if (result) return result;
    // The cell already shows the user's new value, so after a failed write the stored one is
    // fetched and put back, with the same inversion for the Active box.
    const QVariant stored = StoredHorseValue(member, horseId, column);
    if (col == ColActive) grid.SetValue(ColActive, row, !Values::ToBool(stored));
    else grid.SetText(col, row, Values::Text(stored));
    return result;
}
