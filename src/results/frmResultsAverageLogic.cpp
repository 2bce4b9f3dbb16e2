/*
 * Averages each team's runs over several events of one show and makes a new event from the teams
 * selected. LoadAverageEvents lists the events to tick in fpSpread4 and the event chains in
 * fpSpread5; cmdSel_Click calculates the teams into fpSpread3, cmdLoad_Click copies the selected
 * ones to fpSpread2, and OKButton_Click hands that sheet and the marked chain to
 * AverageEvent::Create. The grids themselves hold the state between these steps, in cell texts,
 * tags and hidden columns, so a column number changed in one method must change in the others.
 * m_showId and m_markRow are shared as well, and both are set anew when a show is loaded.
 */
#include "results/frmResultsAverageLogic.h"

#include "core/Module1.h"
#include "model/ChildEvent.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "model/clsHandicap.h"
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/Values.h"
#include "platform/XlsxBook.h"
#include "platform/grid/SpreadHeadings.h"
#include "results/AverageEvent.h"
#include "results/PenGoSheets.h"
#include "results/PenGoTeams.h"

#include <QDir>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>

namespace {

using Grid::Block;
constexpr Grid::Bgr kShade = Grid::RGB(255, 255, 192);
// Also the search key for the marked cell: fpSpread5_Click finds the old mark by this colour, so
// nothing else in that row may use it.
constexpr Grid::Bgr kYellow = Grid::RGB(255, 255, 0);
const QString kInfo = QStringLiteral("Info");

void Info(const QString& text) { Ask::MsgBox(text, Ask::Buttons::OK, kInfo, Ask::Icon::Information); }

// The default format drops trailing zeros and keeps six significant digits, so 12.500 reads 12.5.
QString Number(double v) { return QString::number(v); }

// Handicap total: the one-go handicap once for each of the team's runs from an event that carries
// its handicap on to the next go.
double GetNextHandicap(const PenGoTeam& team, double oneGo, const QSet<int>& nextHandicapEvents)
{
    double total = 0.0;
    // With a one-go handicap of 1.5 and runs from events 11, 12 and 14, of which 11 and 14 carry
    // on, the total is 3.
    for (int event : team.RunEvents)
        if (nextHandicapEvents.contains(event)) total += oneGo;
    return total;
}

} // namespace

// Sets up captions, locks and hidden columns once; later loads change rows and column visibility.
// It must not call Caption, because the page's callback needs the finished object.
frmResultsAverageLogic::frmResultsAverageLogic(Sheets sheets, Repaint repaint) : m_s(sheets), m_repaint(std::move(repaint))
{
    Grid::SetCaptions(m_s.fpSpread4, {QStringLiteral("Selected"), QStringLiteral("Event"), QStringLiteral("From Events")});
    m_s.fpSpread4.SetCellType(Block::Col(1), Grid::CellType::CheckBox());
    // Column 1 stays out of the lock, so that events can still be ticked.
    m_s.fpSpread4.SetLock(Block::Cols(2, 3), true);
    m_s.fpSpread4.SetProtect(true);
    Grid::SetCaptions(m_s.fpSpread3,
            {QStringLiteral("Selected"), QStringLiteral("Count"), QStringLiteral("# Pen"), QStringLiteral("Time/Score"),
             QStringLiteral("Contestant"), QStringLiteral("Stock"), QStringLiteral("# of Entries (On)"), QStringLiteral("Position"),
             QStringLiteral("Rating"), QStringLiteral("Team #"), QStringLiteral("Stock Type"), QStringLiteral("GoEvDrawId"),
             QStringLiteral("GoRaceId"), QStringLiteral("GoEventId"), QStringLiteral("MemberKey"), QStringLiteral("Handicap applied"),
             QStringLiteral("Total Final Time")});
    // Hidden but still needed: cmdLoad_Click copies these columns on to fpSpread2.
    for (int c = 11; c <= 15; ++c) m_s.fpSpread3.SetColHidden(c, true);
    Grid::SetCaptions(m_s.fpSpread2,
            {QStringLiteral("# Pen"), QStringLiteral("Time/Score"), QStringLiteral("Contestant"), QStringLiteral("Stock"),
             QStringLiteral("Position"), QStringLiteral("Rating"), QStringLiteral("Team #"), QStringLiteral("Stock Type"),
             QStringLiteral("GoEvDraw"), QStringLiteral("GoRaceId"), QStringLiteral("GoEventId"), QStringLiteral("MemberKey"),
             QStringLiteral("# of Entries (On)"), QStringLiteral("Applied Handicap"), QStringLiteral("Total Final Time")});
    for (Grid::SpreadSheet* s : {&m_s.fpSpread3, &m_s.fpSpread2, &m_s.fpSpread5}) {
        s->SetProtect(true);
        s->SetLock(Block::All(), true);
    }
    for (Grid::SpreadSheet* s : {&m_s.fpSpread4, &m_s.fpSpread5, &m_s.fpSpread3, &m_s.fpSpread2}) s->SetMaxRows(0);
    m_s.fpSpread5.SetMaxCols(1);
}

// The label is one of the members of fields, so the callback finds the new text there. Repainting
// at once matters because the caller keeps the thread busy; a logic built with an empty callback
// just stores the text.
void frmResultsAverageLogic::Caption(QString& label, const QString& text)
{
    label = text;
    if (m_repaint) m_repaint();
}

// Everything is emptied before the show is checked, so show 0 leaves blank grids and not those of
// the previous show.
void frmResultsAverageLogic::LoadAverageEvents()
{
    m_showId = fields.cbxRace.Data();
    for (Grid::SpreadSheet* s : {&m_s.fpSpread4, &m_s.fpSpread3, &m_s.fpSpread2, &m_s.fpSpread5}) s->SetMaxRows(0);
    for (int c = 8; c <= 12; ++c) m_s.fpSpread2.SetColHidden(c, true);
    fields.txtGoName.clear();
    fields.txtNumber.clear();
    fields.optPercent = false;
    // The marked row has just been removed; a number kept here would make the next fpSpread5_Click
    // clear a cell in some other row.
    m_markRow = 0;
    m_s.fpSpread5.SetText(0, 0, QString());
    if (m_showId == 0) return;

    // Base events, then under each its gos and earlier averaged events, each in event order.
    const PenGoSheets::EventChains chains = PenGoSheets::ReadChains(
        QStringLiteral("select EventId, EventName, EventGoId from ShowEvents where RaceId = ? order by EventOrder, EventId"),
        QStringLiteral("select g.EventId, s.EventName from GoEvents g join ShowEvents s on s.RaceId = g.RaceId "
                       "and s.EventId = g.SrcEventId where g.RaceId = ? order by g.rowid"),
        m_showId);
    // If the longest chain is a base with three children, it fills four cells; widest is 3, which
    // gives five columns and leaves the fifth free.
    size_t widest = 0;
    for (const PenGoSheets::Event& b : chains.bases) widest = std::max(widest, chains.children.value(b.id).size());
    // One column more than the longest chain, for the mark's cell.
    m_s.fpSpread5.SetMaxCols(static_cast<int>(widest) + 2);
    PenGoSheets::FillChains(chains, m_s.fpSpread4, m_s.fpSpread5);
}

// Moves the location mark to the first blank cell after the chain in the clicked row, so the
// clicked column does not matter. The old mark goes first, before the row is checked: a click
// outside the rows therefore just removes it. cmdSel_Click calls this too, to propose a location.
void frmResultsAverageLogic::fpSpread5_Click(int /*col*/, int row)
{
    Grid::SpreadSheet& loc = m_s.fpSpread5;
    if (m_markRow > 0) {
        // The old cell is found by colour because its text is the typed name, which may be empty.
        // Blanking it also lets a second click on the same row mark the same cell again and not
        // the one after it.
        for (int c = 1; c <= loc.MaxCols(); ++c)
            if (loc.BackColor(c, m_markRow) == kYellow) {
                loc.SetBackColor(Block::Cell(c, m_markRow), Grid::kWhite);
                loc.SetText(c, m_markRow, QString());
                break;
            }
        loc.SetText(0, m_markRow, QString());
        loc.SetTag(0, m_markRow, QString());
        m_markRow = 0;
    }
    if (row < 1 || row > loc.MaxRows()) return;
    int col = 1;
    while (col <= loc.MaxCols() && !loc.Text(col, row).trimmed().isEmpty()) ++col;
    // A row without a blank cell takes no mark, and m_markRow stays 0.
    if (col > loc.MaxCols()) return;
    loc.SetBackColor(Block::Cell(col, row), kYellow);
    // Only text is set, no tag: OKButton_Click ends the chain at the first cell whose tag is 0, so
    // the mark does not count as an event.
    loc.SetText(col, row, fields.txtGoName);
    loc.SetText(0, row, kMark);
    loc.SetTag(0, row, QStringLiteral("1"));
    loc.SetColWidth(0, 20);
    m_markRow = row;
}

// One event, the first ticked, decides the stock, pen and time or score columns for both grids.
// The same value sits in different columns: 3, 4 and 6 in fpSpread3 are 1, 2 and 4 in fpSpread2.
void frmResultsAverageLogic::SetColumnsFor(int eventId)
{
    clsEvent first;
    first.ShowId = m_showId;
    first.EventId = eventId;
    first.GetEvent();
    m_s.fpSpread3.SetColHidden(10, !fields.chkEntry);
    m_s.fpSpread3.SetColHidden(8, !fields.chkPosition);
    const bool stock = first.EventStockReq != QLatin1String("None");
    m_s.fpSpread3.SetColHidden(6, !stock);
    m_s.fpSpread2.SetColHidden(4, !stock);
    // The stored text decides these two, exactly as spelt; the ordering compares in upper case.
    const EventFormat::Name stored = EventFormat::StoredNameOf(first.EventFormat);
    const QString time = stored == EventFormat::Name::Score ? QStringLiteral("Score") : QStringLiteral("Time");
    m_s.fpSpread3.SetText(4, 0, time);
    m_s.fpSpread2.SetText(2, 0, time);
    const bool pen = stored == EventFormat::Name::Pen;
    m_s.fpSpread3.SetColHidden(3, !pen);
    m_s.fpSpread2.SetColHidden(1, !pen);
}

// Fills fpSpread3 with one block of rows per team, a row for each contestant, then proposes a
// location and a selection. The grid is emptied first, so an early return with nothing ticked, no
// show or a failed read leaves no old result standing.
void frmResultsAverageLogic::cmdSel_Click()
{
    Grid::SpreadSheet& out = m_s.fpSpread3;
    out.SetMaxRows(0);
    Caption(fields.lblLoading3, QStringLiteral("Loading Entries...Please wait"));
    // The caption stands only while the calculation runs, however it ends.
    const auto hide = qScopeGuard([this] { Caption(fields.lblLoading3, QString()); });
    // Kept in grid order, because the first ticked event also decides the columns, the handicap
    // table and the proposed location.
    std::vector<int> ticked;
    for (int r = 1; r <= m_s.fpSpread4.MaxRows(); ++r)
        if (m_s.fpSpread4.IsChecked(1, r)) ticked.push_back(static_cast<int>(m_s.fpSpread4.TagValue(2, r)));
    if (ticked.empty() || m_showId == 0) return;
    SetColumnsFor(ticked.front());

    PenGoFilters filters;
    filters.InEachEvent = fields.chkInEachEvent;
    filters.GroupByTeamNo = fields.chkEntry;
    filters.StockInKey = fields.chkStock;
    filters.PositionInKey = fields.chkPosition;
    filters.TimeStatusOk = fields.chkStatus;
    filters.TeamIdsOfLastRun = true;
    bool ok = true;
    PenGoTeams::Progress progress;
    progress.Loading = [this](int n) { Caption(fields.lblLoading3, QStringLiteral("Loading Entries:  %1.  Please Wait...").arg(n)); };
    const std::vector<PenGoTeam> teams = PenGoTeams::Load(m_showId, ticked, filters, &ok, progress);
    if (!ok) {
        Info(QStringLiteral("The runs of the ticked events could not be read; nothing was calculated."));
        return;
    }

    // The handicap table comes from the first ticked event alone, while the carry-on flag is read
    // for all events of the show, so that each run can be checked against its own event.
    clsHandicap handicaps;
    handicaps.LoadHandicap(m_showId, ticked.front());
    QSet<int> nextHandicap;
    Recordset rs = ModelSql::Query(QStringLiteral("select EventId, EventNextHandicap from ShowEvents where RaceId = ?"), {m_showId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        if (r.BoolValue(1)) nextHandicap.insert(r.IntValue(0));
    });

    int rows = 0;
    for (const PenGoTeam& t : teams) rows += static_cast<int>(t.Contestants.size());
    out.SetMaxRows(rows); // at once: growing it row by row copies the grid each time
    int row = 1, count = 0;
    for (const PenGoTeam& t : teams) {
        if (count % 10 == 0) Caption(fields.lblLoading3, QStringLiteral("Calculating:  %1.  Please Wait...").arg(count));
        const int slotCount = static_cast<int>(t.Contestants.size());
        // A team of three starting at row 4 ends at row 6, and the next one starts at row 7.
        const int last = row + slotCount - 1;
        // The count goes up here, so teams 1, 3, 5 are shaded and the number written below starts
        // at 1, while the caption above counts the teams already done.
        if (++count % 2 == 1) out.SetBackColor({1, row, 15, last}, kShade);
        out.SetText(1, row, QStringLiteral(" "));
        out.SetText(2, row, QString::number(count));
        out.SetText(3, row, QString::number(t.NoPenned));
        // Tag 0 in column 3 marks a team's first row; cmdLoad_Click takes the rows tagged 1 below
        // it as the same team, and cmdExport_Click leaves their pen count blank.
        out.SetTag(3, row, QStringLiteral("0"));
        out.SetText(4, row, QString::number(t.FinalTime, 'f', 3));
        out.SetText(7, row, QString::number(t.Runs));
        out.SetText(10, row, t.TeamNumber);
        out.SetText(12, row, QStringLiteral("0"));
        out.SetText(13, row, QStringLiteral("0"));
        out.SetText(14, row, QStringLiteral("0"));
        out.SetText(15, row, t.MemberKey);
        double ratings = 0.0;
        PenGoSheets::FillContestants(out, row, t, PenGoSheets::kResultCols);
        for (const PenGoContestant& c : t.Contestants) ratings += c.MemberRating;
        // The contestants' ratings are summed first, because the one-go handicap is looked up by
        // the team's total rating.
        const double handicap = GetNextHandicap(t, handicaps.FindHandiCapVal(ratings), nextHandicap);
        for (int r = row; r <= last; ++r) {
            out.SetText(16, r, Number(handicap));
            // Adds to the time as shown, already rounded to three decimals: 24.500 with a handicap
            // of 1.5 gives 26.
            out.SetText(17, r, Number(Values::Val(out.Text(4, r)) + handicap));
        }
        // Only the team's own values are merged over its rows; contestant, stock, position and
        // rating stay one per row.
        if (slotCount > 1)
            for (int c : {1, 2, 3, 4, 7, 10, 16, 17}) out.AddCellSpan(c, row, 1, slotCount);
        row = last + 1;
    }
    out.SetHAlign(Block::Cols(16, 17), Grid::HAlign::Center);
    out.SetVAlign(Block::Cols(16, 17), Grid::VAlign::Center);

    // The proposed location: the row of the base event the first ticked event belongs to.
    const Grid::SpreadSheet& loc = m_s.fpSpread5;
    // Walks each chain until its tags run out or the event is found; the test after the loop tells
    // the two apart. The click then moves the mark, replacing one the user had placed.
    for (int r = 1; r <= loc.MaxRows(); ++r) {
        int c = 1;
        for (; c <= loc.MaxCols() && loc.TagValue(c, r) != 0 && loc.TagValue(c, r) != ticked.front(); ++c) {
        }
        if (c <= loc.MaxCols() && loc.TagValue(c, r) == ticked.front()) {
            fpSpread5_Click(c, r);
            break;
        }
    }
    // Offers the number of teams found, then runs the same step as leaving the field, so the rows
    // are marked without the user touching it.
    fields.txtNumber = QString::number(teams.size());
    txtNumber_LostFocus();
    out.SetHAlign(Block::Col(1), Grid::HAlign::Center);
}

// SelectTop returns the reason when it refuses the number and an empty text when it has made the
// selection.
void frmResultsAverageLogic::txtNumber_LostFocus()
{
    if (const QString refused = PenGoSheets::SelectTop(m_s.fpSpread3, fields.txtNumber, fields.optPercent); !refused.isEmpty())
        Info(refused);
}

// Copies the selected teams to fpSpread2 in two passes, the first only counting rows. Both passes
// use the same tests, and must go on doing so, or the row count would not fit what is copied.
void frmResultsAverageLogic::cmdLoad_Click()
{
    const Grid::SpreadSheet& from = m_s.fpSpread3;
    Grid::SpreadSheet& to = m_s.fpSpread2;
    to.SetMaxRows(0);
    int rows = 0;
    for (int r = 1; r <= from.MaxRows(); ++r)
        if (from.Tag(3, r) == QLatin1String("0") && from.Text(1, r) == QLatin1String("1"))
            for (int k = r; k <= from.MaxRows() && (k == r || from.Tag(3, k) == QLatin1String("1")); ++k) ++rows;
    to.SetMaxRows(rows); // at once, as the averaged grid
    int count = 0, next = 0;
    for (int r = 1; r <= from.MaxRows(); ++r) {
        // Selection is read on a team's first row only. Further rows fail the tag test, so the
        // rows of a team not selected are passed over one by one.
        if (from.Tag(3, r) != QLatin1String("0") || from.Text(1, r) != QLatin1String("1")) continue;
        ++count;
        const int first = next + 1;
        int last = first;
        // Takes the first row and the rows tagged 1 after it. With tags 0, 1, 1 from row 4 and two
        // rows already filled, source rows 4 to 6 become rows 3 to 5.
        for (int k = r; k <= from.MaxRows() && (k == r || from.Tag(3, k) == QLatin1String("1")); ++k) {
            last = first + (k - r);
            const bool head = k == r;
            // The same first-row marking as in fpSpread3, but here it is kept in column 1, where
            // the pen count now stands.
            to.SetTag(1, last, head ? QStringLiteral("0") : QStringLiteral("1"));
            if (head) to.SetText(1, last, from.Text(3, k));
            to.SetText(2, last, from.Text(4, k));
            to.SetText(3, last, from.Text(5, k));
            // The tags have to travel with the texts, because AverageEvent::Create is given this
            // sheet and not fpSpread3.
            to.SetTag(3, last, from.TagValue(5, k));
            to.SetText(4, last, from.Text(6, k));
            to.SetTag(4, last, from.TagValue(6, k));
            to.SetText(5, last, from.Text(8, k));
            to.SetText(6, last, from.Text(9, k));
            to.SetText(7, last, from.Text(10, k));
            to.SetText(8, last, from.Text(11, k));
            to.SetText(9, last, from.Text(12, k));
            to.SetTag(9, last, from.TagValue(12, k));
            // These values belong to the team as a whole, so they are written once, on its first
            // row.
            if (head) {
                to.SetText(10, last, from.Text(13, k));
                to.SetText(11, last, from.Text(14, k));
                to.SetText(12, last, from.Text(15, k));
                to.SetText(13, last, from.Text(7, k));
                to.SetText(14, last, from.Text(16, k));
                to.SetText(15, last, from.Text(17, k));
            }
        }
        next = last;
        // Shading follows the count of loaded teams, so it alternates even where teams in between
        // were not selected.
        if (count % 2 == 1) to.SetBackColor({1, first, 15, last}, kShade);
        if (last > first)
            for (int c : {1, 2, 7, 13, 14, 15}) to.AddCellSpan(c, first, 1, last - first + 1);
    }
    to.SetHAlign(Block::Cols(14, 15), Grid::HAlign::Center);
    to.SetVAlign(Block::Cols(14, 15), Grid::VAlign::Center);
    to.SetHAlign(Block::Col(1), Grid::HAlign::Center);
}

// Writes every calculated team, selected or not, and opens the workbook. An empty grid writes no
// file.
void frmResultsAverageLogic::cmdExport_Click()
{
    const Grid::SpreadSheet& s = m_s.fpSpread3;
    if (s.MaxRows() == 0) return;
    XlsxBook book(QDir(Module1::OutputPath).filePath(kExportFile));
    const QStringList head{QStringLiteral("# Penned"), QStringLiteral("Time"), QStringLiteral("Contestant"), QStringLiteral("Stock")};
    for (int c = 0; c < head.size(); ++c) book.SetText(1, c + 1, head[c]);
    for (int r = 1; r <= s.MaxRows(); ++r) {
        int c = 1;
        // Captions take row 1, so grid row r lands on row r + 1. The pen count is left blank on a
        // team's further rows, so it appears once per team.
        for (int from : {3, 4, 5, 6}) book.SetText(r + 1, c++, from == 3 && s.Tag(3, r) == QLatin1String("1") ? QString() : s.Text(from, r));
    }
    // The book is closed before it is opened on the desktop, and a failed close ends here with the
    // reason shown.
    const ActionResult closed = book.Close();
    if (!closed.Ok) return Info(QStringLiteral("%1 could not be written: %2").arg(kExportFile, closed.Message));
    Desktop::OpenWorkbook(book.Path());
}

// Needs loaded entries and a name, checked in that order. A failed creation leaves the grids and
// the mark as they are, so the user can try again.
void frmResultsAverageLogic::OKButton_Click()
{
    const Grid::SpreadSheet& loc = m_s.fpSpread5;
    if (m_s.fpSpread2.MaxRows() == 0) return Info(QStringLiteral("Please load contestants"));
    const QString name = ChildEvent::TypedName(fields.txtGoName);
    if (name.isEmpty()) return Info(ChildEvent::kNoName);

    AverageRequest request;
    request.ShowId = m_showId;
    request.Name = name;
    request.Date = fields.dtPicker1;
    // Without a mark the last row is used; with no rows at all the base event is 0 and the chain
    // stays empty.
    const int row = m_markRow > 0 ? m_markRow : loc.MaxRows();
    request.BaseEventId = row > 0 ? static_cast<int>(loc.TagValue(1, row)) : 0;
    // The chain begins with the base event itself: tags 12, 15, 18, 0 give base 12 and chain 12,
    // 15, 18.
    for (int c = 1; row > 0 && c <= loc.MaxCols() && loc.TagValue(c, row) != 0; ++c)
        request.Chain.push_back(static_cast<int>(loc.TagValue(c, row)));
    const ActionResult made =
        AverageEvent::Create(request, m_s.fpSpread2, [this](const QString& caption) { Caption(fields.lblWorkingGo, caption); });
    // Cleared before either message, so the progress label is not left standing behind the box.
    Caption(fields.lblWorkingGo, QString());
    if (!made.Ok) {
        Ask::MsgBox(QStringLiteral("Average '%1' was not created, and nothing of it was written: %2").arg(name, made.Message),
                    Ask::Buttons::OK, kInfo, Ask::Icon::Warning);
        return;
    }
    Info(QStringLiteral("Average '") + name + QStringLiteral("' Created"));
    // Reads the show's events again after the change; this also empties the name, the mark and the
    // calculated and loaded entries.
    LoadAverageEvents();
}
