/*
 * Turns the runs of the ticked events into a ranked team list and makes a new go from the teams
 * picked there. LoadEvents empties all lists and fills the event and location sheets; cmdSel_Click
 * loads m_Teams and marks a location row; cmdLoad_Click copies the selected teams to m_GoList;
 * OKButton_Click writes the go and starts over. The sheets hold state as well as text: cell tags
 * carry event ids and tell a team's head row from the rest. FillResults must keep m_Teams and the
 * results sheet in the same order, because teams are found again by position.
 */
#include "results/frmPenGoLogic.h"

#include "core/Module1.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/Values.h"
#include "platform/XlsxBook.h"
#include "platform/grid/SpreadHeadings.h"
#include "results/PenGoCreate.h"
#include "results/PenGoSheets.h"

#include <QDir>
#include <algorithm>

namespace {

using Grid::Block;
constexpr Grid::Bgr kShade = Grid::RGB(255, 255, 192);
constexpr Grid::Bgr kMark = Grid::RGB(255, 255, 0);
// Bounds every walk along a location row. The window creates that grid with the same number of
// columns.
constexpr int kLocationCols = 100;
// penned, contestant, stock, position, rating, stock type, team id
constexpr PenGoSheets::ContestantCols kGoListCols{1, 3, 4, 5, 6, 8, 9};
const QString kInfo = QStringLiteral("Info");

void Info(const QString& text) { Ask::MsgBox(text, Ask::Buttons::OK, kInfo, Ask::Icon::Information); }

QString Number(double v) { return QString::number(v); }

// The rows of one team: its head row and a row per further contestant, shaded when odd.
void AddTeamRows(Grid::SpreadSheet& s, int row, int count, int cols, int slotCount)
{
    // Grows the sheet just far enough for this team: row 4 with 3 contestants gives 6 rows in all.
    // It runs before the team's cells are written.
    s.SetMaxRows(row + slotCount - 1);
    // Shades every other team and not every other row, so a team of several rows reads as one
    // band.
    if (count % 2 == 1) s.SetBackColor({1, row, cols, row + slotCount - 1}, kShade);
}

} // namespace

// Headings, hidden columns and locks are set once here; later loads only reset the rows. The
// sheets are held by reference and must outlive this object.
frmPenGoLogic::frmPenGoLogic(Grid::SpreadSheet& events, Grid::SpreadSheet& results, Grid::SpreadSheet& location,
                             Grid::SpreadSheet& goList, Host host)
    : m_events(events), m_results(results), m_location(location), m_goList(goList), m_host(std::move(host))
{
    Grid::SetCaptions(m_events, {QStringLiteral("Selected"), QStringLiteral("Event"), QStringLiteral("From Events")});
    Grid::SetCaptions(m_results, {QStringLiteral("Selected"), QStringLiteral("Count"), QStringLiteral("# Pen"), QStringLiteral("Time/Score"),
                        QStringLiteral("Contestant"), QStringLiteral("Stock"), QStringLiteral("# of Entries (On)"), QStringLiteral("Position"),
                        QStringLiteral("Rating"), QStringLiteral("Team #"), QStringLiteral("Stock Type"), QStringLiteral("GoEvDrawId"),
                        QStringLiteral("GoRaceId"), QStringLiteral("GoEventId"), QStringLiteral("MemberKey")});
    // These columns carry ids and keys along with each team and are not meant for display.
    for (int c = 11; c <= 15; ++c) m_results.SetColHidden(c, true);
    Grid::SetCaptions(m_goList, {QStringLiteral("# Pen"), QStringLiteral("Time/Score"), QStringLiteral("Contestant"), QStringLiteral("Stock"),
                       QStringLiteral("Position"), QStringLiteral("Rating"), QStringLiteral("Team #"), QStringLiteral("Stock Type"),
                       QStringLiteral("GoEvDraw"), QStringLiteral("GoRaceId"), QStringLiteral("GoEventId"), QStringLiteral("MemberKey"),
                       QStringLiteral("# of Entries (On)")});
    for (int c = 8; c <= 12; ++c) m_goList.SetColHidden(c, true);
    m_location.SetMaxCols(kLocationCols);
    for (int c = 1; c <= kLocationCols; ++c) m_location.SetText(c, 0, QStringLiteral("Go %1").arg(c));
    m_events.SetCellType(Block::Col(1), Grid::CellType::CheckBox());
    // Leaves the tick boxes in column 1 as the only cells of the events sheet not locked here; the
    // other three sheets are locked whole.
    m_events.SetLock(Block::Cols(2, 3), true);
    for (Grid::SpreadSheet* s : {&m_events, &m_results, &m_location, &m_goList}) s->SetMaxRows(0);
    m_results.SetProtect(true);
    m_results.SetLock(Block::All(), true);
    m_goList.SetProtect(true);
    m_goList.SetLock(Block::All(), true);
    m_location.SetProtect(true);
    m_location.SetLock(Block::All(), true);
    m_events.SetProtect(true);
}

frmPenGoLogic::Placement frmPenGoLogic::Placed(const Frame& f)
{
    // A main window of 15000 by 10000 twips with a menu of 2000 and a header of 600 gives left
    // 2003, top 601, width 12680 and height 8360. Nothing stops a negative size, so the caller
    // applies a minimum.
    return {f.menuWidth + 3, f.headerHeight + 1, f.width - f.menuWidth - 320, f.height - 1640};
}

// Puts the screen back to its starting state for m_iRaceId1. It runs when the window opens and
// again after a go is made, so the new go can be picked up from the database. The three filter
// boxes, chkOn and the date keep their values.
void frmPenGoLogic::LoadEvents()
{
    for (Grid::SpreadSheet* s : {&m_events, &m_results, &m_location, &m_goList}) s->SetMaxRows(0);
    m_Teams.clear();
    m_GoList.clear();
    m_bGoListLoaded = false;
    m_Order = Order::Highest;
    // The marked cell vanished with the rows. Without this reset, the next fpSpread1_Click would
    // first clear that position in the freshly filled sheet.
    m_markRow = m_markCol = 0;
    fields.txtGoName.clear();
    fields.txtNumber.clear();
    fields.optPercent = false;

    // The location sheet holds kLocationCols columns; a longer chain shows whole on the events sheet only.
    const PenGoSheets::EventChains chains = PenGoSheets::ReadChains(
        QStringLiteral("select EventId, EventName, EventGoId, EventOrder from ShowEvents where RaceId = ? "
                       "and (EventGoId = 0 or EventAverage = 0) order by EventOrder, EventId"),
        QStringLiteral("select g.EventId, s.EventName from GoEvents g join ShowEvents s on s.RaceId = g.SrcRaceId "
                       "and s.EventId = g.SrcEventId where g.RaceId = ? order by g.rowid"),
        m_iRaceId1);
    // Both sheets are filled from the same chains. Later steps read an event's id from the tag of
    // column 2 here, and a location row's ids from its tags, column 1 onward up to the first 0.
    PenGoSheets::FillChains(chains, m_events, m_location);
}

void frmPenGoLogic::cmdSel_Click()
{
    if (m_host.Working) m_host.Working(QStringLiteral("Loading Entries...Please wait"));
    // The ticks are copied into a member because OKButton_Click uses the same list as the go's
    // sources. Ticks changed after this load count only after the next one.
    fpList1.clear();
    for (int r = 1; r <= m_events.MaxRows(); ++r)
        if (m_events.IsChecked(1, r)) fpList1.push_back(static_cast<int>(m_events.TagValue(2, r)));
    // The first ticked event in sheet order decides the columns shown, the time or score heading
    // and the default location. 0 means that nothing is ticked.
    m_iEventId1 = fpList1.empty() ? 0 : fpList1.front();
    // Remembered from the load, so the go is made with the grouping its teams were ranked by, even
    // if the box is changed afterwards.
    m_iGroupByTeamNo = fields.chkEntry;
    bool ok = true;
    PenGoTeams::Progress progress;
    // The progress callbacks call Working without testing it, so they are set only when the host
    // supplied one.
    if (m_host.Working) {
        progress.Loading = [this](int n) { m_host.Working(QStringLiteral("Loading Entries: %1.  Please Wait...").arg(n)); };
        progress.Calculating = [this](int m) { m_host.Working(QStringLiteral("Calculating: %1.  Please Wait...").arg(m)); };
    }
    PenGoFilters filters;
    filters.ValidOnly = fields.chkStatus;
    filters.InEachEvent = fields.chkInEachEvent;
    filters.GroupByTeamNo = fields.chkEntry;
    m_Teams = PenGoTeams::Load(m_iRaceId1, fpList1, filters, &ok, progress);
    if (m_host.Working) m_host.Working(QString());
    // A failed read is reported but does not stop the step: the teams that were read are listed
    // below.
    if (!ok) Info(QStringLiteral("The runs of the ticked events could not be read; the list shows what was read."));

    clsEvent first;
    first.ShowId = m_iRaceId1;
    first.EventId = m_iEventId1;
    if (m_iEventId1) first.GetEvent();
    // With nothing ticked, both the position and the stock column stay visible. Otherwise the
    // first event must have at least one position, or require exactly "Contestant Horse".
    const bool positions = !m_iEventId1 || first.PositionCount >= 1;
    const bool stock = !m_iEventId1 || first.EventStockReq == QLatin1String("Contestant Horse");
    // The same column has a different number in each sheet: position is 8 in the results and 5 in
    // the go list, stock is 6 and 4.
    m_results.SetColHidden(8, !positions);
    m_goList.SetColHidden(5, !positions);
    m_results.SetColHidden(6, !stock);
    m_goList.SetColHidden(4, !stock);
    // Compared as stored: "TIME" or a division format leaves the headers as they are.
    const EventFormat::Name stored = EventFormat::StoredNameOf(first.EventFormat);
    const QString head = stored == EventFormat::Name::Score ? QStringLiteral("Score")
                         : stored != EventFormat::Name::None ? QStringLiteral("Time")
                                                             : QString();
    if (!head.isEmpty()) {
        m_results.SetText(4, 0, head);
        m_goList.SetText(2, 0, head);
    }
    FillResults();

    // The default go location: the row that holds the first ticked event.
    for (int r = 1; r <= m_location.MaxRows() && m_iEventId1; ++r) {
        bool found = false;
        // A tag of 0 ends the chain, so cells beyond it are not searched.
        for (int c = 1; c <= m_location.MaxCols() && m_location.TagValue(c, r) != 0; ++c)
            if (m_location.TagValue(c, r) == m_iEventId1) found = true;
        if (found) {
            // Marks the row just as a click would, and the first matching row wins.
            fpSpread1_Click(r);
            break;
        }
    }
    // Starts with a number equal to the count of teams and applies it at once, so the selection
    // matches the field shown.
    fields.txtNumber = QString::number(m_Teams.size());
    txtNumber_LostFocus();
}

// Writes each team as a head row followed by a row per further contestant. Teams of 3 and 2
// contestants have their head rows at 1 and 4, and the next team would start at 6. The order must
// stay that of m_Teams, because cmdLoad_Click counts head rows to find a team.
void frmPenGoLogic::FillResults()
{
    m_results.SetMaxRows(0);
    int row = 1, count = 0;
    for (const PenGoTeam& t : m_Teams) {
        const int slotCount = static_cast<int>(t.Contestants.size());
        AddTeamRows(m_results, row, ++count, 15, slotCount);
        // A blank means not selected; cmdLoad_Click takes only teams whose cell reads "1".
        m_results.SetText(1, row, QStringLiteral(" "));
        m_results.SetText(2, row, QString::number(count));
        m_results.SetText(3, row, QString::number(t.NoPenned));
        // A tag of 0 together with a text in this column is what cmdLoad_Click recognises as a
        // head row.
        m_results.SetTag(3, row, QStringLiteral("0"));
        m_results.SetText(4, row, Number(t.FinalTime));
        m_results.SetText(7, row, QString::number(t.OnNum));
        m_results.SetText(10, row, t.TeamNumber);
        m_results.SetText(12, row, QString::number(t.GoEventDrawId));
        m_results.SetText(13, row, QString::number(t.GoRaceId));
        m_results.SetText(14, row, QString::number(t.GoEventId));
        m_results.SetText(15, row, t.MemberKey);
        m_results.SetTag(15, row, t.DrawNumber);
        PenGoSheets::FillContestants(m_results, row, t, PenGoSheets::kResultCols);
        // Joins the team-wide cells down over all the team's rows. The contestant columns stay
        // separate, one row per person.
        if (slotCount > 1)
            for (int c : {1, 2, 3, 4, 7, 10}) m_results.AddCellSpan(c, row, 1, slotCount);
        row += slotCount;
    }
    // Each column as wide as its widest text; the view widens it to its header as well.
    for (int c = 1; c <= m_results.MaxCols(); ++c) m_results.SetColWidth(c, std::max(1.0, m_results.MaxTextColWidth(c)));
    m_results.SetHAlign(Block::Col(1), Grid::HAlign::Center);
}

void frmPenGoLogic::txtNumber_LostFocus()
{
    // SelectTop answers with an empty text when it accepted the number, and otherwise with the
    // reason to show.
    if (const QString refused = PenGoSheets::SelectTop(m_results, fields.txtNumber, fields.optPercent); !refused.isEmpty()) Info(refused);
}

// Moves the mark that says where the new go will stand. The old mark is taken off first, even when
// the click then leads to no new one. A second click on the same row thus finds its own cell empty
// again and marks the same column instead of the next.
void frmPenGoLogic::fpSpread1_Click(int row)
{
    if (m_markRow > 0) {
        m_location.SetBackColor(Block::Cell(m_markCol, m_markRow), Grid::kWhite);
        m_location.SetText(m_markCol, m_markRow, QString());
        m_location.SetText(0, m_markRow, QString());
        m_location.SetTag(0, m_markRow, QString());
        m_markRow = m_markCol = 0;
    }
    if (row < 1 || row > m_location.MaxRows()) return;
    // Finds the first column without text: a row with two filled cells is marked in column 3.
    int col = 1;
    while (col <= kLocationCols && !m_location.Text(col, row).trimmed().isEmpty()) ++col;
    // A row filled to its last column has no room for another go, so nothing is marked.
    if (col > kLocationCols) return;
    m_markRow = row;
    m_markCol = col;
    m_location.SetBackColor(Block::Cell(col, row), kMark);
    m_location.SetText(col, row, fields.txtGoName);
    m_location.SetText(0, row, QStringLiteral("Go will be assigned here >>>"));
    m_location.SetTag(0, row, QStringLiteral("1"));
}

void frmPenGoLogic::txtGoName_Change()
{
    // Keeps the marked cell in step while the name is typed; without a mark there is no cell to
    // update.
    if (m_markRow > 0) m_location.SetText(m_markCol, m_markRow, fields.txtGoName);
}

void frmPenGoLogic::cmdLoad_Click()
{
    // Applies the number again first, so the ticks read below agree with the field even if it was
    // just changed.
    txtNumber_LostFocus();
    m_GoList.clear();
    size_t team = 0;
    for (int r = 1; r <= m_results.MaxRows(); ++r) {
        // Passes over rows that are not a team's head row, so that team advances once per team.
        // With head rows 1 and 3 selected, m_Teams[0] and m_Teams[2] are taken.
        if (m_results.TagValue(3, r) != 0 || m_results.Text(3, r).isEmpty()) continue;
        if (team < m_Teams.size() && m_results.Text(1, r) == QLatin1String("1")) m_GoList.push_back(m_Teams[team]);
        ++team;
    }
    m_bGoListLoaded = !m_GoList.empty();
    // Runs for an empty list too, which clears the go list of an earlier load.
    ApplyOrder();
}

void frmPenGoLogic::SetOrder(Order order)
{
    m_Order = order;
    // Before a load the choice is only remembered; cmdLoad_Click then applies it.
    if (m_bGoListLoaded) ApplyOrder();
}

void frmPenGoLogic::ApplyOrder()
{
    const bool on = fields.chkOn;
    const Order order = m_Order;
    // The sort is stable, so teams equal on all compared values keep the order they had before.
    // After a load that is the ranked order; after an earlier order button it is the order that
    // button left.
    std::stable_sort(m_GoList.begin(), m_GoList.end(), [on, order](const PenGoTeam& a, const PenGoTeam& b) {
        // With chkOn set, the larger OnNum comes first whichever order is chosen. The chosen order
        // then only arranges teams with the same OnNum.
        if (on && a.OnNum != b.OnNum) return a.OnNum > b.OnNum;
        switch (order) {
        case Order::Highest:
            // More penned goes first and the smaller time breaks a tie: 3 in 50, then 3 in 62,
            // then 2 in 40. Lowest gives exactly the opposite sequence.
            if (a.NoPenned != b.NoPenned) return a.NoPenned > b.NoPenned;
            return a.FinalTime < b.FinalTime;
        case Order::Lowest:
            if (a.NoPenned != b.NoPenned) return a.NoPenned < b.NoPenned;
            return a.FinalTime > b.FinalTime;
        case Order::Original: return a.DrawNumber < b.DrawNumber;
        case Order::Reverse: return a.DrawNumber > b.DrawNumber;
        }
        return false;
    });
    RefillGoList();
}

// Rebuilds the whole go list sheet from m_GoList, since a new order can move every team and teams
// take up different numbers of rows.
void frmPenGoLogic::RefillGoList()
{
    m_goList.SetMaxRows(0);
    int row = 1, count = 0;
    for (const PenGoTeam& t : m_GoList) {
        const int slotCount = static_cast<int>(t.Contestants.size());
        AddTeamRows(m_goList, row, ++count, 13, slotCount);
        m_goList.SetText(1, row, QString::number(t.NoPenned));
        m_goList.SetTag(1, row, QStringLiteral("0"));
        m_goList.SetText(2, row, Number(t.FinalTime));
        // Shown as a whole number here, while the results sheet shows the team number's text as it
        // stands.
        m_goList.SetText(7, row, QString::number(Values::ToInt(t.TeamNumber)));
        m_goList.SetText(12, row, t.MemberKey);
        m_goList.SetText(13, row, QString::number(t.OnNum));
        PenGoSheets::FillContestants(m_goList, row, t, kGoListCols);
        if (slotCount > 1)
            for (int c : {1, 2, 7}) m_goList.AddCellSpan(c, row, 1, slotCount);
        row += slotCount;
    }
    m_goList.SetHAlign(Block::Col(1), Grid::HAlign::Center);
}

// Exports the ranked results with every row, selected or not, and not the go list.
void frmPenGoLogic::cmdExport_Click()
{
    if (m_results.MaxRows() == 0) return;
    XlsxBook book(QDir(Module1::OutputPath).filePath(QStringLiteral("GoResults.xlsx")));
    const QStringList head{QStringLiteral("# Penned"), QStringLiteral("Time"), QStringLiteral("Contestant"), QStringLiteral("Stock")};
    for (int c = 0; c < head.size(); ++c) book.SetText(1, c + 1, head[c]);
    for (int r = 1; r <= m_results.MaxRows(); ++r) {
        int c = 1;
        // Sheet row r goes to book row r + 1 because row 1 holds the headings. Columns 3 to 6
        // become 1 to 4, hidden ones included.
        for (int from : {3, 4, 5, 6}) book.SetText(r + 1, c++, m_results.Text(from, r));
    }
    const ActionResult closed = book.Close();
    // The workbook is opened only after it was closed successfully.
    if (!closed.Ok) return Info(QStringLiteral("GoResults.xlsx could not be written: %1").arg(closed.Message));
    Desktop::OpenWorkbook(book.Path());
}

// Checks that teams, a name and a marked row are present, in that order, and stops at the first
// one missing before anything is written.
void frmPenGoLogic::OKButton_Click()
{
    if (!m_bGoListLoaded || m_GoList.empty()) return Info(QStringLiteral("Please load contestants"));
    const QString name = fields.txtGoName.trimmed();
    if (name.isEmpty()) return Info(QStringLiteral("Please enter an event name"));
    if (m_markRow == 0) return Info(QStringLiteral("Please mark the base event's row in the go location grid"));

    PenGoRequest request;
    request.ShowId = m_iRaceId1;
    // The base is the first event of the marked row, which need not be one of the ticked events.
    request.BaseEventId = static_cast<int>(m_location.TagValue(1, m_markRow));
    request.GoName = name;
    request.GoDate = fields.dtPicker1;
    request.Sources = fpList1;
    request.GroupByTeamNo = m_iGroupByTeamNo;
    // Collects the ids already in the row. Tags 12, 15, 0 give the chain {12, 15} with base 12.
    // The marked cell was given a text but no tag, so the new go does not count itself.
    for (int c = 1; c <= kLocationCols && m_location.TagValue(c, m_markRow) != 0; ++c)
        request.Chain.push_back(static_cast<int>(m_location.TagValue(c, m_markRow)));
    const PenGoCreated made = PenGoCreate::CreateGo(request, m_GoList, m_host.Working);
    // Takes the progress caption down before either message box appears.
    if (m_host.Working) m_host.Working(QString());
    if (!made.Result.Ok) {
        Ask::MsgBox(QStringLiteral("Go '%1' was not created, and nothing of it was written: %2").arg(name, made.Result.Message),
                    Ask::Buttons::OK, kInfo, Ask::Icon::Warning);
        // Returns before LoadEvents, so the lists, the name and the mark are still there for
        // another try.
        return;
    }
    Info(QStringLiteral("Go '") + name + QStringLiteral("' Created"));
    LoadEvents();
    // Told last, when the go is written and this screen has been reset.
    if (m_host.GoCreated) m_host.GoCreated();
}
