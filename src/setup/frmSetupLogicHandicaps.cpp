// The handicap table of the loaded event: its bands of team rating and the flag that applies them.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

#include <algorithm>

namespace {

const QString kBandKey = QStringLiteral(" where RaceId = ? and EventId = ? and HandicapId = ?");

QString ColumnOf(int col)
{
    switch (col) {
    case frmSetupLogic::ColBegRating: return QStringLiteral("BegRating");
    case frmSetupLogic::ColEndRating: return QStringLiteral("EndRating");
    default: return QStringLiteral("Handicap");
    }
}

struct Band {
    int id = 0;
    double beg = 0, end = 0;
    QString Name() const
    {
        return QStringLiteral("%1 to %2").arg(Values::NumberText(beg), Values::NumberText(end));
    }
};

} // namespace

void frmSetupLogic::SetHandicapRow(int row, int handicapId, double beg, double end, double handicap)
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread2;
    grid.SetNumber(ColBegRating, row, beg);
    grid.SetNumber(ColEndRating, row, end);
    grid.SetNumber(ColHandicap, row, handicap);
    grid.SetTag(ColHandicap, row, handicapId);
}

void frmSetupLogic::LoadHandicaps()
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread2;
    grid.SetMaxRows(0);
    for (int col : {ColBegRating, ColEndRating, ColHandicap}) grid.SetCellType(Grid::Block::Col(col), Grid::CellType::Number(2));
    if (m_oEvent->ShowId < 1 || m_oEvent->EventId < 1) return; // no event, no bands to read
    Recordset rs = ModelSql::Query(QStringLiteral("select HandicapId, BegRating, EndRating, Handicap from EventHandicaps "
                                                  "where RaceId = ? and EventId = ? order by BegRating, rowid"),
                                   {m_oEvent->ShowId, m_oEvent->EventId});
    grid.SetMaxRows(rs.RecordCount());
    int row = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        SetHandicapRow(++row, Values::ToInt(r.Value(0)), Values::Val(r.Value(1)), Values::Val(r.Value(2)), Values::Val(r.Value(3)));
    });
}

ActionResult frmSetupLogic::chkHandicaps_Click()
{
    const bool ticked = fields.chkHandicaps;
    if (!EventLoaded()) {
        fields.chkHandicaps = Event().EventHandicaps; // nothing was written
        NoEventSelected();
        return ActionResult::Declined();
    }
    if (ticked == Event().EventHandicaps) return ActionResult::Declined();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update ShowEvents set EventHandicaps = ? where RaceId = ? and EventId = ?"),
                               {ticked ? 1 : 0, RaceId(), Event().EventId});
    });
    if (ScreenErrors::Report(result)) Event().EventHandicaps = ticked;
    else fields.chkHandicaps = Event().EventHandicaps;
    return result;
}

ActionResult frmSetupLogic::cmdAddHandicap_Click() { return AddHandicapRow(); }

ActionResult frmSetupLogic::AddHandicapRow()
{
    if (!EventLoaded()) {
        NoEventSelected();
        return ActionResult::Declined();
    }
    const qint64 show = RaceId();
    const int event = Event().EventId;
    int id = 0;
    double beg = 0;
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // The highest end of all bands, whatever their order; read where the insert is written.
        Recordset rs = ModelSql::Query(QStringLiteral("select coalesce(max(HandicapId), 0) + 1, coalesce(max(EndRating), 0) + 1 "
                                                      "from EventHandicaps where RaceId = ? and EventId = ?"),
                                       {show, event});
        if (rs.Bof() || rs.Eof()) return false;
        id = Values::ToInt(rs.Value(0));
        beg = Values::Val(rs.Value(1));
        return ModelSql::Write(QStringLiteral("insert into EventHandicaps (RaceId, EventId, HandicapId, BegRating, EndRating, Handicap) "
                                              "values (?, ?, ?, ?, 0, 0)"),
                               {show, event, id, beg});
    });
    if (!ScreenErrors::Report(result)) return result;
    Grid::SpreadSheet& grid = m_sheets.fpSpread2;
    const int row = grid.MaxRows() + 1;
    grid.SetMaxRows(row);
    SetHandicapRow(row, id, beg, 0, 0);
    Event().AddHandicap(show, event);
    return result;
}

ActionResult frmSetupLogic::cmdRemoveHandicap_Click()
{
    if (!EventLoaded()) return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("Are you sure?"), Ask::Buttons::YesNo, QStringLiteral("Remove Handicap")) != Ask::Answer::Yes)
        return ActionResult::Declined();
    Grid::SpreadSheet& grid = m_sheets.fpSpread2;
    const int row = grid.SelectedRow();
    if (row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("delete from EventHandicaps") + kBandKey,
                               {RaceId(), Event().EventId, grid.TagValue(ColHandicap, row)});
    });
    if (!ScreenErrors::Report(result)) return result;
    grid.DeleteRows(row);
    Event().AddHandicap(RaceId(), Event().EventId);
    return result;
}

void frmSetupLogic::ShowStoredBand(int row, int handicapId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select BegRating, EndRating, Handicap from EventHandicaps") + kBandKey,
                                   {RaceId(), Event().EventId, handicapId});
    if (rs.Bof() || rs.Eof()) return;
    SetHandicapRow(row, handicapId, Values::Val(rs.Value(0)), Values::Val(rs.Value(1)), Values::Val(rs.Value(2)));
}

ActionResult frmSetupLogic::fpSpread2_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpSpread2;
    if (mode != 0 || !changeMade || row < 1 || row > grid.MaxRows() || col < ColBegRating || col > ColHandicap || !EventLoaded())
        return ActionResult::Declined();
    const int id = static_cast<int>(grid.TagValue(ColHandicap, row));
    bool isNumber = false;
    const double value = Grid::ParseNumber(grid.Value(col, row), &isNumber);
    if (!isNumber) {
        ShowStoredBand(row, id);
        return ActionResult::Declined();
    }
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update EventHandicaps set ") + ColumnOf(col) + QStringLiteral(" = ?") + kBandKey,
                               {value, RaceId(), Event().EventId, id});
    });
    if (!ScreenErrors::Report(result)) {
        ShowStoredBand(row, id);
        return result;
    }
    grid.SetNumber(col, row, value);
    Event().AddHandicap(RaceId(), Event().EventId);
    if (col != ColHandicap) WarnOfBands(id);
    return result;
}

void frmSetupLogic::WarnOfBands(int handicapId)
{
    // Stored as typed: the lookup takes the first stored band that holds a rating, so the user is
    // only told what the table now does.
    std::vector<Band> bands;
    Recordset rs = ModelSql::Query(QStringLiteral("select HandicapId, BegRating, EndRating from EventHandicaps "
                                                  "where RaceId = ? and EventId = ? order by HandicapId, rowid"),
                                   {RaceId(), Event().EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { bands.push_back({Values::ToInt(r.Value(0)), Values::Val(r.Value(1)), Values::Val(r.Value(2))}); });
    const auto edited = std::find_if(bands.begin(), bands.end(), [&](const Band& b) { return b.id == handicapId; });
    if (edited == bands.end()) return;
    QStringList warnings;
    if (edited->beg > edited->end) {
        warnings << QStringLiteral("The band %1 begins above its end: no team rating falls in it.").arg(edited->Name());
    } else {
        for (const Band& other : bands) {
            if (other.id == handicapId || other.beg > other.end) continue;
            if (edited->beg <= other.end && other.beg <= edited->end)
                warnings << QStringLiteral("The band %1 overlaps the band %2: a team rating in both gets the handicap of the band added first.")
                                .arg(edited->Name(), other.Name());
        }
    }
    if (!warnings.isEmpty())
        Ask::MsgBox(warnings.join(QLatin1Char('\n')), Ask::Buttons::OK, QStringLiteral("Handicaps"), Ask::Icon::Warning);
}
