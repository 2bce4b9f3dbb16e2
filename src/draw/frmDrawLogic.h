#pragma once
// The draw screen without its widgets: the chosen show, the loaded event `m_oEvent` with its All,
// Rotations and Perfs sheets, the scope lists, the draws, team numbers and run statuses. The
// screen copies its boxes into `fields` before an action and shows them again after it; the grids
// are the screen's own sheets, filled and read here.
#include "draw/DrawFields.h"
#include "draw/DrawSheetData.h"
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/grid/SheetBook.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class EntrySheetLookups;
class rptDraw;
class Recordset;
struct CarryOverListItem;
struct EntryCheck;

class frmDrawLogic {
public:
    // The screen's grids.
    struct Sheets {
        Grid::SpreadSheet& fpSpread9; // events list
        Grid::SheetBook& fpSpread10;  // draw grid: "All", then "Rotations" and "Perfs" as the event has them
        Grid::SpreadSheet& fpSpread3; // "Assign Draw To": the draw scope
        Grid::SpreadSheet& fpSpread4; // the draw outputs' scope
        Grid::SpreadSheet& fpSpread2; // set conflicts
    };
    // What the logic needs of the window; a window left unset does not open.
    struct Host {
        // The create-gos window, modeless, for the show of that id and name.
        std::function<void(qint64 raceId, const QString& showName)> OpenPenGo;
        // The rotation and separation dialog, modal, on the loaded event itself; groups: "All" -1,
        // then each rotation by its index. The screen reloads the event afterwards.
        std::function<void(clsEvent& event, const Choice& groups)> OpenRotation;
        // "CarryOvers": the events that hold copies of an entry, modal.
        std::function<void(const std::vector<CarryOverListItem>& items)> ShowCarryOvers;
        // The checks of an update that was refused, modal, under that caption.
        std::function<void(const std::vector<EntryCheck>& results, const QString& caption)> ShowValidation;
        // Shows the working label now, before a long read.
        std::function<void()> ShowWorking;
        // Shows lblExpCnt now, while the export runs.
        std::function<void()> ShowExportCount;
    };

    explicit frmDrawLogic(Sheets sheets, Host host = {});
    ~frmDrawLogic();

    DrawFields fields;
    Host& WindowHost() { return m_host; }

    // The loaded event; an empty event before the first load.
    clsEvent& Event() { return *m_oEvent; }
    bool EventLoaded() const { return m_bEventLoaded; }
    qint64 RaceId() const; // the chosen show's id; 0 for none

    void Form_Load();
    // The chosen show's first gos by EventOrder, each followed by its gos.
    void cbxRace_Click();
    // Loads the event (or go) of that events-list row. A load whose read failed says so and leaves
    // no event loaded and no row on view.
    ActionResult fpSpread9_Click(int col, int row);
    // A click in the draw grid makes the clicked entry's rotation or perf (or "All") the draw scope.
    void fpSpread10_Click();
    void fpSpread10_SheetChanged(int oldSheet, int newSheet);
    void cmdGoTo_Click();
    void cmdGo_Click();
    void cmdRotations_Click();
    void fpSpread2_LostFocus() { fields.Frame1Visible = false; }
    void LoadRotationList();
    void LoadPerfList();
    void LoadMemberCombo();
    // Events list columns; the name cell's tag is the event's id; a go's entries cell is tagged 1.
    enum EventsCol { ColEventName = 1, ColEventEntries = 2, ColEventParent = 3 };
    // Scope lists: name (tag = index), kind.
    enum ScopeKind { ScopeAll = 0, ScopeRotation = 1, ScopePerf = 2 };
    void AddScopeRow(const QString& name, int index, int kind);
    struct Scope {
        int index = -1;
        int kind = ScopeAll;
    };
    Scope DrawScope() const; // the selected row of "Assign Draw To"
    int RotationsSheet() const { return m_bRotationsSheet ? m_iRotationsSheet : 0; }
    int PerfsSheet() const { return m_bPerfsSheet ? m_iPerfsSheet : 0; }

    enum AllCol {
        AllDraw = 1, AllTeam = 2, AllContestant = 3, AllStock = 4, AllPosition = 5, AllPen = 6, AllPenalty = 7, AllTimer = 8,
        AllFinal = 9, AllStatus = 10, AllIndRate = 11, AllTeamRate = 12, AllTeamName = 13, AllStockNo = 14, AllHandicap = 15,
        AllRot = 16, AllPerf = 17, AllBackNo = 18, AllCoEvent = 19, AllCoDraw = 20
    };
    enum RotCol {
        RotSectionDraw = 1, RotDraw = 2, RotContestant = 3, RotStock = 4, RotPosition = 5, RotPen = 6, RotPenalty = 7,
        RotTimer = 8, RotFinal = 9, RotStatus = 10, RotIndRate = 11, RotTeamRate = 12, RotTeamName = 13, RotStockNo = 14,
        RotHandicap = 15
    };
    enum PerfCol {
        PerfDraw = 1, PerfEvent = 2, PerfEventDraw = 3, PerfTeam = 4, PerfContestant = 5, PerfStock = 6, PerfPosition = 7,
        PerfPen = 8, PerfPenalty = 9, PerfTimer = 10, PerfFinal = 11, PerfStatus = 12, PerfIndRate = 13, PerfTeamRate = 14,
        PerfTeamName = 15, PerfStockNo = 16, PerfHandicap = 17
    };
    // Tags every entry row carries: the entry's id, 1 (0 on a header row), the block's first row,
    // the entry's index in the list the sheet shows, the contestant's index; the rotation's or
    // perf's index on the Rotations and Perfs sheets.
    enum TagCol { TagId = 1, TagKind = 2, TagFirstRow = 3, TagIndex = 4, TagSlot = 5, TagGroup = 12 };

    void LoadAllSheet();
    void PaintAllRow(int i);
    void RefreshAllRow(int firstRow, int i);
    void LoadRotationSheet();
    void PaintRotationRow(int i, int j);
    void RefreshRotationRow(int firstRow, int i, int j);
    // Only the cells of the event's numbers that entry's block shows (a whole-event draw changes no other).
    void RefreshRotationNumbers(int firstRow, int i, int j);
    int GetRotationLastRow(int i) const;
    void SetRotationLastRow(int i, int row);
    void LoadPerfSheet();
    void PaintPerfRow(int p, int j);
    void RefreshPerfRow(int firstRow, int p, int j);
    void RefreshPerfNumbers(int firstRow, int p, int j);
    int GetPerfLastRow(int p) const;
    void SetPerfLastRow(int p, int row);
    // Rotation and perf names and ids through the hidden lists: "0" for a name none has,
    // "Unassigned" for an id none has.
    QString GetRotationIdByName(const QString& name) const;
    QString GetRotationNameById(qint64 id) const;
    QString GetPerfIdByName(const QString& name) const;
    QString GetPerfNameById(qint64 id) const;

    // Runs every option that is set, in the order Random, As Entered, Reverse, Unassign, Align.
    ActionResult cmdGoDraw_Click();
    ActionResult DrawRandom();
    ActionResult DrawAsEntered();
    ActionResult DrawReverse();
    ActionResult UnassignDraw();
    ActionResult AlignDrawToRotations();
    void SyncSectionDrawNumbers();
    void SyncPerfDrawNumbers();
    void SyncEventDrawFromSections();

    ActionResult cmdAssignTeamNo_Click();
    ActionResult cmdResetTeamNo_Click();
    ActionResult cmdResetTeamToDraw_Click();

    ActionResult cmdVet_Click();
    ActionResult cmdScratch_Click();
    ActionResult cmdOK_Click();
    ActionResult cmdRemove_Click();

    // The selected entry trades places with the block just above (below) it on the sheet on view,
    // within its rotation or perf; the moved entry stays selected.
    ActionResult cmdMoveUp_Click();
    ActionResult cmdMoveDn_Click();
    // The entries whose numbers "From" and "To" show on the sheet on view trade places.
    ActionResult cmdSwap_Click();
    // Entries a and b of the list the sheet on view shows (on Rotations and Perfs that of rotation or
    // perf `group`) trade places: each place keeps its number, both blocks are written again.
    ActionResult SwapDrawPositions(int a, int b, int firstA, int firstB, int group);
    // Every entry whose draw number is in the typed range goes into the chosen rotation (perf),
    // without a number there; that kind's sheet and scope rows are rebuilt.
    ActionResult cmdChangeSection_Click();
    ActionResult cmdChangePerf_Click();

    int GetSetSize(qint64 iRaceId, int iEventId) const;
    // Stores the set size and rebuilds the Rotations sheet.
    ActionResult SetSetSize(qint64 iRaceId, int iEventId, int iEventSetSize);
    // Leaving the box stores its size for the loaded event when it differs from the stored one.
    ActionResult txtSetSize_LostFocus();
    // Lists in fpSpread2 every member with two or more runs in one set, and shows the frame.
    void cmdCheckSetConflicts_Click();
    // After a question, one pass of the resolver; then the event is loaded again.
    ActionResult cmdResolve_Click();
    // One pass over the loaded event, written in one transaction (the loaded objects stay as they were).
    ActionResult ResolveConflicts(int iSetSize);

    // A cell edit of the sheet on view ended (mode 0): the typed draw number, rotation draw number,
    // stock number, rotation or perf goes into the database and every loaded copy of the row's entry.
    ActionResult fpSpread10_EditMode(int col, int row, int mode, bool changeMade);
    // The events that hold carry-over copies of the row's entry.
    void fpSpread10_DblClick(int col, int row);
    // On column 1: the row's ids in a "Debug" box.
    void fpSpread10_RightClick(int clickType, int col, int row);
    // The Update tab's member and horse into the selected slot of the entry selected on All, once
    // the entry passes the caps; when refused, the checks show and nothing is written.
    ActionResult cmdUpdateEntry_Click();
    // The chosen member's active horses into cbxHorse.
    void cbxName_Click();
    // The member list drops open: it takes in what other workstations wrote since, keeping the
    // chosen member; one no longer listed takes his horses with him.
    void cbxName_DropDown();

    // The column chooser's moves; false when nothing moved.
    bool cmdAddDisplay_Click();
    bool cmdRemoveDisplay_Click();
    // Builds the draw sheet of the scope chosen in fpSpread4 and makes it the current report; with no
    // rows the current report is dropped and the result says so. Skipped without a show, event or scope.
    ActionResult cmdDrawCalc_Click();
    // The last Calc's report of the loaded event; null when none.
    std::shared_ptr<rptDraw> DrawReport() const { return m_rptDraw; }
    std::shared_ptr<const Recordset> PrevGoTotals() const { return m_oTotal; }
    // "Export": with optAdvExcel the workbook "Draw.xlsx" of a fresh sheet of the scope on screen, in
    // the output folder, opened; else with optHtml the last Calc's pages as "Draw.html" there, counted
    // in lblExpCnt and then "Complete."; with neither, nothing. A failure says why and writes no file.
    ActionResult cmdExport_Click();

private:
    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_oEvent;
    bool m_bEventLoaded = false;
    bool m_bRotationsSheet = false;
    int m_iRotationsSheet = 0;
    bool m_bPerfsSheet = false;
    int m_iPerfsSheet = 0;

    std::shared_ptr<rptDraw> m_rptDraw;
    std::shared_ptr<const Recordset> m_oTotal; // kept across Calcs
    // The sheet's request from the scope row, options and title on screen; none without a show,
    // event or scope.
    std::optional<DrawSheet::Request> OutputRequest() const;
    // Reads the previous-go totals afresh when the chosen columns show them; m_oTotal keeps the
    // last good read, a failed one leaves it as it was.
    ActionResult ReadPrevGoTotals(qint64 raceId, const QStringList& selected);
    ActionResult ExportDrawExcel();
    ActionResult ExportDrawHtml();

    void ListEvents(qint64 raceId);
    void ClearLoadedEvent();
    void SelectScope(int kind, int index);
    void RemoveScopeRows(int kind);
    void SortScopeRows();

    std::shared_ptr<EntrySheetLookups> m_lookups; // names beside the loaded objects, read once per load
    EntrySheetLookups& Lookups();
    // Paints entry i's block on rows that exist, from row first.
    void PaintAllBlock(int first, int i);
    // Entry i's colours on its block: the shading of its place, late text, the editable cells, the copied mark.
    void PaintAllColours(int first, int i);
    // True when the block at first shows the colours PaintAllColours gives entry i there.
    bool AllColoursShown(int first, int i);
    Grid::SpreadSheet& AllSheet() { return m_sheets.fpSpread10.SheetAt(1); }
    // The Rotations and Perfs sheets shade every second entry's block; the others keep the sheet's back.
    static std::optional<Grid::Bgr> ShadeOf(int j);
    void AddRotationHeader(Grid::SpreadSheet& sheet, int i, int row);
    void AddPerfHeader(Grid::SpreadSheet& sheet, int p, int row);
    // Entry j's block of rotation i (perf p) on rows that exist, from row first.
    void PaintRotationBlock(int first, int i, int j);
    void PaintPerfBlock(int first, int p, int j);
    // The last sheet row used so far by each rotation's (perf's) part of its sheet, by index: the
    // header row, then the last row of each painted block. Emptied on every load.
    std::vector<int> m_rotationLastRow;
    std::vector<int> m_perfLastRow;

    enum class DrawWay { Random, AsEntered, Reverse };
    ActionResult Draw(DrawWay way);
    // After a whole-event draw the sheets keep their shape: each block is written again where it
    // stands (the All sheet in the new order), which shows what a rebuild would, without one. The
    // Rotations and Perfs sheets keep their order: only the event's numbers change there.
    void RepaintAllSheet();
    void RepaintGroupSheet(int sheetIndex, bool perfs);

    void ShowTeamNumbers();

    ActionResult SetStatus(const QString& status, const QString& title);
    // The row of an entry the user picked on that sheet; else 0, after saying what to pick.
    static int PickedEntryRow(const Grid::SpreadSheet* sheet, const QString& title);
    // How a question names an entry: its contestants and its draw number.
    static QString EntryLabel(clsEntry& entry);
    // Takes the entry's blocks off every sheet; the rows left are tagged by where they now stand.
    void RemoveGridRows(int id);
    void Retag(Grid::SpreadSheet& sheet, bool groups); // groups: a Rotations or Perfs sheet

    enum class OnView { All, Rotations, Perfs };
    OnView SheetOnView() const;
    Grid::SpreadSheet* ViewedSheet(); // null when the sheet number names none
    Grid::SpreadSheet* SheetOf(OnView view);
    // The entry at index i of the list that sheet shows; null outside it.
    std::shared_ptr<clsEntry> PlacedEntry(OnView view, int group, int i);
    void RefreshBlock(OnView view, int firstRow, int group, int i);
    // The other sheets show the entries as they now are (their own numbers travel with them).
    void RefreshElsewhere(OnView view, const std::vector<int>& ids);
    ActionResult MoveToNeighbour(int step);
    // The All sheet's Rot or Perf column of the moved entries.
    void ShowMovedIn(const std::vector<int>& ids, int col, const QString& name);
    // The entry behind a row of a sheet, as the list that sheet shows holds it.
    struct RowEntry {
        std::shared_ptr<clsEntry> entry;
        int sheet = 0;  // the sheet's index
        int index = -1; // in the sheet's list
        int group = -1; // the rotation or perf (Rotations and Perfs sheets)
        int first = 0;  // the block's first row
    };
    RowEntry EntryAtRow(int sheetIndex, int row); // entry null: none
    // Every loaded object of that entry: the event's, its rotations' and its perfs'.
    std::vector<clsEntry*> LoadedCopies(int eventDrawId);
    // The entry's blocks written again from the objects on every sheet but skipSheet.
    void RefreshEntryBlocks(int eventDrawId, int skipSheet = 0);
    // The rotations (perfs) and their sheet built again after an entry changed its rotation (perf).
    void RebuildRotations();
    void RebuildPerfs();
    // The kept entry rows (one per contestant slot; slot 0 for every slot) of that entry take the values.
    void PatchKeptRows(int eventDrawId, int entryOrder, const std::vector<std::pair<QString, QVariant>>& values);
};
