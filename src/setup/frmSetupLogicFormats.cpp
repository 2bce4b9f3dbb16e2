// The setup page's standard and scoring formats, stock requirement and positions of the loaded event.
#include "setup/frmSetupLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadTypes.h"

namespace {

// Handles the choice of standard format, scoring format and stock for the loaded event, and the
// editing of its positions. Writes run inside WriteTransaction::Perform, and whatever changes in
// the event in memory follows a successful write, so the next comparison with Event() is made
// against what is stored. A standard format can replace the positions as a whole, while the grid's
// handlers add, remove or change one at a time. Renaming a position takes two calls to
// fpPositions_EditMode: the start of the edit keeps the old name, and the end uses it to find the
// stored row.
enum PositionCol { ColPosition = 1, ColPositionFee = 2 };

// What a standard format sets; an empty text or -1 leaves that setting alone.
struct Preset {
    // Compared with the chosen type in upper case, so a name added here must be in upper case to
    // be found.
    const char* name;
    int contestants;
    const char* format;
    const char* stock;
    // True replaces all positions of the event by Header and Heeler, each with a fee of 0.
    bool headerHeeler;
};
// Choosing PENNING, for example, stores 3 contestants, the format Pen and the stock None; BARRELS
// has an empty stock, so the event keeps the stock requirement it had.
constexpr Preset kPresets[] = {
    {"ROPING", 2, "Roping", "None", true},
    {"PENNING", 3, "Pen", "None", false},
    {"CUTTING", 2, "Score", "None", false},
    {"BARRELS", 1, "Time", "", false},
};

} // namespace

// Stores the type together with its preset in one transaction, then repeats the same changes in
// the event and on the screen. A type without a preset is still stored as EventType, and nothing
// else changes.
ActionResult frmSetupLogic::cbxStdFormat_LostFocus()
{
    if (!EventLoaded() || fields.cbxStdFormat.index < 0) return ActionResult::Declined();
    const QString type = fields.cbxStdFormat.Text();
    // Only a new choice applies its preset: passing through keeps positions and their fees.
    if (type.compare(Event().EventType, Qt::CaseInsensitive) == 0) return ActionResult::Declined();
    const Preset* preset = nullptr;
    for (const Preset& p : kPresets)
        if (type.toUpper() == QLatin1String(p.name)) preset = &p;

    clsEvent& e = Event();
    // The first write that fails ends the lambda with false, so the later ones are not tried.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        if (preset) {
            if (!WriteEventColumn("EventNoOfContestants", preset->contestants)) return false;
            if (!WriteEventColumn("EventFormat", QLatin1String(preset->format))) return false;
            if (*preset->stock && !WriteEventColumn("EventStockReq", QLatin1String(preset->stock))) return false;
            if (preset->headerHeeler) {
                const QString insert = QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (?, ?, ?, 0)");
                // The old positions go first; without the delete, Header and Heeler would be added
                // beside them.
                if (!ModelSql::Write(QStringLiteral("delete from EventRoles where RaceId = ? and EventId = ?"), {e.ShowId, e.EventId})
                    || !ModelSql::Write(insert, {e.ShowId, e.EventId, QStringLiteral("Header")})
                    || !ModelSql::Write(insert, {e.ShowId, e.EventId, QStringLiteral("Heeler")}))
                    return false;
            }
        }
        return WriteEventColumn("EventType", type);
    });
    // After a failure the event keeps its old type, so leaving the box again counts as a new
    // choice and repeats the write.
    if (!ScreenErrors::Report(result)) return result;

    e.EventType = type;
    if (!preset) return result;
    e.EventNoOfContestants = preset->contestants;
    fields.mskNoofContestants = QString::number(preset->contestants);
    e.EventFormat = QLatin1String(preset->format);
    SelectFormat(e.EventFormat);
    fields.divisionSelectVisible = false;
    if (*preset->stock) {
        e.EventStockReq = QLatin1String(preset->stock);
        fields.cbxStock.index = fields.cbxStock.FindText(e.EventStockReq, Qt::CaseSensitive);
    }
    if (preset->headerHeeler) {
        Grid::SpreadSheet& grid = m_sheets.fpPositions;
        // Going through 0 rows drops the old rows with their texts and fees before the two new
        // ones are made.
        grid.SetMaxRows(0);
        grid.SetMaxRows(2);
        grid.SetCellType(Grid::Block::Col(ColPositionFee), Grid::CellType::Currency());
        // Reset before the AddPosition calls below, so that the event's own list starts afresh
        // like the grid.
        e.PositionCount = -1;
        int row = 0;
        for (const QString& name : {QStringLiteral("Header"), QStringLiteral("Heeler")}) {
            ++row;
            grid.SetText(ColPosition, row, name);
            grid.SetTag(ColPosition, row, e.EventId);
            grid.SetNumber(ColPositionFee, row, 0);
            e.AddPosition(name);
        }
    }
    return result;
}

// Affects the visibility of the division button and stores nothing; the format is written by
// cbxFormat_LostFocus.
void frmSetupLogic::cbxFormat_Click()
{
    if (!EventLoaded()) return;
    fields.cmdSetDivisionVisible = fields.cbxFormat.Text().toUpper() == QLatin1String("DIVISIONAL");
}

// The choice Divisional is not stored under that word: it becomes the number of the event's stored
// divisions followed by D, so three rows in EventDivisions give 3D.
ActionResult frmSetupLogic::cbxFormat_LostFocus()
{
    if (!EventLoaded() || fields.cbxFormat.index < 0) return ActionResult::Declined();
    clsEvent& e = Event();
    QString format = fields.cbxFormat.Text();
    // Stays -1 for any other format, which leaves lblMaxDiv alone further down; 0 is a real count
    // and is shown.
    int divisions = -1;
    if (format == QLatin1String("Divisional")) {
        divisions = Values::ToInt(ModelSql::Query(QStringLiteral("select count(*) from EventDivisions where RaceId = ? and EventId = ?"),
                                                  {e.ShowId, e.EventId})
                                      .Value(0));
        format = QString::number(divisions) + QLatin1Char('D');
    }
    // Compared after the conversion, so choosing Divisional for an event already at 3D with three
    // divisions writes nothing.
    if (format.compare(e.EventFormat, Qt::CaseInsensitive) == 0) return ActionResult::Declined();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] { return WriteEventColumn("EventFormat", format); });
    if (!ScreenErrors::Report(result)) return result;
    e.EventFormat = format;
    fields.divisionSelectVisible = EventFormat::IsDivisionsAnyCase(format);
    if (divisions >= 0) fields.lblMaxDiv = QString::number(divisions);
    return result;
}

ActionResult frmSetupLogic::cbxStock_LostFocus()
{
    const QString stock = fields.cbxStock.Text().trimmed();
    // EventLoaded() stands first so that Event() is not reached without an event; WriteGeneral
    // then gets false for changed and declines.
    const ActionResult result =
        WriteGeneral("EventStockReq", stock, EventLoaded() && fields.cbxStock.index >= 0 && stock != Event().EventStockReq);
    if (result) Event().EventStockReq = stock;
    return result;
}

// Brings the label and the event in memory in line with n divisions and writes nothing itself. The
// text has the form cbxFormat_LostFocus builds, 4 giving 4D, so that handler then finds no change
// for the same count.
void frmSetupLogic::DivisionsStored(int n)
{
    if (!EventLoaded()) return;
    fields.lblMaxDiv = QString::number(n);
    Event().EventFormat = QString::number(n) + QLatin1Char('D');
}

// --- positions: known within the event by their name ---

ActionResult frmSetupLogic::cmdAddDesc_Click()
{
    if (!EventLoaded()) return ActionResult::Declined();
    clsEvent& e = Event();
    // The row is stored with the name New and a fee of 0, and the grid gets the same values once
    // that has succeeded; the user then renames it through fpPositions_EditMode.
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (?, ?, ?, 0)"),
                               {e.ShowId, e.EventId, QStringLiteral("New")});
    });
    if (!ScreenErrors::Report(result)) return result;
    Grid::SpreadSheet& grid = m_sheets.fpPositions;
    // Grid rows count from 1, so with two positions the new one is row 3.
    const int row = grid.MaxRows() + 1;
    grid.SetMaxRows(row);
    grid.SetCellType(Grid::Block::Col(ColPositionFee), Grid::CellType::Currency());
    grid.SetText(ColPosition, row, QStringLiteral("New"));
    grid.SetTag(ColPosition, row, e.EventId);
    grid.SetNumber(ColPositionFee, row, 0);
    e.AddPosition(QStringLiteral("New"));
    return result;
}

ActionResult frmSetupLogic::cmdRemoveDesc_Click()
{
    Grid::SpreadSheet& grid = m_sheets.fpPositions;
    const int row = grid.SelectedRow();
    // A selection outside the rows is declined before the grid's text is read as the key of the
    // delete.
    if (!EventLoaded() || grid.MaxRows() < 1 || row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    const clsEvent& e = Event();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("delete from EventRoles where RaceId = ? and EventId = ? and Description = ?"),
                               {e.ShowId, e.EventId, grid.Text(ColPosition, row)});
    });
    // The row leaves the grid only after the delete succeeded, so a failure keeps the position on
    // the screen.
    if (ScreenErrors::Report(result)) grid.DeleteRows(row);
    return result;
}

// A mode other than 0 is the start of an edit and 0 its end. The start writes nothing; the end
// stores a new name or fee if the user changed something.
ActionResult frmSetupLogic::fpPositions_EditMode(int col, int row, int mode, bool changeMade)
{
    Grid::SpreadSheet& grid = m_sheets.fpPositions;
    if (row < 1 || row > grid.MaxRows()) return ActionResult::Declined();
    if (mode != 0) {
        // By the end of the edit the cell holds the new name, while the stored row can still be
        // found only by the old one.
        if (col == ColPosition) m_positionEditFrom = grid.Text(ColPosition, row);
        return ActionResult::Declined();
    }
    const QString from = m_positionEditFrom;
    // Cleared before any of the exits below, so an edit without a change leaves no old name behind
    // for the next one.
    m_positionEditFrom.clear();
    if (!changeMade || !EventLoaded()) return ActionResult::Declined();
    const clsEvent& e = Event();
    const QString name = grid.Text(ColPosition, row);
    ActionResult result = ActionResult::Declined();
    if (col == ColPosition) {
        result = WriteTransaction::Perform(Module1::Db(), [&] {
            return ModelSql::Write(QStringLiteral("update EventRoles set Description = ? where RaceId = ? and EventId = ? and Description = ?"),
                                   {name, e.ShowId, e.EventId, from});
        });
    } else if (col == ColPositionFee) {
        const QString text = grid.Value(ColPositionFee, row).trimmed();
        // An empty cell counts as no amount rather than 0, so clearing it brings back the stored
        // fee.
        const std::optional<double> fee = text.isEmpty() ? std::nullopt : TypedAmount(text);
        if (!fee) {
            // Not an amount: the stored fee again.
            Recordset rs = ModelSql::Query(QStringLiteral("select Amount from EventRoles where RaceId = ? and EventId = ? and Description = ? "
                                                          "order by rowid"),
                                           {e.ShowId, e.EventId, name});
            grid.SetNumber(ColPositionFee, row, rs.Bof() || rs.Eof() ? 0.0 : Values::Val(rs.Value(0)));
            return ActionResult::Declined();
        }
        result = WriteTransaction::Perform(Module1::Db(), [&] {
            return ModelSql::Write(QStringLiteral("update EventRoles set Amount = ? where RaceId = ? and EventId = ? and Description = ?"),
                                   {*fee, e.ShowId, e.EventId, name});
        });
        // Puts the parsed number into the cell, so it shows the amount that was stored.
        if (result) grid.SetNumber(ColPositionFee, row, *fee);
    }
    ScreenErrors::Report(result);
    return result;
}
