// The teams grid of the "General" tab and the event tree of the "Import" tab.
#include "config/frmConfigLogic.h"

#include "core/Module1.h"
#include "core/ScreenErrors.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"

#include <map>

namespace {
// Also serves as the test for editable columns: fpSpread1_EditMode declines a column that gives
// nullptr. The result goes into SQL text, so it must stay a fixed name.
const char* TeamColumn(int col)
{
    switch (col) {
    case frmConfigLogic::ColTeamName: return "TeamName";
    case frmConfigLogic::ColContact: return "ContactName";
    case frmConfigLogic::ColPhone: return "Phone";
    default: return nullptr;
    }
}
} // namespace

void frmConfigLogic::LoadTeams()
{
    Recordset rs = Module1::ExecSql(QStringLiteral("select TeamId, TeamName, ContactName, Phone from Teams order by TeamName, TeamId"));
    // The grid is taken down to no rows first, so that texts and tags of an earlier load do not
    // linger in the new rows.
    m_teams.SetMaxRows(0);
    m_teams.SetMaxRows(rs.Bof() ? 0 : rs.RecordCount());
    for (int row = 1; !rs.Bof() && !rs.Eof(); rs.MoveNext(), ++row) {
        m_teams.SetText(ColTeamName, row, rs.Text(1));
        // The TeamId exists in the grid only as the tag of the name cell. Editing and deleting
        // find their database row through it, so a row without it cannot be changed or removed.
        m_teams.SetTag(ColTeamName, row, Values::ToLong(rs.Value(0)));
        m_teams.SetText(ColContact, row, rs.Text(2));
        m_teams.SetText(ColPhone, row, rs.Text(3));
    }
}

ActionResult frmConfigLogic::fpSpread1_EditMode(int col, int row, int mode, bool changeMade)
{
    const char* column = TeamColumn(col);
    // Only a call with mode 0 and a real change in a known column goes on to the database. Grid
    // rows count from 1, so row 0 and below are turned away as well.
    if (mode != 0 || !changeMade || !column || row < 1 || row > m_teams.MaxRows()) return ActionResult::Declined();
    // The tag is read from the name column whichever cell was edited. TeamIds start at 1, so 0 or
    // less means the row has no team behind it.
    const qint64 id = m_teams.TagValue(ColTeamName, row);
    if (id <= 0) return ActionResult::Declined();
    const QString sql = QStringLiteral("update Teams set ") + QLatin1String(column) + QStringLiteral(" = ? where TeamId = ?");
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] { return Module1::ExecOk(sql, {m_teams.Text(col, row), id}); });
    if (!ScreenErrors::Report(done)) {
        // The stored text again.
        const QString stored = QStringLiteral("select ") + QLatin1String(column) + QStringLiteral(" from Teams where TeamId = ?");
        m_teams.SetText(col, row, Values::Text(Module1::ExecSql(stored, {id}).Value(0)));
    }
    return done;
}

ActionResult frmConfigLogic::cmdAddRow_Click()
{
    qint64 id = 0;
    const ActionResult done = WriteTransaction::Perform(Module1::Db(), [&] {
        // With 7 as the highest TeamId the new team gets 8; in an empty table coalesce gives 0, so
        // the first team gets 1. That keeps ids above 0, as the edit and delete handlers require.
        id = Values::ToLong(Module1::ExecSql(QStringLiteral("select coalesce(max(TeamId), 0) from Teams")).Value(0)) + 1;
        return Module1::ExecOk(QStringLiteral("insert into Teams (TeamId, TeamName, ContactName, Phone) values (?, ?, ?, ?)"),
                               {id, QStringLiteral("Unassigned"), QString(QLatin1String("")), QString(QLatin1String(""))});
    });
    if (!ScreenErrors::Report(done)) return done;
    // The new team goes to the bottom of the grid, out of name order, and takes its sorted place
    // at the next LoadTeams. The tag must be set with it, or later edits of the row would be
    // declined.
    const int row = m_teams.MaxRows() + 1;
    m_teams.SetMaxRows(row);
    m_teams.SetText(ColTeamName, row, QStringLiteral("Unassigned"));
    m_teams.SetTag(ColTeamName, row, id);
    m_teams.SetActiveCell(ColTeamName, row);
    return done;
}

ActionResult frmConfigLogic::cmdDelRow_Click()
{
    const int row = m_teams.SelectedRow();
    // A row number alone is not enough: the grid must also report that a row was picked, so that a
    // team is not deleted merely because the grid has a current row.
    if (!m_teams.Picked() || row < 1 || row > m_teams.MaxRows()) {
        Ask::MsgBox(QStringLiteral("Select the team to delete first."), Ask::Buttons::OK, QStringLiteral("Info"));
        return ActionResult::Declined();
    }
    const qint64 id = m_teams.TagValue(ColTeamName, row);
    if (id <= 0) return ActionResult::Declined();
    const ActionResult done = WriteTransaction::Perform(
        Module1::Db(), [&] { return Module1::ExecOk(QStringLiteral("delete from Teams where TeamId = ?"), {id}); });
    if (!ScreenErrors::Report(done)) return done;
    // The grid row goes only after the database row is deleted, so a refused delete leaves the
    // team in view.
    m_teams.DeleteRows(row);
    return done;
}

// Rebuilds the tree in three levels: shows, their events and the further gos of each event. A
// parent is added before its children, so a view that inserts the nodes in order finds each
// parentKey already there.
void frmConfigLogic::LoadEventTrees()
{
    fields.TreeView1.clear();
    fields.treeSelected.clear();
    struct Event {
        qint64 id;
        QString name;
    };
    // One read of every event: a show's first gos, and each event's gos, in event order.
    std::map<qint64, std::vector<Event>> firstGos;
    // Keyed by show and by the event that the go belongs to, so the gos of an event are found
    // without another query.
    std::map<std::pair<qint64, qint64>, std::vector<Event>> gos;
    for (Recordset rs = Module1::ExecSql(
             QStringLiteral("select RaceId, EventId, EventName, EventGoId from ShowEvents order by RaceId, EventOrder, EventId"));
         !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const qint64 show = Values::ToLong(rs.Value(0));
        const qint64 goOf = Values::ToLong(rs.Value(3));
        const Event e{Values::ToLong(rs.Value(1)), rs.Text(2)};
        // EventGoId 0 marks an event that stands on its own; another value is the EventId of the
        // event this row is a go of. Event 15 with EventGoId 12 therefore lands under event 12 of
        // the same show.
        if (goOf == 0) firstGos[show].push_back(e);
        else gos[{show, goOf}].push_back(e);
    }
    const QString sep = QStringLiteral("*-");
    const auto n = [](qint64 v) { return QString::number(v); };
    for (Recordset rs = Module1::ExecSql(QStringLiteral("select RaceId, RaceName from Shows order by rowid")); !rs.Bof() && !rs.Eof();
         rs.MoveNext()) {
        const qint64 show = Values::ToLong(rs.Value(0));
        const QString showKey = QStringLiteral("A0") + sep + n(show) + sep + QStringLiteral("0") + sep + QStringLiteral("0");
        fields.TreeView1.push_back({showKey, rs.Text(1), QString(), PictureShow, true});
        // For a show without events the lookup adds an empty list and the loop does nothing.
        // References into a std::map stay valid while other entries are added.
        const std::vector<Event>& events = firstGos[show];
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            // Keys have four parts: a letter with the position, the show, the event and the go. In
            // show 4, the first event with id 12 gets "S0*-4*-12*-0", its second go with id 15
            // gets "E1*-4*-12*-15", and the show itself is "A0*-4*-0*-0". The ids keep keys apart
            // where positions repeat between shows.
            const QString eventKey = QStringLiteral("S") + n(qint64(i)) + sep + n(show) + sep + n(e.id) + sep + QStringLiteral("0");
            fields.TreeView1.push_back({eventKey, e.name, showKey, PictureEvent, true});
            const std::vector<Event>& itsGos = gos[{show, e.id}];
            for (std::size_t j = 0; j < itsGos.size(); ++j)
                fields.TreeView1.push_back({QStringLiteral("E") + n(qint64(j)) + sep + n(show) + sep + n(e.id) + sep + n(itsGos[j].id),
                                            itsGos[j].name, eventKey, PictureEvent, false});
        }
    }
    // The first show becomes the selected node. Without shows treeSelected stays empty, as it was
    // cleared at the start, so users of the key must allow for that.
    if (!fields.TreeView1.empty()) {
        fields.TreeView1.front().expanded = true;
        fields.treeSelected = fields.TreeView1.front().key;
    }
}
