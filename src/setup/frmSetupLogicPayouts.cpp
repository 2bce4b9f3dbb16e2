// The points and payout of each place, one table per division of the loaded event.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

namespace {

const QString kWhere = QStringLiteral(" where RaceId = ? and EventId = ? and Division = ? and Rank = ?");
const QString kUnread = QStringLiteral("The event's points and payouts could not be read from the show database.");

} // namespace

int frmSetupLogic::DivisionShown() const { return Values::ToInt(fields.txtNoOfDivisions); }

ActionResult frmSetupLogic::FillPayouts()
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread3;
    grid.SetMaxRows(0);
    m_payoutsRead = false;
    // The place follows from the row: places are added after the last and only the last is removed.
    grid.SetCellType(Grid::Block::Col(ColPlace), Grid::CellType::Integer());
    grid.SetLock(Grid::Block::Col(ColPlace), true);
    grid.SetCellType(Grid::Block::Col(ColPoints), Grid::CellType::Number(2));
    grid.SetCellType(Grid::Block::Col(ColEarnings), Grid::CellType::Currency());
    bool failed = false;
    Recordset rs = ModelSql::Query(QStringLiteral("select Rank, Points, Payouts from EventPnP where RaceId = ? and EventId = ? "
                                                  "and Division = ? order by rowid"),
                                   {m_oEvent->ShowId, m_oEvent->EventId, DivisionShown()}, failed);
    // An empty table would read as places that pay nothing.
    if (failed) return ActionResult::Failed(kUnread);
    m_payoutsRead = true;
    grid.SetMaxRows(rs.RecordCount());
    int row = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        ++row;
        grid.SetNumber(ColPlace, row, Values::ToInt(r.Value(0)));
        grid.SetNumber(ColPoints, row, Values::Val(r.Value(1)));
        grid.SetNumber(ColEarnings, row, Values::Val(r.Value(2)));
    });
    return ActionResult::Done();
}

ActionResult frmSetupLogic::UpDown1_DownClick()
{
    const int division = DivisionShown() + 1;
    if (division > Values::ToInt(fields.lblMaxDiv)) return ActionResult::Declined();
    fields.txtNoOfDivisions = QString::number(division);
    return FillPayouts();
}

ActionResult frmSetupLogic::UpDown1_UpClick()
{
    const int division = DivisionShown() - 1;
    if (division < 1) return ActionResult::Declined();
    fields.txtNoOfDivisions = QString::number(division);
    return FillPayouts();
}

ActionResult frmSetupLogic::cmdAddRow_Click()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    // Without the table as read the next place could be one the division has.
    if (!m_payoutsRead) {
        const ActionResult unread = ActionResult::Failed(kUnread);
        ScreenErrors::Report(unread);
        return unread;
    }
    Grid::SpreadSheet& grid = m_sheets.fpSpread3;
    const int place = grid.MaxRows() + 1;
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("insert into EventPnP (RaceId, EventId, Division, Rank, Points, Payouts) "
                                              "values (?, ?, ?, ?, 0, 0)"),
                               {RaceId(), Event().EventId, DivisionShown(), place});
    });
    if (!ScreenErrors::Report(result)) return result;
    grid.SetMaxRows(place);
    grid.SetNumber(ColPlace, place, place);
    grid.SetNumber(ColPoints, place, 0);
    grid.SetNumber(ColEarnings, place, 0);
    return result;
}

ActionResult frmSetupLogic::cmdDelRow_Click()
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread3;
    const int last = grid.MaxRows();
    if (last < 1) return ActionResult::Declined();
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    // Always the last place, whichever row is selected: the places stay without gaps.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("delete from EventPnP") + kWhere, {RaceId(), Event().EventId, DivisionShown(), last});
    });
    if (ScreenErrors::Report(result)) grid.DeleteRows(last);
    return result;
}

ActionResult frmSetupLogic::fpSpread3_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread3;
    if (mode != 0 || !changeMade || row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    if (col != ColPoints && col != ColEarnings) return ActionResult::Declined();
    const int place = Values::ToInt(grid.Value(ColPlace, row));
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    const QString column = col == ColPoints ? QStringLiteral("Points") : QStringLiteral("Payouts");
    const QVariantList key{RaceId(), Event().EventId, DivisionShown(), place};
    bool isNumber = false;
    double value = 0;
    if (col == ColEarnings) {
        const QString typed = grid.Value(col, row).trimmed();
        const std::optional<double> amount = typed.isEmpty() ? std::nullopt : TypedAmount(typed);
        isNumber = amount.has_value();
        value = amount.value_or(0);
    } else {
        value = Grid::ParseNumber(grid.Value(col, row), &isNumber);
    }
    if (!isNumber) {
        // Not a number: nothing is written and the stored value shows again.
        grid.SetNumber(col, row, Values::Val(ModelSql::Query(QStringLiteral("select ") + column + QStringLiteral(" from EventPnP") + kWhere, key)
                                                 .Value(0)));
        return ActionResult::Declined();
    }
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update EventPnP set ") + column + QStringLiteral(" = ?") + kWhere,
                               QVariantList{value} + key);
    });
    if (ScreenErrors::Report(result)) grid.SetNumber(col, row, value);
    return result;
}
