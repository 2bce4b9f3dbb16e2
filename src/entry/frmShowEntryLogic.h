#pragma once
// The Show Entry screen without its widgets: the chosen show, the loaded event `m_oEvent` with its
// sheets, and the entry panel's lines and pickers. The screen copies its boxes into `fields` before
// an action and shows them again after it; the grids are the screen's own sheets, filled and read here.
#include "entry/EntryFields.h"
#include "entry/EntryLine.h"
#include "model/EntryValidation.h"
#include "entry/dlgCarryOverLogic.h"
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/grid/SheetBook.h"
#include "platform/grid/SpreadSheet.h"
#include "sheets/DrawPotHandOff.h"
#include "sheets/EntryPanel.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class frmShowEntryLogic : public EntryPanel {
public:
    // The screen's grids.
    struct Sheets {
        Grid::SpreadSheet& fpSpread9;  // events list
        Grid::SpreadSheet& fpSpread8;  // entry lines
        Grid::SheetBook& fpSpread10;   // entries grid: "All", then "Rotations", "Perfs", "Alpha" as the event has them
        Grid::SpreadSheet& fpSpread11; // position count pop-up
        Grid::SpreadSheet& fpSpread12; // carry-over pop-up
    };
    // What the logic needs of the window.
    struct Host {
        // The quick-add member and add-rating dialogs, shown modally; unset: nothing is added.
        std::function<std::optional<NewMember>(const AddMemberRequest&)> AddMember;
        std::function<bool(const AddRatingRequest&)> AddRating;
        // Shows lblWorking in the hidden grid's place at once, while an event's sheets are built.
        std::function<void()> ShowLoading;
        // The validation dialog of an add, under its caption; unset: not shown.
        std::function<void(const ValidationResults&, const QString& caption)> ValidateUpdate;
        // The carry-over source choice, shown modally: the row chosen at OK; nothing when closed otherwise.
        std::function<std::optional<CarryOverChoice>(const CarryOverRequest&)> CarryOver;
        // The "All" sheet on view, scrolled to its last row.
        std::function<void()> ShowAllSheetEnd;
        // The focus in the header picker with its list open.
        std::function<void()> FocusHeaderPicker;
        // The balance page's contestant set to this member ("Last, First", member id); unset: none.
        std::function<void(const QString& name, qint64 memberId)> SetBalanceContestant;
        // The balance page's fee, payment and balance captions for the contestant it shows; unset: empty.
        struct BalanceCaptions {
            QString lblFee, lblPayment, lblBalance;
        };
        std::function<BalanceCaptions()> Balance;
        // The balance page on the entry panel's contestant (its picker's text and member, 0 for none).
        std::function<void(const QString& name, qint64 memberId)> SyncBalanceContestant;
        // The chosen show's other fees onto the balance page.
        std::function<void()> LoadShowFees;
        // The balance page's stock column as the loaded event needs it.
        std::function<void(const QString& eventStockReq, const QString& eventFormat)> StockColumn;
        // The stall panel's buildings list filled, once as the screen loads.
        std::function<void()> LoadStallBuildings;
        // What the draw-pot window works on (sheets/DrawPotHandOff.h).
        using DrawPotPosition = ::DrawPotPosition;
        using DrawPotHandOff = ::DrawPotHandOff;
        struct RoundRobinHandOff {
            qint64 ShowId = 0;
            int EventId = 0;
        };
        // The draw-pot window, shown modally; it answers 0 when nothing was saved, 1 when the result
        // became a new event, 2 when the event was changed in place. Unset: nothing opens.
        std::function<int(DrawPotHandOff&)> DrawPot;
        // The round-robin window, shown modally. Unset: nothing opens.
        std::function<void(const RoundRobinHandOff&)> RoundRobin;
        // The entry report, shown modally for the loaded event (null when none is loaded).
        std::function<void(clsEvent*)> PrintEntry;
        // Shows the overview's progress caption at once, while the overview is still being built.
        std::function<void()> ShowWorking;
    };

    frmShowEntryLogic(Sheets sheets, Host host = {});
    ~frmShowEntryLogic() override;

    EntryFields fields;

    // The loaded event; an empty event before the first load.
    clsEvent& Event() { return *m_oEvent; }
    const clsEvent& Event() const { return *m_oEvent; }
    qint64 RaceId() const; // the chosen show's id; 0 for none

    // Opening the screen: shows, carry-over strip, teams, the last show chosen, the member pickers.
    void Form_Load();
    // The basic entry panel set for the loaded event.
    void SetupEntryPanel();
    // The screen's keys: Ctrl with E, U, R or P (neither Shift nor Alt) act and are consumed; any
    // other key reaches the focused control.
    enum class Shortcut { None, AddEntry, Update, Remove, PrintList };
    static Shortcut ShortcutFor(int key, Qt::KeyboardModifiers modifiers);

    // The chosen show's events with their gos. Another show than the loaded event's drops that event.
    void cbxRace_Click();
    // An events list row clicked: that event (or go) loaded; the list is disabled meanwhile. A load
    // whose read failed says so and leaves no event loaded and no entry on view.
    ActionResult fpSpread9_Click(int col, int row);
    ActionResult LoadEvent(int col, int row);
    // Every row's "# of Entries" as the database counts it now: an add, a copy or a removal changes
    // the loaded event's count and those of the events its copies went to.
    void RefreshEventCounts();
    // The rows of the events an action wrote entries into, each raised by the entries it wrote there
    // (event id -> entries): an add counts its own without a count over the whole show.
    void AddToEventCounts(const QHash<int, int>& added);
    // The loaded event's fee for a position: its EventRoles amount, else the per-contestant share.
    double GetPositionFee(const QString& position) const override;
    // Events list columns; the name cell's tag is the event's id.
    enum EventsCol { ColEventName = 1, ColEventEntries = 2, ColEventParent = 3 };

    // Builds the "All" sheet (sheet 1) from the loaded event's entries; the grid keeps that one sheet.
    void LoadAllSheet();
    // Appends the block of the loaded event's entry at position p (0-based) after the sheet's last block.
    void AddAllGridEntry(int p);
    // Columns of the "All" sheet.
    enum AllCol {
        AllEntryId = 1, AllDraw = 2, AllPickDraw = 3, AllContestant = 4, AllStock = 5, AllPosition = 6, AllPen = 7,
        AllPenalty = 8, AllTimer = 9, AllFinal = 10, AllStatus = 11, AllIndRate = 12, AllTeamRate = 13, AllTeam = 14,
        AllStockNo = 15, AllHandicap = 16, AllRotName = 17, AllPerfName = 18, AllFees = 19, AllFeeDesc = 20, AllRot = 21,
        AllRotDraw = 22, AllPerf = 23, AllPaid = 24, AllCoEvent = 25, AllCoDraw = 26
    };

    // Adds the "Rotations" sheet after the existing ones: each rotation's header row, then its entries.
    void LoadRotationSheet();
    // Appends entry j of rotation i's list below rotation i's last block; the rotations below move down.
    void AddRotationGridEntries(int i, int j);
    // The last row of rotation i's part of the sheet (its header row while it has no entries); 0 when none.
    int GetRotationLastRow(int i) const;

    // Refills the member pickers from the in-memory member list.
    void LoadMembers();
    // A member picker drops open: the list takes in what other workstations wrote since, each
    // picker keeping its member.
    void MemberPicker_DropDown();
    // Raised by every refill, so the window rebuilds its member list only when it changed.
    int MembersVersion() const { return m_membersVersion; }
    // Entry-line grid columns.
    enum LineCol {
        ColLineIR = 1, ColLineIRCap, ColLineContestant, ColLineStock, ColLineAmount, ColLinePosition, ColLineTeam,
        ColLineEntries, ColLineMaxEntry, ColLineDrawEntries, ColLineMaxEntries, ColLinePaid
    };
    // The twelve columns with their headers, cell kinds and widths.
    void SetupLineGrid();
    // Line 0 is the grid's active row; SetEntryLine stores that row back into line. Max Entries is
    // left alone.
    void SetEntryLine(int& line, const EntryLine& entryLine);
    EntryLine GetEntryLine(int line) const;
    // The rating every line lookup uses: the member's for the event's association and the position
    // ("None" in any case or empty: the rating without position).
    double LineRating(qint64 memberId, const QString& position) const override;
    // Team rating with its colour, the IR cells against the caps, the counts against Max Entries.
    void ShowTeamRating() override;
    static int CountMemberEntries(qint64 showId, int eventId, qint64 memberId);

    // Tab (or Enter) leaving the name or horse picker: a typed name that is no member offers the
    // quick-add, a typed horse that is none the horse's add; the other pickers are the panel's.
    void cbxName_LostFocus(bool tabDown);
    void cbxHorse_LostFocus(bool tabDown);
    // The window fills the host's dialogs after the logic is made.
    Host& WindowHost() { return m_host; }

    // "Add &Entry": the panel's lines as "# of entries" new entries of the loaded event, each checked,
    // then the lines' draw entries; all of them with their payments and carry-over copies in one
    // transaction, put on the sheets once it is committed. Refusals and questions go through the
    // dialog seam; a failed write is returned.
    ActionResult cmdAdd_Click();
    // A created entry into the loaded event, rotation r and perf p (-1: none), and onto the sheets.
    // displayOrderHint stands in for an entry without a display order.
    void AddEntryToEvent(clsEntry& entry, int displayOrderHint, int r, int p);
    // Each line's "# Draw Entries" as draw entries of its member, with open slots for the partners,
    // in one transaction.
    ActionResult AddDrawEntries();
    // "Carry Over" of the basic and of the roping panel: the source of the next add or update.
    void cmdCarryOver_Click();
    void cmdRopCarryOver_Click();

    // The roping panel: the header half is entry line 1, the heeler half line 2 (roper[0], roper[1]).
    void cbxHeader_Click() { RoperChosen(0); }
    void cbxHeeler_Click() { RoperChosen(1); }
    void txtHeaderNumber_LostFocus() { RoperNumberTyped(0); }
    void txtHeelerNumber_LostFocus() { RoperNumberTyped(1); }
    // A rating typed for the chosen roper is stored at once.
    ActionResult txtHeaderRating_Change() { return RoperRatingTyped(0); }
    ActionResult txtHeelerRating_Change() { return RoperRatingTyped(1); }
    void txtHeaderDraw_Change() { RoperDrawsTyped(0); }
    void txtHeelerDraw_Change() { RoperDrawsTyped(1); }
    void cbxHeader_LostFocus(bool tabDown) { RoperLeft(0, tabDown); }
    void cbxHeeler_LostFocus(bool tabDown) { RoperLeft(1, tabDown); }
    // The roping panel's "Add &Entry": the pick entry of both ropers and each one's draw entries.
    ActionResult cmdAddRoper_Click();

    // A click on the entries grid. On "All": the row's entry into the entry lines and the carry-over
    // choice; the panel then holds that entry, the one an update applies to. On "Alpha": the entry's
    // first rows selected on "All" and "Rotations". Other sheets: nothing.
    void fpSpread10_Click(int col, int row);
    // "&Update": the lines and the carry-over choice written into the loaded entry (its contestant
    // rows in place) and into its copies, with copies made into linked events that have none, all
    // in one write transaction. Refused, with a message, when the selected row is not the loaded
    // entry's; refused with the "Update Entry" dialog when a cap check of the entry or a copy fails.
    ActionResult cmdUpdateEntry_Click();
    // "&Remove": the "All" sheet's selected entry, after a question that counts its copies; the
    // copies stay as entries of their own.
    ActionResult cmdRemove_Click();
    // The entry the panel was loaded from (its EventDrawId); 0 when none.
    int LoadedEventDrawId() const;

    // The entries grid's cell events; they act on the "All" sheet only. An edit that ends with a
    // change writes the cell to the entry behind the row and puts it into the loaded objects; the
    // entry's rows then show what is stored.
    ActionResult fpSpread10_EditMode(int col, int row, int mode, bool changeMade);
    // The contestant column: the contestant's information box; other columns that do not edit: the
    // carry-over popup.
    void fpSpread10_DblClick(int col, int row);
    // The entry-id column: the ids box.
    void fpSpread10_RightClick(int clickType, int col, int row);
    // The tip of a cell; false shows none.
    bool fpSpread10_TextTipFetch(int col, int row, QString& tipText);

    // A slot's fee or paid mark stored on the balance page, put into the loaded entry, its rows and
    // the panel's line, so that an update cannot write the old value back.
    void SlotStored(qint64 showId, int eventId, int eventDrawId, int entryOrder, std::optional<double> fee, std::optional<bool> paid);

    // The carry-over popup for the "All" sheet's selected row: the entry's copies, then the other
    // entries of the show with the same contestants.
    void ShowCarryOverInfo();
    void fpSpread12_LostFocus();
    // The position-count popup: the loaded event's contestants by position, "Unassigned" first.
    void cmdPosCnt_Click();
    void LoadPositionCount();
    void fpSpread11_LostFocus();

    // Adds the "Perfs" sheet: each perf's header row, then its entries (those of every go of the perf group).
    void LoadPerfSheet();
    // Appends the rows of entry j of perf p's list (0-based) at the end of that perf's block; the perfs
    // below move down with their rows.
    void AddPerfGridEntry1(int p, int j);
    // The last row of perf p's block (its header row while it has no entries); 0 when none.
    int GetPerfLastRow(int p) const;
    // Adds the "Alpha" sheet, always the last: every contestant slot of every entry, by contestant name.
    void LoadAlphaSheet();
    // Takes the rows of the entry on this All-sheet row off every sheet: All, Rotations, Perfs, Alpha.
    void RemoveGridEntry(int allRow);
    // The first sheet of this name, from 1; 1 when the grid has none.
    int FindSheetIndex(const QString& name) const;
    // The sheet now on show names itself in the title line; the Alpha sheet leaves it as it was.
    void fpSpread10_SheetChanged(int oldSheet, int newSheet);
    // The hidden lists lstSection and lstPerf: "Unassigned" (-1), then the loaded event's rotations
    // (its perf group's perfs) with their ids, as the database holds them.
    void LoadRotationList();
    void LoadPerfList();
    // A rotation's (perf's) name by its id, "Unassigned" for none; its id by its name as text, "0" for none.
    QString GetSectionName(qint64 sectionId) const;
    QString GetPerfName(qint64 perfId) const;
    QString GetSectionIdByName(const QString& name) const;
    QString GetPerfIdByName(const QString& name) const;
    // Columns of the "Perfs" and "Alpha" sheets.
    enum PerfCol {
        PerfRunDraw = 1, PerfEvent = 2, PerfDrawNo = 3, PerfEntryId = 4, PerfContestant = 5, PerfStock = 6, PerfPosition = 7,
        PerfPen = 8, PerfPenalty = 9, PerfTimer = 10, PerfFinal = 11, PerfStatus = 12, PerfIndRate = 13, PerfTeamRate = 14,
        PerfTeam = 15, PerfStockNo = 16, PerfHandicap = 17
    };
    enum AlphaCol {
        AlphaEntryId = 1, AlphaDraw = 2, AlphaContestant = 3, AlphaStock = 4, AlphaPosition = 5, AlphaWith = 6,
        AlphaIndRate = 7, AlphaRot = 8, AlphaPerf = 9, AlphaFees = 10, AlphaFeeDesc = 11, AlphaPaid = 12
    };

    // The "Entry Detail" overview and the "Entry Reports" list sheet as they are designed.
    void SetupReportSheets(Grid::SpreadSheet& fpSpread1, Grid::SpreadSheet& grdRunOrder);
    // "Refresh": the chosen show's overview, every group collapsed.
    void cmdLoadEvents_Click(Grid::SpreadSheet& fpSpread1);
    // A click on a group's picture opens or closes the group.
    void fpSpread1_Click(Grid::SpreadSheet& fpSpread1, int col, int row);
    // "Expand All" / "Contract All": every group with entries changes state.
    void cmdExpandAll_Click(Grid::SpreadSheet& fpSpread1);
    // "Entry List", "Entries By Position": the loaded event's lists; nothing without a show and an event.
    void cmdEntryList_Click(Grid::SpreadSheet& grdRunOrder);
    void cmdByPosition_Click(Grid::SpreadSheet& grdRunOrder);
    // "&Print Entry List": the entry report for the loaded event.
    void cmdPrintEntryList_Click();
    // The loaded event handed to the draw pot, reloaded or the events list rebuilt as it answers.
    void cmdDrawPot_Click();
    void cmdRR_Click();
    int DrawPotStatus() const { return m_iDrawPotStatus; }
    // The most positions the draw pot takes; an event with more opens nothing.
    static constexpr int kDrawPotPositions = 51;

private:
    Sheets m_sheets;
    Host m_host;
    std::unique_ptr<clsEvent> m_oEvent;
    // Screen state shared by every part of the screen.
    int m_lCurLine = 0;
    bool m_bRoperAdd = false;
    bool m_bHasRotations = false;
    bool m_bHasPerfs = false;
    bool m_bLoadingMembers = false;
    bool m_bSkipPickerClick = false;
    int m_iDrawPotStatus = 0;

    void ResetCarryOverStrip(const QString& eventText);
    // A typed name that picks no member: the quick-add member dialog with its "Last, First", and
    // lblName and lblMemberId the member it made (empty and "0" when it made none).
    void QuickAddMember(const QString& typed, int eventId, int assocId);

    void ListEvents(qint64 raceId);
    // Drops the loaded event and what the panel's lines hold of it.
    void ClearLoadedEvent();
    void FillRotationPickers();
    // The rotation and perf pickers shown as the event needs them, with the Rotations and Perfs sheets.
    void ShowRotationsAndPerfs();

    // Names beside the loaded objects, read by LoadAllSheet for the event being loaded.
    std::shared_ptr<class EntrySheetLookups> m_sheetLookups;
    EntrySheetLookups& SheetLookups(); // read anew when it is not the loaded event's
    void SetupAllSheet(Grid::SpreadSheet& sheet);
    void PaintAllRow(Grid::SpreadSheet& sheet, int firstRow, int p);

    // The last row of each rotation's part of the "Rotations" sheet, by its index in the event's list.
    std::vector<int> m_rotationLastRow;
    void SetRotationLastRow(int i, int row);
    Grid::SpreadSheet* RotationSheet();
    void PaintRotationRow(Grid::SpreadSheet& sheet, int firstRow, int i, int j);
    void AddRotationHeader(Grid::SpreadSheet& sheet, int i);

    EntryPanelFields& Pickers() override { return fields; }
    bool LinesActive() const override { return RaceId() != 0; }
    int LineCount() const override;
    bool TakeClickedLine(int row) override;
    int CurrentLine() const override { return m_lCurLine; }
    bool PickerLine(int& row) const override;
    int LineEntryCount(qint64 memberId) const override;
    void MemberChosen(const QString& name, qint64 memberId) override;
    // The typed text of an editable picker picks the item it names; none when it names none.
    void ResolveNamePick();
    void ResolveHorsePick();
    int m_membersVersion = 0;
    // Where new entries go: rotation r and perf p of the loaded event (p -1 for "Unassigned").
    AddTarget ChosenTarget();
    // An event of the chosen show is loaded and the panel is set for it.
    bool EventLoaded() const;
    // The lines' draw entries written in the caller's transaction (entriesBefore: the entries of
    // the same add written before them); put on the sheets with ShowDrawEntries once committed.
    ActionResult WriteDrawEntries(const AddTarget& target, int entriesBefore, std::vector<std::shared_ptr<clsEntry>>& draws);
    void ShowDrawEntries(const AddTarget& target, const std::vector<std::shared_ptr<clsEntry>>& draws);
    void RefreshLineCounts();
    void ShowAllSheetEnd();
    void OpenCarryOver(const CarryOverRequest& request);
    void RoperChosen(int half);
    void RoperNumberTyped(int half);
    ActionResult RoperRatingTyped(int half);
    void RoperDrawsTyped(int half);
    void RoperLeft(int half, bool tabDown);
    qint64 RoperMemberId(int half) const;
    // The entry whose lines the panel holds, by its event and id.
    struct LoadedEntry {
        qint64 showId = 0;
        int eventId = 0;
        int eventDrawId = 0;
    };
    LoadedEntry m_loadedEntry;
    void LoadEntryIntoPanel(int row);
    void SelectAlphaEntry(int row);
    // The roping panel's pickers on the loaded entry's header and heeler.
    void LoadRopers(clsEntry& entry);
    // The loaded event's entry behind the selected row of the "All" sheet (by the row's EventDrawId);
    // -1 when none.
    int SelectedAllEntry();
    // Whether the user chose a row of the "All" sheet (a current cell the program set is no choice);
    // without one, says what to select for the action named ("update", "remove").
    bool AllRowPicked(const QString& action, const QString& title);
    // The copies of the entry checked with the panel's lines, then rewritten; see the source.
    struct CopyUpdate;
    ActionResult CheckCopies(int eventDrawId, const std::vector<EntryLine>& lines, bool skipDuplicates, CopyUpdate& out);
    ActionResult ReplaceEntryContestants(int eventDrawId, const std::vector<EntryLine>& lines, CopyUpdate& checked,
                                         const QString& stamp);
    void RefreshUpdatedRows(clsEntry& entry, const std::vector<EntryLine>& lines);
    // The entry behind an All-sheet row, found by the row's EventDrawId, with the slot of the row
    // and every loaded record of that entry (the event's own first, then its rotation and perf records).
    struct RowEntry {
        std::shared_ptr<clsEntry> entry;
        int index = -1; // in the event's list
        int slot = 0;
        std::vector<clsEntry*> records;
    };
    std::optional<RowEntry> AllRowEntry(int row);
    bool AllSheetActive() const;
    // The entry's rows of the All sheet painted again from the loaded objects.
    void RepaintAllEntry(const RowEntry& r);
    // The entry's record moved into the list of the rotation (or perf) it now names, so that the
    // lists count it where it is; the Rotations and Perfs sheets show it as built.
    void MoveRecord(const RowEntry& r, bool rotation);
    ActionResult EditDrawNumber(RowEntry& r, int col, int row);
    ActionResult EditRotationDraw(RowEntry& r, int col, int row);
    ActionResult EditPaid(RowEntry& r, int col, int row);
    QString MemberAddress(qint64 memberId, const QString& separator, const QStringList& labels) const;
    void OpenCarryOver();
    // The last row of each perf's block on the "Perfs" sheet, by its index in the event's list.
    std::vector<int> m_perfLastRow;
    // Horse names and late marks of the perf group, read once for a build; null between builds.
    std::shared_ptr<class PerfSheetLookups> m_perfLookups;
    void SetPerfLastRow(int p, int row);
    Grid::SpreadSheet* PerfSheet();
    void AddPerfHeader(Grid::SpreadSheet& sheet, int p);
    void PaintPerfRow(Grid::SpreadSheet& sheet, int firstRow, int p, int j);
    void SortAlphaSheet();
};
