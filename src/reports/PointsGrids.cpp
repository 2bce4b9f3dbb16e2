/*
 * Fills two sheets with the results of a show, each made of large highlighted total rows with
 * smaller detail rows below. A fill method resets its sheet, does all its reads and writes rows
 * only if none failed. It then walks the sorted totals and picks the details of each by id through
 * the index that RowsByKey makes, so no query runs per team or member. PrintOf gives the print
 * settings both sheets share.
 */
#include "reports/PointsGrids.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "platform/Values.h"
#include "platform/grid/SpreadHeadings.h"
#include "platform/grid/SpreadSheet.h"

#include <QHash>

namespace PointsGrids {

namespace {

const QString ReadFailed = QStringLiteral("The points could not be read from the show database: ");
constexpr Grid::Bgr PaleYellow = Grid::RGB(255, 255, 192);

// Keeps the first error and leaves it alone afterwards. The fill methods can so do their reads in
// a row and test once, and the message names the read that failed first.
Recordset Read(const QString& sql, const QVariantList& params, QString* error)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok && error->isEmpty()) *error = ReadFailed + out.error;
    return rs;
}

// The captions and the widths the print keeps (the view widens a column to its texts).
void Captions(Grid::SpreadSheet& s, const QStringList& captions, std::initializer_list<double> widths)
{
    Grid::SetHeadings(s, captions);
    int c = 1;
    // Widths go to the columns from 1 upwards, in the order of the captions, so the two lists need
    // the same length.
    for (double w : widths) s.SetColWidth(c++, w);
}

// Rows count from 1, so the new row's number is also the new row count. Rows are only ever
// appended, which is why the fill methods must start from an emptied sheet.
int AddRow(Grid::SpreadSheet& s)
{
    const int row = s.MaxRows() + 1;
    s.SetMaxRows(row);
    return row;
}

// A heading row: pale yellow with a thin line under columns 1 to cols.
void Highlight(Grid::SpreadSheet& s, int row, int cols)
{
    // A block is given as first column, first row, last column, last row.
    const Grid::Block b{1, row, cols, row};
    s.SetBackColor(b, PaleYellow);
    s.SetCellBorder(b, Grid::Edge::Bottom);
}

// Row indexes of one recordset grouped by a key column, in the recordset's order.
QHash<qint64, std::vector<int>> RowsByKey(Recordset& rs, int field)
{
    // The positions count from 0 and are later passed to Move on the same recordset. Keys 5, 5, 9
    // give 5 the positions 0 and 1, and 9 the position 2. The walk leaves the recordset at its
    // end, so a Move must come before the next read of a field.
    QHash<qint64, std::vector<int>> rows;
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) rows[rs.LongValue(field)].push_back(i);
    return rows;
}

} // namespace

void SetUpTeams(Grid::SpreadSheet& s) { Captions(s, {QStringLiteral("Event"), QStringLiteral("Name"), QStringLiteral("Points")}, {18, 26, 10}); }

void SetUpIndividuals(Grid::SpreadSheet& s)
{
    Captions(s, {QStringLiteral("Event"), QStringLiteral("Name"), QStringLiteral("Time/Score"), QStringLiteral("Draw #"),
                 QStringLiteral("Team #"), QStringLiteral("Status")},
             {16, 22, 11, 8, 8, 8});
}

ActionResult FillTeams(qint64 raceId, Grid::SpreadSheet& s)
{
    SetUpTeams(s);
    QString error;
    // Teams with equal sums keep the order of their ids.
    Recordset teams = Read(QStringLiteral("select c.TeamId, sum(c.Points) from EventDrawContestants c, Teams t, ShowEvents e"
                                          " where c.RaceId = ? and t.TeamId = c.TeamId and e.EventId = c.EventId"
                                          " and e.RaceId = c.RaceId group by c.TeamId order by 2 desc, c.TeamId"),
                           {raceId}, &error);
    Recordset names = Read(QStringLiteral("select TeamId, TeamName from Teams order by rowid"), {}, &error);
    // Sorted by event within a team, because the loop below starts a new event heading whenever
    // the name changes; unsorted rows would repeat headings.
    Recordset members = Read(QStringLiteral("select c.TeamId, m.LastName, m.FirstName, c.Points, e.EventName"
                                            " from EventDrawContestants c, Members m, ShowEvents e"
                                            " where c.RaceId = ? and m.MemberId = c.MemberId and e.EventId = c.EventId"
                                            " and e.RaceId = c.RaceId order by c.TeamId, e.EventName, m.LastName, m.FirstName"),
                             {raceId}, &error);
    // One test covers the three reads above. Nothing has been added to the sheet yet, so a failure
    // leaves just the headings.
    if (!error.isEmpty()) return ActionResult::Failed(error);
    QHash<qint64, QString> teamName; // the last row of an id, as the name lookup reads it
    for (; !names.Eof(); names.MoveNext()) teamName.insert(names.LongValue(0), names.Text(1));
    const QHash<qint64, std::vector<int>> rowsOf = RowsByKey(members, 0);

    bool first = true;
    for (; !teams.Eof(); teams.MoveNext()) {
        // An empty row parts two teams, with none before the first. A first team with two members
        // in one event takes rows 1 to 4 (team, event, two names), row 5 stays empty and the next
        // team starts at row 6.
        if (!first) AddRow(s);
        first = false;
        const qint64 team = teams.LongValue(0);
        int row = AddRow(s);
        // Id 0 reads "None" whatever its name in Teams. The totals query joins Teams, so this line
        // appears only if Teams has a row with id 0.
        s.SetText(1, row, team == 0 ? QStringLiteral("None") : teamName.value(team));
        // The team name covers columns 1 and 2, which leaves column 3 for the points.
        s.AddCellSpan(1, row, 2, 1);
        s.SetText(3, row, Values::NumberText(teams.Number(1)));
        s.SetFontSize(Grid::Block{1, row, 3, row}, 14);
        Highlight(s, row, TeamCols);
        QString lastEvent;
        bool firstRow = true;
        // For a team without member rows value() gives an empty list, so only its heading row is
        // written.
        for (int i : rowsOf.value(team)) {
            members.Move(i);
            const QString event = members.Text(4);
            // firstRow is needed for an event with an empty name: it would equal the initial
            // lastEvent and get no heading.
            if (firstRow || event != lastEvent) {
                row = AddRow(s);
                s.SetText(1, row, event);
                s.AddCellSpan(1, row, 3, 1);
                s.SetFontSize(Grid::Block{1, row, 3, row}, 12);
                lastEvent = event;
                firstRow = false;
            }
            row = AddRow(s);
            s.SetText(2, row, members.Text(1) + QStringLiteral(", ") + members.Text(2));
            s.SetText(3, row, Values::NumberText(members.Number(3)));
        }
    }
    return ActionResult::Done();
}

ActionResult FillIndividuals(qint64 raceId, bool byName, Grid::SpreadSheet& s)
{
    SetUpIndividuals(s);
    QString error;
    // Without byName more valid runs come first, then the smaller total time: 3 runs in 45 stand
    // before 2 runs in 20, and after 3 runs in 40. MemberId closes both orders, so equal members
    // keep a fixed order.
    const QString order = byName ? QStringLiteral("m.LastName, m.FirstName, c.MemberId")
                                 : QStringLiteral("count(*) desc, sum(d.FinalTime), c.MemberId");
    // Only runs with status OK are summed and counted. A member without any has no row here, and
    // so does not appear in the sheet at all.
    Recordset totals = Read(QStringLiteral("select c.MemberId, m.LastName, m.FirstName, sum(d.FinalTime), count(*)"
                                           " from EventDrawContestants c, EventDraw d, ShowEvents e, Members m"
                                           " where c.RaceId = ? and d.RaceId = c.RaceId and d.EventId = c.EventId"
                                           " and d.EventDrawId = c.EventDrawId and d.TimeStatus = 'OK'"
                                           " and e.RaceId = c.RaceId and e.EventId = c.EventId and e.EventAverage = 0"
                                           " and m.MemberId = c.MemberId group by c.MemberId, m.LastName, m.FirstName order by ")
                                + order,
                            {raceId}, &error);
    // Has no condition on the status, unlike the totals. A member with OK runs of 10.5 and 11 and
    // one of another status shows 21.5 and 2 in the heading row, but three rows below it.
    Recordset runs = Read(QStringLiteral("select c.MemberId, e.EventName, d.FinalTime, d.DrawNumber, d.EntryNumber, d.TimeStatus"
                                         " from EventDrawContestants c, EventDraw d, ShowEvents e"
                                         " where c.RaceId = ? and d.RaceId = c.RaceId and d.EventId = c.EventId"
                                         " and d.EventDrawId = c.EventDrawId and e.RaceId = c.RaceId and e.EventId = c.EventId"
                                         " and e.EventAverage = 0 order by c.MemberId, e.EventName"),
                          {raceId}, &error);
    if (!error.isEmpty()) return ActionResult::Failed(error);
    const QHash<qint64, std::vector<int>> runsOf = RowsByKey(runs, 0);

    for (; !totals.Eof(); totals.MoveNext()) {
        int row = AddRow(s);
        s.SetText(1, row, totals.Text(1) + QStringLiteral(", ") + totals.Text(2));
        s.AddCellSpan(1, row, 2, 1);
        s.SetText(3, row, Values::NumberText(totals.Number(3)));
        // In the heading row this column holds the number of valid runs; in the rows below it
        // holds the draw number its caption speaks of.
        s.SetText(4, row, Values::NumberText(totals.Number(4)));
        // Column 2 is left out because the name in column 1 spans it.
        for (int c : {1, 3, 4}) s.SetFontSize(Grid::Block::Cell(c, row), 14);
        Highlight(s, row, IndivCols);
        for (int i : runsOf.value(totals.LongValue(0))) {
            runs.Move(i);
            row = AddRow(s);
            s.SetText(2, row, runs.Text(1));
            s.SetText(3, row, Values::NumberText(runs.Number(2)));
            s.SetText(4, row, Values::NumberText(runs.Number(3)));
            // The "Team #" column is filled from EntryNumber, not from a team id.
            s.SetText(5, row, runs.Text(4));
            s.SetText(6, row, runs.Text(5));
        }
    }
    return ActionResult::Done();
}

// The two grids differ in print only by the title, which serves as the job name and as the centred
// part of the header.
Grid::PrintSettings PrintOf(const QString& title)
{
    Grid::PrintSettings p;
    p.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    p.jobName = title;
    p.header = QStringLiteral("/c") + title + QStringLiteral("/rPage #/p/n");
    p.border = false;
    p.colHeaders = true;
    p.color = true;
    p.gridLines = false;
    p.rowHeaders = false;
    p.shadows = false;
    p.marginTop = 1440;
    p.marginBottom = 1440;
    p.marginLeft = 720;
    p.marginRight = 720;
    p.range = Grid::PrintRange::All;
    p.useDataMax = true;
    return p;
}

} // namespace PointsGrids
