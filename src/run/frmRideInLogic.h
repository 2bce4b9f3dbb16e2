#pragma once
// The ride-in screen without its widgets: late entries for the event the run page is running,
// built on the contestant grid (one row per contestant slot) and added into that same event
// object and onto the run grid through the run page's adders.
#include "model/EntryValidation.h"
#include "members/dlgAddMemberLogic.h"
#include "members/dlgAddRatingLogic.h"
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"
#include "sheets/EntryLines.h"
#include "sheets/EntryPanel.h"

#include <functional>
#include <optional>

// The screen's boxes, labels and pickers, named after the controls.
struct RideInFields : EntryPanelFields {
    bool grpBasicVisible = true, grpRopingVisible = false;

    // Basic layout.
    QString lblTeamRating = QStringLiteral("0.0");
    Grid::Bgr lblTeamRatingForeColor = Grid::RGB(0, 0, 0);
    QString lblCap = QStringLiteral("0.0");
    bool capsEnabled = false; // lblTRating, lblEventCap, lblTeamRating, lblCap
    QString txtNoOfEntries = QStringLiteral("1");
    Choice cbxGroup, cbxPerf;
    bool groupVisible = false, perfVisible = false; // with their labels, on both layouts
    bool cmdAddVisible = false;
    QString mskAmt1 = QStringLiteral("0"); // the amount due per contestant

    // Roping layout.
    QString txtHeaderNumber, txtHeelerNumber;
    Choice cbxHeader, cbxHeeler;
    QString cbxHeaderText, cbxHeelerText;
    QString txtHeaderRating = QStringLiteral("0.0"), txtHeelerRating = QStringLiteral("0.0");
    QString lblHeaderPick = QStringLiteral("0"), lblHeelerPick = QStringLiteral("0");
    QString lblHeaderDraw = QStringLiteral("0"), lblHeelerDraw = QStringLiteral("0");
    QString txtHeaderDraw = QStringLiteral("0"), txtHeelerDraw = QStringLiteral("0");
    QString txtHeaderAmt, txtHeelerAmt;
    bool optHeaderPaid = false, optHeelerPaid = false;
    QString fpDoubleSingle5 = QStringLiteral("0.0"), fpDoubleSingle6 = QStringLiteral("0"); // the event's caps, shown only
    QString txtTotRating = QStringLiteral("0.0");
    Choice cbxRoperGroup, cbxRoperPerf;
};

class frmRideInLogic : public EntryPanel {
public:
    // What the screen needs of the run page and of the window; one left unset does nothing.
    struct Host {
        // The run page's adders: entry j of the event's list on "All", of rotation i on
        // "Rotations", of perf p on "Perfs".
        std::function<void(int j)> AddAllGridEntry;
        std::function<void(int i, int j)> AddGridEntry;
        std::function<void(int p, int j)> AddPerfGridEntry1;
        // The validation dialog of an add with its carry-over copies.
        std::function<void(const ValidationResults&, const QString& caption)> ValidateUpdate;
        // The quick-add dialogs: the member created (none on Cancel); true when a rating was stored.
        std::function<std::optional<NewMember>(const AddMemberRequest&)> AddMember;
        std::function<bool(const AddRatingRequest&)> AddRating;
    };

    // Works on the run page's event itself; an empty event when the page has none loaded.
    frmRideInLogic(clsEvent& event, Grid::SpreadSheet& fpSpread8, Host host = {});

    RideInFields fields;
    clsEvent& Event() { return m_oEvent; }
    bool Roping() const { return m_bRoping; }

    // --- opening and set-up ---
    void Form_Load();
    void LoadMembers();
    // A member picker drops open: the pickers take in what other workstations wrote since.
    void MemberPicker_DropDown();
    // The team-cap box back to "0.0"; the program itself never calls it.
    void ClearEvent();
    void SetupForm();
    void ShowEventCaps();
    void ShowTeamRating() override;
    double GetPositionFee(const QString& position) const override;
    // The grid's height in twips for its rows.
    int GridHeight() const { return m_gridHeight; }

    // --- the contestant grid and its pickers (the panel's; a click syncs a picker by choosing its item) ---
    // Row 0 is the grid's active row, and PutGridRow stores it back into row.
    EntryLine GetGridRow(int row) const { return Line(row); }
    void PutGridRow(int& row, const EntryLine& line) { SetLine(row, line); }
    void cbxName_LostFocus(bool tabDown);
    void cbxHorse_LostFocus(bool tabDown);

    // --- the roping layout: side 0 the header (grid row 1), side 1 the heeler (row 2) ---
    void cbxHeader_Click() { RoperPicked(0); }
    void cbxHeeler_Click() { RoperPicked(1); }
    void RoperPicked(int side);
    // The membership number box left; a box the user did not edit looks nothing up.
    void RoperNumberLeft(int side, bool edited);
    // A rating typed into the side's box: stored into the member's existing rating row for the
    // side's position, and carried by the side's row and the team rating.
    ActionResult RoperRatingTyped(int side);
    void cbxHeader_LostFocus(bool tabDown) { RoperLeft(0, tabDown); }
    void cbxHeeler_LostFocus(bool tabDown) { RoperLeft(1, tabDown); }
    void RoperLeft(int side, bool tabDown);
    // The member id of the side's picker; 0 for "--None--" or none chosen.
    qint64 RoperMemberId(int side) const;

    // --- single rows written directly, each in its own transaction ---
    // A new entry row of the event; its draw number, late flag and display order come back. A
    // locked event's row is late and takes the next draw number, none for a carry-over copy
    // (iCarryOver, the source entry). 0 when nothing was written.
    int AddEventDrawId(qint64 iRaceId, int iEventId, int& iDrawNumber, bool& bLateEntry, int iCarryOver, int iCarryOverEventId,
                       int& iEntryId);
    // A new member from "Last, First"; the pickers list him. 0 when nothing was written.
    qint64 AddContestant(const QString& sContestant);
    // A horse for a member whose last listed horse has no name ("Contestant Horse"), or a "Bulls" or
    // "Broncs" stock row of a new name; its id, else 0.
    int AddStock(const QString& sStockType, const QString& sStock, qint64 iContestantId);
    // A new member with the Soundex codes of his names, chosen into the current grid row.
    void AddMemberSoundex(const QString& lastName, const QString& firstName);
    // The entry's own fields and its contestants' (0 to ContCnt); not its perf or running numbers.
    static void CopyEntry(clsEntry& dest, clsEntry& src);

    // --- adding ---
    // "Add &Entry": "# of entries" pick entries of the grid's rows, each checked, written with its
    // carry-over copies in one transaction and put on the run grid once committed; then the rows'
    // draw entries. Refusals and questions go through the dialog seam; a failed write is returned.
    ActionResult cmdAdd_Click();
    // Each row's "# of Draw Entries" as draw entries of its member with open slots, in one
    // transaction; the run grid does not show them.
    ActionResult AddDrawEntries();
    // The roping layout's "Add &Entry" over rows 1 (header) and 2 (heeler).
    ActionResult cmdAddRoper_Click();
    // A committed entry into the event, rotation r and perf p, and onto the run grid.
    void AddToRunGrid(clsEntry& entry, int displayOrder, int r, int p);

private:
    EntryPanelFields& Pickers() override { return fields; }
    bool LinesActive() const override { return EventLoaded(); }
    int LineCount() const override { return m_oEvent.EventNoOfContestants; }
    bool TakeClickedLine(int row) override;
    int CurrentLine() const override { return m_lCurRow; }
    bool PickerLine(int& row) const override;
    int LineEntryCount(qint64 memberId) const override;
    AddTarget ChosenTarget() const;
    bool EventLoaded() const;
    int Rows() const;
    double LineRating(qint64 memberId, const QString& position) const override;
    void RefreshCounts();
    // A name picker left with Tab: its typed text that is no member offers the quick-add; a member
    // without a rating under a cap the rating dialog. True when the row's member stands (no quick-add).
    bool CheckLeftName(Choice& picker, const QString& typed, int row, int side);
    std::optional<NewMember> QuickAddMember(const QString& typed);
    double RatingFor(qint64 memberId, const QString& position) const;
    // The member pickers filled again, each keeping its member by id and, while it shows that
    // member's name, his name as now listed.
    void ReloadMembers();

    clsEvent& m_oEvent;
    Grid::SpreadSheet& m_grid;
    Host m_host;
    bool m_bRoping = false;
    int m_lCurRow = 0;
    bool m_bRoperAdd = false;
    int m_gridHeight = 1605;
};
