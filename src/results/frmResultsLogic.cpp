/*
 * Carries a choice of show, and then of a tree node, through to a loaded, ranked and displayed
 * event. Choosing a show wipes the previous node and rebuilds the tree; choosing a node parses its
 * key, reads the event into m_event, hands it to CalcResults and then fills the first division's
 * table. What the user sees goes into the plain values of fields and into the grids. m_sNodeType
 * is empty until a node has loaded, which is how CalcResults knows whether there is anything to
 * rank. A failed node read ends in ClearNode, so no partly filled event stays behind.
 */
#include "results/frmResultsLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "core/ReadWatch.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/HtmlPage.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"
#include "results/PayoffSheet.h"
#include "results/PayoutGrid.h"
#include "results/ResultEntryLoader.h"
#include "results/ResultsWriter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

// The texts are more than captions: CalcResults hands those found in lstShowDisplay to
// ColumnFlags::FromSelected, so a wording changed here must stay one that function knows.
const QStringList frmResultsLogic::kAvailableItems{
    QStringLiteral("Stock"),       QStringLiteral("Draw"),          QStringLiteral("Points"),       QStringLiteral("AllPoints"),
    QStringLiteral("Penalty"),     QStringLiteral("Handicap"),      QStringLiteral("Timer Time"),   QStringLiteral("Earnings"),
    QStringLiteral("Membership"),  QStringLiteral("Position"),      QStringLiteral("Judges Scores"), QStringLiteral("Status"),
    QStringLiteral("Ratings"),     QStringLiteral("City"),          QStringLiteral("State"),        QStringLiteral("Team"),
    QStringLiteral("Pick/Draw"),   QStringLiteral("On"),            QStringLiteral("Rot Points"),   QStringLiteral("Rot Earnings"),
    QStringLiteral("Perf Points"), QStringLiteral("Perf Earnings")};
const QStringList frmResultsLogic::kSelectedItems{QStringLiteral("Rank"), QStringLiteral("Team #")};

namespace {

constexpr int kBlack = 0x000000, kGreen = 0x00FF00;

// texts[0] belongs to grid column 2, texts[1] to column 3 and texts[2] to column 4; color is
// packed as 0xRRGGBB.
struct Captions {
    const char* kind;
    std::array<QString, 3> texts;
    int color;
};

// The points and payouts captions of columns 2 to 4 by node kind: each scope names its own money.
const Captions* CaptionsOf(const QString& kind)
{
    // Static, so the pointer handed out stays valid after the call.
    static const Captions table[] = {
        {"E", {QStringLiteral("Team Earnings"), QStringLiteral("Indiv Earnings"), QStringLiteral("Points")}, kBlack},
        {"G", {QStringLiteral("Team Earnings"), QStringLiteral("Indiv Earnings"), QStringLiteral("Points")}, kBlack},
        {"R", {QStringLiteral("Rotation Team Earnings"), QStringLiteral("Rotation Indiv Earnings"), QStringLiteral("Rotation Points")}, kGreen},
        {"P", {QStringLiteral("Perf Team Earnings"), QStringLiteral("Perf Indiv Earnings"), QStringLiteral("Perf Points")}, kGreen},
    };
    for (const Captions& c : table)
        if (kind == QLatin1String(c.kind)) return &c;
    // For a kind outside the table LoadNode leaves the captions and colour last set.
    return nullptr;
}

QString OutputFile(const QString& name)
{
    return QDir(Module1::OutputPath).filePath(name);
}

} // namespace

// m_event starts as an empty event and not as null, so m_oEvent() can be used before a node is
// chosen. Captions sit in row 0, which lets the division table be titled while it has no rows.
frmResultsLogic::frmResultsLogic(Sheets sheets, Host host)
    : m_sheets(sheets), m_host(std::move(host)), m_event(std::make_unique<clsEvent>())
{
    PayoutGrid::Setup(m_sheets.fpPp);
    PayoffSheet::Setup(m_sheets.fpSpread1);
    Grid::SpreadSheet& pnp = m_sheets.fpSpread6;
    pnp.SetMaxCols(3);
    pnp.SetMaxRows(0);
    pnp.SetText(1, 0, QStringLiteral("Rank"));
    pnp.SetText(2, 0, QStringLiteral("Points"));
    pnp.SetText(3, 0, QStringLiteral("Earnings"));
    pnp.SetColWidth(1, 5);
    pnp.SetColWidth(2, 5.12);
}

frmResultsLogic::~frmResultsLogic() = default;

// An empty text hides the notice. Yield runs on each call because the work goes on in the same
// call chain, and the window gets its chance to show the new text only here.
void frmResultsLogic::Loading(const QString& text)
{
    fields.lblLoading = text;
    fields.lblLoadingVisible = !text.isEmpty();
    if (m_host.Yield) m_host.Yield();
}

// Opening ---------------------------------------------------------------------------------------

ActionResult frmResultsLogic::Form_Load()
{
    fields.lstShows.Clear();
    fields.cbxRace.Clear();
    fields.cbxRRShow.Clear();
    Recordset rs = ModelSql::Query(QStringLiteral("select RaceName, RaceId from Shows order by RaceId"));
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const QString name = r.Text(0);
        const qint64 id = Values::ToLong(r.Value(1));
        // The three lists are filled in the same order, so one index picks the same show in each
        // of them below.
        fields.cbxRace.Add(name, id);
        fields.cbxRRShow.Add(name, id);
        fields.lstShows.Add(name, id);
    });
    const qint64 last = Module1::GetLastShow();
    if (fields.lstShows.Count() > 0 && last > 0) {
        // A stored show that is not in the list gives a negative index and falls back to the first
        // show.
        const int found = fields.lstShows.FindData(last);
        const int index = found >= 0 ? found : 0;
        fields.lstShows.index = index;
        // Setting index is a plain assignment that triggers nothing, so the handler is called here
        // to build the tree.
        lstShows_Click();
        fields.cbxRace.index = index;
        fields.cbxRRShow.index = index;
    }
    fields.lstShowItems.Clear();
    for (const QString& item : kAvailableItems) fields.lstShowItems.Add(item);
    fields.lstShowDisplay.Clear();
    for (const QString& item : kSelectedItems) fields.lstShowDisplay.Add(item);
    fields.optRank = true;
    fields.optDraw = false;
    fields.dtPicker1 = Clock::Now().date();

    // ClearNode takes the blank page only if its file already exists, so in a new output folder
    // this step is what supplies it. On failure the lists stay filled and the failure is returned.
    const ActionResult blank = HtmlPage::WriteBlank(Module1::OutputPath);
    if (blank) {
        fields.WebBrowser1File = OutputFile(HtmlPage::BlankFileName);
        ++fields.WebBrowser1Version;
    }
    return blank;
}

// The show and the node --------------------------------------------------------------------------

void frmResultsLogic::ClearNode()
{
    m_event = std::make_unique<clsEvent>();
    m_iShowId = 0;
    m_iEventId = 0;
    // With the kind empty, CalcResults and cmdRecalc_Click decline until a node is loaded again.
    m_sNodeType.clear();
    m_node = ResultsNodeKey{};
    m_runsUsed.clear();
    m_state = ResultsState{};
    m_state.m_Results.clear();
    // lblRaceId is left out, because the show stays chosen when only its node is dropped.
    for (QString* label : {&fields.lblEvent, &fields.lblFormat, &fields.lblAmt, &fields.lblNoOfContest, &fields.lblNoOfJudges,
                           &fields.lblNoOfEntries, &fields.lblEventId})
        label->clear();
    fields.WebBrowser1Visible = true;
    const QString blank = OutputFile(HtmlPage::BlankFileName);
    fields.WebBrowser1File = QFileInfo::exists(blank) ? blank : QString();
    ++fields.WebBrowser1Version;
    fields.lblMaxDiv = QStringLiteral("1");
    fields.txtNoOfDivisions = QStringLiteral("1");
    fields.divisionStepperVisible = false;
    PayoutGrid::Empty(m_sheets.fpPp);
    m_sheets.fpSpread6.SetMaxRows(0);
    m_sheets.vaspread2.SetMaxRows(0);
    m_goReport = GoReport{};
    PayoffSheet::Setup(m_sheets.fpSpread1);
}

void frmResultsLogic::lstShows_Click()
{
    fields.trvEvents.clear();
    fields.trvEventsSelected.clear();
    const qint64 showId = fields.lstShows.Data();
    if (fields.lstShows.index < 0) return;
    // What was chosen belongs to the show before: nothing of it may be applied to this one.
    ClearNode();
    Module1::SetLastShow(showId);
    fields.lblRaceId = QString::number(showId);
    fields.trvEvents = ResultsTree::Build(showId);
    // This only highlights the first node; no event is loaded until trvEvents_NodeClick runs.
    if (!fields.trvEvents.empty()) fields.trvEventsSelected = fields.trvEvents.front().key;
}

ActionResult frmResultsLogic::trvEvents_NodeClick(const QString& key)
{
    const auto node = std::find_if(fields.trvEvents.begin(), fields.trvEvents.end(),
                                   [&](const ResultsTreeNode& n) { return n.key == key; });
    const ResultsNodeKey k = ResultsNodeKey::Parse(key);
    // Unknown keys and group nodes are turned away before anything is changed, so the node shown
    // before stays in place.
    if (node == fields.trvEvents.end() || !k.Chooses()) return ActionResult::Declined();
    // A copy, because LoadNode and CalcResults call the host's Yield, and an iterator into
    // trvEvents would not survive a rebuild of the tree.
    const ResultsTreeNode chosen = *node;
    fields.trvEventsSelected = key;
    const ReadWatch watch;
    // A half-read event would be ranked, shown and paid from.
    if (!LoadNode(k)) {
        ClearNode();
        return watch.Failed(Messages::EventUnread);
    }
    // Set before CalcResults, which writes the page from m_state.
    m_state.NodeKey = chosen.key;
    m_state.NodeText = chosen.text;
    m_state.m_sNodeKind = k.kind;
    const ActionResult calculated = CalcResults();
    // The division table is filled even when the calculation failed; if both fail, the
    // calculation's failure is the one returned.
    return ActionResult::FirstFailure({calculated, ShowDivision(1)});
}

// Replaces m_node and m_event before the read, so after false the old event is gone while the ids
// and labels still describe it; both callers therefore call ClearNode. After true the notice is
// still up, and CalcResults takes it down at its end.
bool frmResultsLogic::LoadNode(const ResultsNodeKey& k)
{
    m_node = k;
    m_event = std::make_unique<clsEvent>();
    fields.lblLoadingVisible = true;
    clsEvent& ev = *m_event;
    if (!ResultRuns::LoadNode(ev, k)) {
        fields.lblLoadingVisible = false;
        return false;
    }
    m_iShowId = ev.ShowId;
    m_iEventId = ev.EventId;
    m_sNodeType = k.kind;
    if (const Captions* c = CaptionsOf(k.kind)) {
        fields.fpPpCaptions = c->texts;
        fields.fpPpCaptionColor = c->color;
        for (int col = 2; col <= 4; ++col) {
            m_sheets.fpPp.SetText(col, 0, c->texts[col - 2]);
            // The colour is split into its bytes: 0x00FF00 gives 0, 255 and 0, which is green.
            m_sheets.fpPp.SetForeColor(Grid::Block::Cell(col, 0), Grid::RGB(c->color >> 16, (c->color >> 8) & 0xFF, c->color & 0xFF));
        }
    }
    fields.lblEvent = ev.EventName;
    fields.lblFormat = ev.EventFormat;
    fields.lblAmt = Values::Money(ev.EventAmt);
    fields.lblNoOfContest = QString::number(ev.EventNoOfContestants);
    fields.lblNoOfJudges = QString::number(ev.EventNoOfJudge);
    fields.lblEventId = QString::number(ev.EventId);
    Loading(QStringLiteral("Loading Payouts.  Please Wait..."));
    Loading(QStringLiteral("Loading Fees.  Please Wait..."));
    Loading(QStringLiteral("Loading entries.  Please Wait..."));
    // EntryCnt is one below the number of entries, so 11 is shown as 12.
    fields.lblNoOfEntries = QString::number(ev.EntryCnt + 1);
    return true;
}

// The division stepper ----------------------------------------------------------------------------

ActionResult frmResultsLogic::ShowDivision(int division)
{
    Grid::SpreadSheet& pnp = m_sheets.fpSpread6;
    // The old rows go first, so a failed read leaves an empty table and not another division's
    // places.
    pnp.SetMaxRows(0);
    fields.txtNoOfDivisions = QString::number(division);
    // Rows keep the order in which they were stored; they are not sorted by Rank.
    std::optional<Recordset> rs = Module1::ReadRows(QStringLiteral("select Rank, Points, Payouts from EventPnP where RaceId = ? and EventId = ? "
                                                                   "and Division = ? order by rowid"),
                                                    {m_iShowId, m_iEventId, division});
    // An empty table would read as places that pay nothing.
    if (!rs) return ActionResult::Failed(QStringLiteral("The event's points and payouts could not be read from the show database."));
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        const int row = pnp.MaxRows() + 1;
        pnp.SetMaxRows(row);
        pnp.SetNumber(1, row, Values::Val(r.Value(0)));
        pnp.SetNumber(2, row, Values::Val(r.Value(1)));
        pnp.SetNumber(3, row, Values::Val(r.Value(2)));
    });
    return ActionResult::Done();
}

// The down arrow goes to the higher number. With lblMaxDiv at 3, division 2 moves to 3; from 3 the
// next would be 4, which is declined with the table left as it is.
ActionResult frmResultsLogic::UpDown1_DownClick()
{
    const int current = Values::CInt(Values::Val(fields.txtNoOfDivisions));
    const int next = current + 1;
    if (next > Values::ToInt(fields.lblMaxDiv)) return ActionResult::Declined();
    return ShowDivision(next);
}

ActionResult frmResultsLogic::UpDown1_UpClick()
{
    const int previous = Values::CInt(Values::Val(fields.txtNoOfDivisions)) - 1;
    // From division 1 the previous number is 0, so the stepper stops there.
    if (previous <= 0) return ActionResult::Declined();
    return ShowDivision(previous);
}

// The column chooser -------------------------------------------------------------------------------

void frmResultsLogic::cmdAddShowItems_Click()
{
    // The page does not change yet: the selected list is read into the column flags by the next
    // CalcResults.
    MoveHighlighted(fields.lstShowItems, fields.lstShowDisplay);
}

void frmResultsLogic::cmdRemoveShowDisplay_Click()
{
    MoveHighlighted(fields.lstShowDisplay, fields.lstShowItems);
}
