#pragma once
// The run page without its widgets: the chosen show and its events tree, the loaded event or go
// `m_oSEvent` with the run grid's "All", "Rotations" and "Perfs" sheets, the entry panel's layout by
// the event's format, the audit file's event line and the carried-over results.
#include "model/GoStanding.h"
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/grid/SheetBook.h"
#include "platform/grid/SpreadSheet.h"
#include "run/RankingSheetShown.h"
#include "run/RunFields.h"
#include "run/TimerLineAssembler.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EntrySheetLookups;
class PerfSheetLookups;
struct CarryOverListItem;
struct RecordedRun;
class TimerPort;
class ReadWatch;

class frmRunRaceLogic {
public:
    struct Sheets {
        Grid::SheetBook& fpSpread10; // the run grid
        Grid::SpreadSheet& fpRank;   // the entry's ranking summary
        Grid::SpreadSheet& vaspread2; // the standing over all gos, on "Ranking"
    };
    // What the judges' dialog is handed: the entry and how its event totals the scores.
    struct JudgesFor {
        qint64 raceId = 0;
        int eventId = 0, eventDrawId = 0, format = 0, discard = 0, judges = 0;
    };
    // What the logic needs of the window; one left unset does nothing.
    struct Host {
        // Shows the fields as they stand and lets pending window events run (a load's captions).
        std::function<void()> Yield;
        // Shows the fields as they stand at once, without letting window events run.
        std::function<void()> Paint;
        // The ride-in window, modal, on m_oSEvent.
        std::function<void()> OpenRideIn;
        // The run results view for that show and event.
        std::function<void(const QString& showName, qint64 raceId, int eventId, const QString& eventName)> OpenResultsView;
        // The create-gos window, modeless, for the show of that id and name.
        std::function<void(qint64 raceId, const QString& showName)> OpenPenGo;
        // Fills the next go when every go feeding it has run; after each saved run.
        std::function<void()> CheckGoComplete;
        // "Populate Nxt Go": fills the next go by hand.
        std::function<void()> ManualPush;
        // "CarryOvers": the events that hold copies of an entry, modal.
        std::function<void(const std::vector<CarryOverListItem>& items)> ShowCarryOvers;
        // The judges' scores dialog, modal, for that entry; the total on OK, nothing otherwise.
        std::function<std::optional<QString>(const JudgesFor& entry)> OpenJudges;
        // Runs a serial event's handling as the window runs a handler: the controls taken before, shown after.
        std::function<void(const std::function<void()>& handle)> OnComm;
    };

    explicit frmRunRaceLogic(Sheets sheets, Host host = {});
    ~frmRunRaceLogic();

    RunFields fields;
    Host& WindowHost() { return m_host; }

    // The loaded event or go; an empty event before the first load.
    clsEvent& m_oSEvent() { return *m_event; }
    bool EventLoaded() const { return m_bEventLoaded; }
    qint64 RaceId() const; // the chosen show's id; 0 for none
    bool m_bGoCreated = false;
    bool m_bZeroOut = false;
    bool AuditOn() const { return m_bAudit; }
    const GoStanding& Standing() const { return m_standing; }
    // The cutoff position field lost the focus, or a run was saved through "OK": the cutoff again,
    // and what the panel's entry needs to reach it.
    void lblCutoffPos_LostFocus();
    // The standing over every go that feeds the loaded event, read again; the ranking sheet redrawn.
    // At the event's load, the event's own go is built from the rows its load just kept.
    enum class OwnGo { Read, FromLoadedRows };
    void CalcAllGoRanking(OwnGo own = OwnGo::Read);

    void Form_Load();
    // The page became active: a go created since the tree was filled is listed.
    void Form_Activate();
    void cbxRace_Click();
    void LoadEventTree(qint64 raceId);
    void TreeView1_Expand(const QString& key);
    void TreeView1_Collapse(const QString& key);
    // Loads the node's event or go; nothing while a load is under way.
    // Both say so when a read of the event failed, and leave no event loaded and no row on view.
    ActionResult TreeView1_NodeClick(const QString& key);
    ActionResult LoadRunEvent(qint64 raceId, int eventId);
    void ArrangeRunPanel();
    bool ActiveRowHasEntry() const;
    void cmdRideIn_Click();
    void cmdViewResults_Click();
    void cmdPenGo_Click();
    void cmdManualPush_Click();
    // The file the audit lines are appended to.
    static QString AuditFile();

    // Tags every entry row carries in the same columns on every sheet: the entry's id, 1 (0 on a
    // header or rake row), the block's first row, the entry's index in the sheet's list, the
    // contestant's index; the rotation's or perf's index on "Rotations" and "Perfs".
    enum TagCol { TagId = 1, TagKind = 2, TagFirstRow = 3, TagIndex = 4, TagSlot = 5, TagGroup = 12, TagPerfIndex = 6 };
    enum AllCol {
        AllDraw = 1, AllTeam, AllContestant, AllStock, AllPosition, AllPen, AllPenalty, AllTimer, AllFinal, AllStatus, AllIndRate,
        AllTeamRate, AllTeamName, AllStockNo, AllHandicap, AllRot, AllPerf, AllHcApplied, AllAccumPen, AllAccumFt, AllTotalFt
    };
    enum RotCol {
        RotSectionDraw = 1, RotDraw, RotTeam, RotContestant, RotStock, RotPosition, RotPen, RotPenalty, RotTimer, RotFinal,
        RotStatus, RotIndRate, RotTeamRate, RotTeamName, RotStockNo, RotHandicap
    };
    enum PerfCol {
        PerfDraw = 1, PerfEvent, PerfEventDraw, PerfTeam, PerfContestant, PerfStock, PerfPosition, PerfPen, PerfPenalty, PerfTimer,
        PerfFinal, PerfStatus, PerfIndRate, PerfTeamRate, PerfTeamName, PerfStockNo, PerfHandicap
    };
    enum SheetKind { KindAll = 1, KindRotations = 2, KindPerfs = 3 };

    // Each adder puts entry j of its list on its own sheet, whatever sheet is on view.
    void AddAllGridEntry(int j);
    void AddGridEntry(int iSection, int j);
    void AddPerfGridEntry1(int iPerf, int j);
    int GetSectionLastRow(int i) const;
    int GetPerfLastRow(int i) const;
    QString GetSectionName(qint64 id) const;
    QString GetPerfName(qint64 id) const;
    // The entry object behind that entry's rows on the sheet of that kind; null when none.
    std::shared_ptr<clsEntry> FindMirrorEntry(qint64 showId, int eventId, int eventDrawId, int kind);
    // The title names the sheet on view; "Perfs" shown the first time gets its rows then. A failed
    // read of the perfs leaves no event loaded, as a failed load does.
    ActionResult fpSpread10_SheetChanged(int oldSheet, int newSheet);
    // The "Perfs" sheet's rows, read and built now if they still wait for the sheet's first showing.
    ActionResult FillPerfSheet();
    // The events that hold copies of the row's entry; a header or rake row opens nothing.
    void fpSpread10_DblClick(int col, int row);
    // The entry of a row of the sheet on view, through its tags; null on a row of no entry.
    std::shared_ptr<clsEntry> EntryOfRow(int sheet, int row);

    // A click on a row of the sheet on view: the panel and the announcer show its entry, the inputs
    // start from zero under m_bZeroOut. A header or rake row changes nothing.
    void fpSpread10_Click(int col, int row);
    // The timer or penalty field changed: the final time follows, except while the click resets them.
    void txtTimerTime_Change() { RecomputeFinalTime(); }
    void txtPenaltyTime_Change() { RecomputeFinalTime(); }
    // Enter in a field moves the focus on towards "OK"; it saves nothing.
    void EnterKey(const QString& control);
    // "OK" (F3) and "N/T" (F2): the run of the entry the panel shows, stored at once.
    ActionResult cmdRunOk_Click();
    ActionResult cmdRunNoTime_Click();

    // "&Next up" (F4): the panel moves to the next entry due to run; the focus goes to the timer.
    void cmdNextUp_Click();
    // "Recalc All": every run's final time again by the save's rule, in one transaction, then a reload.
    ActionResult cmdRecalc_Click();
    // A cell's edit ended: a changed "Stock #" on "All" is stored; other edits only change the cell.
    ActionResult fpSpread10_EditMode(int col, int row, int mode, bool changeMade);

    // "Judges Scores": the dialog for the entry of the row the user selected; its total into the timer field.
    ActionResult cmdJudge_Click();
    // "Excel": the sheet on view into "Results.xlsx" in the output folder, then opened.
    ActionResult cmdExcel_Click();
    // "Print": the sheet on view through the grid's print.
    void cmdPrintRun_Click();

private:
    void RecomputeFinalTime();
    // "n entries complete out of m" of the list the row's sheet shows: the event, its rotation or its perf.
    QString LeadStatus(int sheet, int row);
    ActionResult AcceptRun();
    ActionResult SaveRun();
    // The five result cells in the entry's first row on that sheet, and its rows in the run colour.
    void PaintRun(Grid::SpreadSheet& sheet, int first, int penCol, const clsEntry& e);
    // The run of `from` into each loaded copy of that entry and onto every sheet.
    void ShowRun(const RecordedRun& from, int shownSheet, int shownFirst);

    // A load under way: the grid gives way to the caption, and a click on the tree starts no other.
    ActionResult WhileLoading(const QString& caption, const std::function<ActionResult()>& load);
    void ClearLoadedEvent();
    // A load whose read failed: nothing of it stays on view; why, in the user's words.
    ActionResult Unread(const ReadWatch& watch);
    void ResetEntryPanel();
    void Caption(const QString& text);
    void WriteAuditEventLine();
    void LoadSectionList();
    void LoadPerfList();
    void LoadCarryOverResults();
    void LoadAllGrid();
    void LoadRotationGrid();
    void AddPerfSheet();
    void BuildPerfRows();
    void OpenTimerPort();
    void MSComm1_OnComm(const TimerLineAssembler::Piece& piece);
    void CalcTimeToBeat();
    // The standing's index of that entry of the event being run; -1 when it has none.
    int StandingIndexOf(int eventDrawId) const;
    // After a saved run, only while AutoRank is ticked: the entry moves without reading the gos again.
    void UpdateStanding(const RecordedRun& run);
    // Entries of the event's list from index `from` on (the ride-ins) join the standing of the loaded event.
    void TakeInAdded(int from);
    void ShowEntryRanking(int i);
    // lblCutoffNeeded: the cutoff time less that record's earlier gos; "0" without a cutoff position.
    void ShowCutoffNeeded(const RankTotal& r);
    void FillRankingGrid();
    // A clicked row: "To 1st" and the ranking panel of its entry.
    void ShowStandingOf(int eventDrawId);
    int SheetOf(const QString& name) const;
    // The rake line before entry j of a list: appended (All) or after the group's last row.
    void AddRake(Grid::SpreadSheet& sheet, std::vector<int>* lastRows, int group, int j, int kind);
    int Grow(Grid::SpreadSheet& sheet, std::vector<int>* lastRows, int group, int n, int kind);
    // Rows from `at` on moved down by n: their first-row tags and the GRow of their entries follow.
    void RowsMoved(Grid::SpreadSheet& sheet, int at, int n, int kind);
    void FillAllEntryRows(int first, int j);
    void FillGridEntryRows(int first, int iSection, int j);
    void FillPerfEntryRows(int first, int iPerf, int j);
    EntrySheetLookups& Names();
    PerfSheetLookups& PerfNames();

    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_event;
    bool m_bEventLoaded = false;
    bool m_bAudit = false;
    bool m_bRotationsSheet = false;
    bool m_bPerfsSheet = false;   // the "Perfs" sheet holds its rows
    bool m_bPerfsWaiting = false; // the "Perfs" sheet is there, its entries not yet read
    bool m_bManualPush = false;
    GoStanding m_standing; // the page's own; the event last rebuilt
    RankingSheetShown m_rankingShown;
    std::vector<int> m_sectionLastRow, m_perfLastRow;
    std::unique_ptr<EntrySheetLookups> m_names;
    std::unique_ptr<PerfSheetLookups> m_perfNames;
    // The entry the panel shows (its id and the sheet it was clicked on); 0 for none.
    int m_panelEntryId = 0;
    int m_panelSheet = 0;
    std::unique_ptr<TimerPort> m_timer;
};
