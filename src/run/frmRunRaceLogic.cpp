// The run page itself: opening, the show and its events tree, loading an event or go into the run
// grid, the input column by the event's format, and the windows the page opens.
#include "run/frmRunRaceLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "core/ReadWatch.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "model/GoPopulation.h"
#include "run/RunAudit.h"
#include "run/TimerPort.h"
#include "sheets/EntrySheetLookups.h"
#include "sheets/PerfSheetLookups.h"
#include "sheets/ShowPicker.h"

#include <QHash>
#include <QScopeGuard>

namespace {

const QString kKeyJoin = QStringLiteral("*-");
// Where the input column's captions and fields stand as the page is designed, in twips.
constexpr int kSavedTimerLeft = 1100, kSavedTimeCaptionLeft = 0, kSavedPennedLeft = 1100, kSavedPennedCaptionLeft = 0;
constexpr int kFirstTop[] = {5355, 5155, 4955}; // by the number of shown optional fields
constexpr int kFieldStep = 455;

QString ShownDate(const QString& stored)
{
    const QDate date = Values::DateOfIso(stored);
    return date.isValid() ? Values::ShortDate(date) : stored;
}

} // namespace

frmRunRaceLogic::frmRunRaceLogic(Sheets sheets, Host host)
    : m_sheets(sheets), m_host(std::move(host)), m_event(std::make_unique<clsEvent>())
{
    // The next go of the loaded go: filled after a saved run, or by hand.
    auto nextGo = [this] {
        auto show = [this](bool working, const QString& caption) {
            fields.fpSpread10Visible = !working;
            fields.lblWorking = caption;
            if (m_host.Paint) m_host.Paint();
        };
        return GoPopulation(*m_event, {[show](const QString& caption) { show(true, caption); }, [show] { show(false, {}); }});
    };
    if (!m_host.CheckGoComplete) m_host.CheckGoComplete = [nextGo] { nextGo().CheckGoComplete(); };
    if (!m_host.ManualPush) m_host.ManualPush = [nextGo] { nextGo().cmdManualPush_Click(); };
}

frmRunRaceLogic::~frmRunRaceLogic() = default;

qint64 frmRunRaceLogic::RaceId() const { return fields.cbxRace.index >= 0 ? fields.cbxRace.Data() : 0; }

QString frmRunRaceLogic::AuditFile() { return Module1::OutputPath + QStringLiteral("/ResultsAudit.txt"); }

void frmRunRaceLogic::Form_Load()
{
    fields.txtTimerTimeLeft = kSavedTimerLeft;
    fields.lblTimeLeft = kSavedTimeCaptionLeft;
    m_sheets.fpSpread10.SetSheetCount(1);
    m_sheets.fpSpread10.SetSheetName(1, QStringLiteral("All"));
    Grid::SpreadSheet& rank = m_sheets.fpRank;
    rank.SetMaxCols(4);
    rank.SetMaxRows(4);
    const char* rows[] = {"All Go's", "Handicap", "Prev Go's", "This Go"};
    const char* heads[] = {"", "Rank", "Time", "Pen"};
    rank.SetText(1, 0, QStringLiteral("")); // an empty corner, not the column's letter
    for (int col = 2; col <= 4; ++col) rank.SetText(col, 0, QLatin1String(heads[col - 1]));
    for (int row = 1; row <= 4; ++row) rank.SetText(1, row, QLatin1String(rows[row - 1]));
    // Least widths: the view widens each column to its header and values, and the four fit the panel.
    const double widths[] = {6, 4, 5, 4};
    for (int col = 1; col <= 4; ++col) rank.SetColWidth(col, widths[col - 1]);
    rank.SetColHidden(0, true);
    rank.SetColHidden(4, true);
    rank.SetLock(Grid::Block::Cols(1, 4), true);
    rank.SetProtect(true);
    m_sheets.vaspread2.SetLock(Grid::Block::All(), true); // the standing is shown only

    ShowPicker::Fill(fields.cbxRace);
    m_bGoCreated = false;
    m_bAudit = false;
    Recordset config = Module1::ExecSql(QStringLiteral("select ResultsAudit from showconfig order by rowid"));
    ModelSql::ForEachRow(config, [&](Recordset& r) { m_bAudit = Values::ToBool(r.Value(0)); });
    fields.lblAuditVisible = m_bAudit;
    m_bManualPush = false;
    if (ShowPicker::PickLast(fields.cbxRace)) cbxRace_Click();
    OpenTimerPort();
}

void frmRunRaceLogic::Form_Activate()
{
    // A go made through "Set Go's" since the tree was filled.
    if (!m_bGoCreated || fields.cbxRace.index < 0) return;
    m_bGoCreated = false;
    LoadEventTree(RaceId());
}

void frmRunRaceLogic::cbxRace_Click()
{
    if (fields.cbxRace.index < 0) return;
    const qint64 raceId = RaceId();
    Module1::SetLastShow(raceId);
    // Nothing of another show's event stays on the page.
    if (m_event->ShowId != raceId) ClearLoadedEvent();
    fields.TreeView1.clear();
    fields.TreeView1Selected.clear();
    for (QString* field : {&fields.lblDate, &fields.lblCap, &fields.lblNoOfContest, &fields.lblFormat, &fields.lblRake}) field->clear();
    LoadEventTree(raceId);
}

void frmRunRaceLogic::LoadEventTree(qint64 raceId)
{
    fields.TreeView1.clear();
    fields.TreeView1Selected.clear();
    // Every go of the show in one read, listed under its event.
    QHash<int, std::vector<std::pair<int, QString>>> gos;
    Recordset goRows = Module1::ExecSql(
        QStringLiteral("select EventID, EventGoId, EventName from ShowEvents where RaceID = ? and EventGoId <> 0 order by EventOrder, EventID"),
        {raceId});
    ModelSql::ForEachRow(goRows, [&](Recordset& r) { gos[Values::ToInt(r.Value(1))].push_back({Values::ToInt(r.Value(0)), r.Text(2)}); });
    Recordset events = Module1::ExecSql(
        QStringLiteral("select EventID, EventName from ShowEvents where RaceID = ? and EventGoId = 0 order by EventOrder, EventID"), {raceId});
    int i = 0;
    ModelSql::ForEachRow(events, [&](Recordset& r) {
        const int eventId = Values::ToInt(r.Value(0));
        const QString key = QStringLiteral("S") + QString::number(i++) + kKeyJoin + QString::number(eventId) + kKeyJoin + QStringLiteral("0");
        fields.TreeView1.push_back({key, r.Text(1), QString(), 4, true});
        int j = 0;
        for (const auto& [goId, name] : gos.value(eventId))
            fields.TreeView1.push_back({QStringLiteral("E") + QString::number(j++) + kKeyJoin + QString::number(eventId) + kKeyJoin +
                                            QString::number(goId),
                                        name, key, 5, false});
    });
    // The first node is selected and open, not loaded: an event loads only on a click.
    if (!fields.TreeView1.empty()) fields.TreeView1Selected = fields.TreeView1.front().key;
}

void frmRunRaceLogic::TreeView1_Expand(const QString& key)
{
    for (RunTreeNode& node : fields.TreeView1)
        if (node.key == key) {
            node.expanded = true;
            if (key.startsWith(QLatin1Char('S'))) node.picture = 4;
        }
}

void frmRunRaceLogic::TreeView1_Collapse(const QString& key)
{
    for (RunTreeNode& node : fields.TreeView1)
        if (node.key == key) {
            node.expanded = false;
            if (key.startsWith(QLatin1Char('S'))) node.picture = 3;
        }
}

void frmRunRaceLogic::Caption(const QString& text)
{
    fields.lblWorking = text;
    if (m_host.Yield) m_host.Yield();
}

ActionResult frmRunRaceLogic::TreeView1_NodeClick(const QString& key)
{
    if (fields.Loading) return ActionResult::Declined(); // a click while the load yields starts no second one
    const QStringList parts = key.split(kKeyJoin);
    if (parts.size() != 3) return ActionResult::Declined();
    const int eventId = Values::ToInt(key.startsWith(QLatin1Char('E')) ? parts[2] : parts[1]);
    fields.TreeView1Selected = key;
    fields.lblLeadStatus.clear();
    return WhileLoading(QStringLiteral("Retrieving event details, please wait."), [&] { return LoadRunEvent(RaceId(), eventId); });
}

ActionResult frmRunRaceLogic::WhileLoading(const QString& caption, const std::function<ActionResult()>& load)
{
    fields.Loading = true;
    fields.fpSpread10Visible = false;
    const auto shown = qScopeGuard([this] {
        fields.Loading = false;
        fields.fpSpread10Visible = true;
        fields.lblWorking.clear();
    });
    Caption(caption);
    return load();
}

ActionResult frmRunRaceLogic::Unread(const ReadWatch& watch)
{
    ClearLoadedEvent();
    for (QString* field : {&fields.lblDate, &fields.lblCap, &fields.lblNoOfContest, &fields.lblFormat, &fields.lblRake}) field->clear();
    return watch.Failed(Messages::EventUnread);
}

ActionResult frmRunRaceLogic::LoadRunEvent(qint64 raceId, int eventId)
{
    const ReadWatch watch;
    m_event = std::make_unique<clsEvent>();
    m_bEventLoaded = false;
    m_names.reset();
    m_perfNames.reset();
    clsEvent& ev = *m_event;
    ev.ShowId = raceId;
    ev.EventId = eventId;
    // Unread settings would rank and audit under a blank format.
    if (!ev.GetEvent()) return Unread(watch);

    fields.lblDate = ShownDate(ev.EventDate);
    fields.lblFormat = ev.EventFormat;
    fields.lblNoOfContest = QString::number(ev.EventNoOfContestants);
    fields.lblRake = QString::number(ev.EventRakeAfter);
    fields.lblCap = Values::NumberText(ev.EventCap);
    fields.lblNoOfJudges = QString::number(ev.EventNoOfJudge);
    fields.lblJudgeFormat = QString::number(ev.EventJudgeFormat);
    fields.lblHandicapVisible = ev.EventHandicaps;
    fields.lblJudgeDiscard = QString::number(ev.EventJudgeDiscard());
    fields.lblEventName = fields.cbxRace.Text() + QStringLiteral(" : ") + ev.EventName + QLatin1Char(' ') + fields.lblDate;

    fields.txtNoPennedVisible = false;
    fields.cmdJudgeVisible = false;
    fields.fpRankPenVisible = false;
    const bool pen = EventFormat::IsPen(ev.EventFormat);
    fields.lblScoreVisible = EventFormat::IsScore(ev.EventFormat);
    fields.lblTimeVisible = !fields.lblScoreVisible;
    if (pen) {
        fields.txtNoPennedVisible = true;
        fields.fpRankPenVisible = true;
    }
    // Without "# Penned" the time takes its place.
    fields.txtTimerTimeLeft = pen ? kSavedTimerLeft : kSavedPennedLeft;
    fields.lblTimeLeft = pen ? kSavedTimeCaptionLeft : kSavedPennedCaptionLeft;
    fields.lblJudgeVisible = ev.EventNoOfJudge >= 1;
    fields.cmdJudgeVisible = ev.EventNoOfJudge >= 1;
    fields.lstStockVisible = ev.EventStockReq.toUpper() == QLatin1String("CONTESTANT HORSE");
    fields.lblRakeA = pen || EventFormat::IsRoping(ev.EventFormat) ? QStringLiteral("Herd Change") : QStringLiteral("Rake After");
    ArrangeRunPanel();
    ResetEntryPanel();
    // The figures of the entry clicked last belong to the event before (also after Recalc All).
    fields.lblCutoffNeeded.clear();
    fields.lblTimeToFirst.clear();
    Grid::SpreadSheet& rank = m_sheets.fpRank;
    for (int row = 1; row <= 4; ++row) {
        rank.SetText(2, row, QStringLiteral(" "));
        rank.SetText(3, row, QStringLiteral("0.000"));
        rank.SetText(4, row, QStringLiteral("0"));
    }
    ev.PerfEventId = ev.EventGoId != 0 ? ev.EventGoId : ev.EventId; // a go runs in its event's perfs
    // First: the ranking takes the event's own go from the rows it keeps.
    bool read = ev.LoadEntries(1);
    if (!read) return Unread(watch);
    if (fields.optAutoRank) {
        Caption(QStringLiteral("Calculating Ranking, please wait..."));
        CalcAllGoRanking(OwnGo::FromLoadedRows);
    }
    if (m_bAudit) WriteAuditEventLine();

    LoadSectionList();
    m_bRotationsSheet = false;
    read = ev.LoadSections(6) && read;
    m_bPerfsSheet = m_bPerfsWaiting = false;
    m_perfLastRow.clear();
    // The perfs' entries (every event of the group) wait until their sheet is first shown.
    read = ev.LoadPerfsWOEntry() && read;
    if (!read) return Unread(watch);
    LoadPerfList();
    Caption(QStringLiteral("Loading entries, please wait..."));
    LoadCarryOverResults();
    LoadAllGrid();
    if (ev.SectionCount > 0) {
        Caption(QStringLiteral("Loading sections, please wait..."));
        LoadRotationGrid();
        m_bRotationsSheet = true;
    }
    if (ev.PerfCount >= 0) {
        AddPerfSheet();
        m_bPerfsWaiting = true;
    }
    if (m_names) m_names->ReadMisses = true; // a late entry's names are read as it comes
    m_bEventLoaded = true;
    fields.activeSheet = 1;
    fpSpread10_SheetChanged(1, 1);
    return ActionResult::Done();
}

void frmRunRaceLogic::WriteAuditEventLine()
{
    const QString file = AuditFile();
    if (!RunAudit::Append(file, RunAudit::EventLine(fields.lblEventName, Clock::Now())))
        Ask::MsgBox(QStringLiteral("The audit line could not be written to ") + file + QStringLiteral(". The event is loaded without it."),
                    Ask::Buttons::OK, QStringLiteral("Audit"), Ask::Icon::Warning);
}

void frmRunRaceLogic::ArrangeRunPanel()
{
    const int v = (fields.txtNoPennedVisible ? 1 : 0) + (fields.lblHandicapVisible ? 1 : 0);
    int top = kFirstTop[v];
    fields.txtTimerTimeTop = top;
    auto next = [&](int& fieldTop, bool shown) {
        if (!shown) return; // a hidden field keeps its place and takes no room
        top += kFieldStep;
        fieldTop = top;
    };
    next(fields.txtNoPennedTop, fields.txtNoPennedVisible);
    next(fields.txtPenaltyTimeTop, true);
    next(fields.lblHandicapTop, fields.lblHandicapVisible);
    next(fields.lblFinalTimeTop, true);
}

void frmRunRaceLogic::ResetEntryPanel()
{
    m_bZeroOut = true;
    fields.lblDrawNumber.clear();
    fields.lstName.clear();
    fields.lstStock.clear();
    // The same zeros a row click writes.
    fields.txtTimerTime = fields.txtPenaltyTime = fields.lblFinalTime = fields.txtNoPenned = QStringLiteral("0");
    fields.lblTimeStatus.clear();
    m_bZeroOut = false;
    m_panelEntryId = 0;
    m_panelSheet = 0;
}

void frmRunRaceLogic::ClearLoadedEvent()
{
    m_event = std::make_unique<clsEvent>();
    m_bEventLoaded = false;
    m_bRotationsSheet = m_bPerfsSheet = m_bPerfsWaiting = false;
    m_sectionLastRow.clear();
    m_perfLastRow.clear();
    m_names.reset();
    m_perfNames.reset();
    Grid::SheetBook& book = m_sheets.fpSpread10;
    book.SetSheetCount(1);
    book.SetSheetName(1, QStringLiteral("All"));
    book.SheetAt(1).SetMaxRows(0);
    fields.activeSheet = 1;
    fields.lstSection.Clear();
    fields.lstPerf.Clear();
    for (QString* field : {&fields.lblEventName, &fields.txtPerfName, &fields.lblNoOfJudges, &fields.lblJudgeFormat,
                           &fields.lblJudgeDiscard, &fields.lblLeadStatus, &fields.lblBio, &fields.lblTimeToFirst})
        field->clear();
    ResetEntryPanel();
}

bool frmRunRaceLogic::ActiveRowHasEntry() const
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    if (fields.activeSheet < 1 || fields.activeSheet > book.SheetCount()) return false;
    const Grid::SpreadSheet& sheet = book.SheetAt(fields.activeSheet);
    const int row = sheet.SelectedRow();
    if (row < 1 || row > sheet.MaxRows()) return false;
    return Values::Val(sheet.Tag(TagId, row)) >= 0;
}

void frmRunRaceLogic::cmdRideIn_Click()
{
    if (!m_bEventLoaded || !m_host.OpenRideIn) return;
    // The ride-in appends its entries to the event's list; their Perfs rows name horses from the
    // perf group as it stood at the load, so what the load's rows did not vouch for is read first.
    if (m_perfNames) m_perfNames->ReadGroup();
    const int before = m_event->EntryCnt;
    m_host.OpenRideIn();
    TakeInAdded(before + 1);
}

void frmRunRaceLogic::cmdViewResults_Click()
{
    const clsEvent& ev = *m_event;
    if (ev.ShowId == 0 || ev.EventId == 0 || !m_host.OpenResultsView) return;
    m_host.OpenResultsView(fields.cbxRace.Text(), ev.ShowId, ev.EventId, ev.EventName);
}

void frmRunRaceLogic::cmdPenGo_Click()
{
    if (fields.cbxRace.index < 0 || RaceId() < 0 || !m_host.OpenPenGo) return;
    m_host.OpenPenGo(RaceId(), fields.cbxRace.Text());
}

void frmRunRaceLogic::cmdManualPush_Click()
{
    if (!m_host.ManualPush) return;
    m_bManualPush = true;
    m_host.ManualPush();
    m_bManualPush = false;
}
