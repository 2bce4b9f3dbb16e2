#pragma once
// The member page without its widgets: the name list and its filter, the member shown in the record
// band and the inner tabs, and the merge tab. The page copies its boxes into `fields` before an action
// and shows them again after it; the grids are the page's own sheets, filled and read here.
#include "members/MemberFields.h"
#include "platform/ActionResult.h"
#include "platform/grid/SpreadSheet.h"

#include <QDate>
#include <functional>

class frmContestantLogic {
public:
    // The page's grids.
    struct Sheets {
        Grid::SpreadSheet& grdMem;     // history
        Grid::SpreadSheet& grdRating;  // ratings
        Grid::SpreadSheet& grdPoints;  // points and earnings by association and season
        Grid::SpreadSheet& grdFees;    // fees
        Grid::SpreadSheet& fpSpread1;  // horses
        Grid::SpreadSheet& fpSpread2;  // merge: member #1's entries
        Grid::SpreadSheet& fpSpread3;  // merge: member #2's entries
    };
    // What the logic needs of the window.
    struct Host {
        std::function<void(int row)> SelectRatingRow; // make a ratings grid row current
    };

    explicit frmContestantLogic(Sheets sheets, Host host = {});

    MemberFields fields;

    // Opening the page: the name list from the in-memory member list, the first member shown, then
    // the filter lists, the home association and the lists behind the ratings grid and the team box.
    void Form_Load();
    void LoadMembers();
    void ShowMemberCount();
    void ClearMember();
    // The filter boxes clicked (the field already holds the new state).
    void chkAll_Click();
    void chkRegion_Click();
    void chkState_Click();
    void chkRenew_Click();
    // Lists the active members that meet the ticked filters; `today` is the date the renewal filter
    // compares with.
    void cmdFilterGo_Click(const QDate& today);
    // Entry `index` of the name list chosen (by the user or by code): shows that member.
    void cbxName_Click(int index);
    // The name list drops open: a list filled from the member list takes in what other
    // workstations wrote since, keeping the chosen member; a list Go read stays as it is.
    void cbxName_DropDown();
    void cmdNext_Click();
    void cmdPrev_Click();
    ActionResult cmdCreateNew_Click();
    ActionResult cmdRemove_Click();
    // The shown member's id; 0 for none.
    qint64 ShownMember() const;

    // Fills the record band and the five inner tabs for the member; writes nothing. A member without
    // a Members row changes nothing.
    void ShowMember(qint64 memberId);
    // The headings of the five grids, before any member is shown.
    void ShowHeadings();
    // Columns of the ratings grid (tags: member # = AssocId, position = its text, rating = the
    // association text) and of the horses grid (tag on the name: HorseId).
    enum RatingCol { ColRatAssoc = 1, ColRatNumber = 2, ColRatPosition = 3, ColRating = 4, ColRatDivision = 5 };
    enum HorseCol { ColHorseName = 1, ColHorseRegistration = 2, ColHorseActive = 3 };

    // A record box left: writes its column of the shown member when its value differs from the one
    // shown or last written; nothing while no member is shown. Names also update their Soundex, the
    // in-memory member list and the name list; the membership number goes to the home-association
    // rating rows. A number box whose text is no number (or too large) writes nothing and shows the
    // stored value again.
    ActionResult txtLastName_LostFocus();
    ActionResult txtFirstName_LostFocus();
    ActionResult txtOther_LostFocus();
    ActionResult txtDob_LostFocus();
    ActionResult txtSSN_LostFocus();
    ActionResult txtAddress_LostFocus();
    ActionResult txtMailAddress_LostFocus();
    ActionResult txtCity_LostFocus();
    ActionResult txtState_LostFocus();
    ActionResult txtZip_LostFocus();
    ActionResult txtEmail_LostFocus();
    ActionResult txtPhone1_LostFocus();
    ActionResult txtPhone2_LostFocus();
    ActionResult txtFax_LostFocus();
    ActionResult txtNotes_LostFocus();
    ActionResult txtBio_LostFocus();
    ActionResult txtMembership_LostFocus();
    ActionResult txtMembershipStatus_LostFocus();
    ActionResult txtMembershipStart_LostFocus();
    ActionResult txtMembershipRenew_LostFocus();
    ActionResult txtRegion_LostFocus();
    ActionResult txtGrade_LostFocus();
    ActionResult txtBackNo_LostFocus();
    // The mail option and the team list clicked (the window has put the choice into `fields`).
    ActionResult optMailYes_Click();
    ActionResult optMailNo_Click();
    ActionResult cbxTeam_Click();
    // The number of characters a record box takes (its column's size); 0 for a box without limit.
    static int MaxLength(const QString& control);

    // The ratings grid. A row's stored key is (shown member, association id tagged on "Member #",
    // position tagged on "Position"); every statement finds its rows by that key.
    // "Add Row": a new rating with association and position "Unassigned", at most one per member.
    ActionResult cmdAddRow_Click();
    // "Delete Row" on the row the user selected: every stored row of its key goes. With none
    // selected it says what to select.
    ActionResult cmdDelRow_Click();
    // The end of a cell edit (mode 0 with a change): writes the cell's column into the row's key;
    // a change of association or position that would give a second row of one key is refused.
    ActionResult grdRating_EditMode(int col, int row, int mode, bool changeMade);
    // Whether the member has a rating of that association and position; the position-less forms
    // (Null, empty, "Unassigned", "None") count as one position.
    static bool RatingExists(qint64 memberId, int assocId, const QString& ratingDesc);

    // The horses grid: the horse id is tagged on "Name".
    ActionResult cmdAddHorse_Click();
    // The horse of the row the user selected (else it says what to select), after a question naming
    // it: a horse that entries name is made inactive, any other is deleted.
    ActionResult cmdRemoveHorse_Click();
    ActionResult fpSpread1_EditMode(int col, int row, int mode, bool changeMade);

    // The name list's members printed or exported, in its order; the detail sheet of the member shown.
    ActionResult cmdMemberList_Click();
    ActionResult cmdMemberLabels_Click();
    ActionResult cmdMemberDetail_Click();
    ActionResult cmdExport_Click();
    ActionResult cmdExport1_Click();

    // Fills the merge list from the name list, in its order.
    void cmdLoadM_Click();
    // The merge list drops open: a copy of the whole member list takes in what other workstations
    // wrote since, as the name list does, keeping its chosen member.
    void cbxName2_DropDown();
    // Shows a member in panel #1 (the right one) or #2 (the left one): names, address, entries,
    // payments and show fees; writes nothing.
    void ShowMergeMember1(qint64 memberId);
    void ShowMergeMember2(qint64 memberId);
    // The member chosen in the merge list into panel #1 or #2; with none chosen nothing changes.
    void cmdAdd1_Click();
    void cmdAdd2_Click();
    // Member #1 as shown becomes the merge target.
    void cmdSelect_Click();
    // Moves member #2's entries, payments and show fees to the target and copies the ticked fields
    // of #2, after a question; both panels are shown again afterwards.
    ActionResult cmdMerge_Click();

private:
    Sheets m_sheets;
    Host m_host;

    // The fields as the member was shown or last written: a box written on focus loss writes only
    // what differs from here. ShowMember and ClearMember set it; each writer updates what it wrote.
    MemberFields m_shown;
    // The Region and State filter lists: every value members have, an empty one included.
    void FillFilterLists();
    // Selects entry `index` of the name list and shows its member; -1 selects nothing.
    void SelectName(int index);
    // Adds an entry where the case-blind order puts it; returns its index.
    int InsertName(const QString& text, qint64 memberId);
    void FillNamesFromList();
    bool m_namesFromList = false; // the name list holds the whole member list, not Go's
    int m_namesFilled = 0;  // fills of the name list from the member list
    int m_mergeCopyOf = -1; // the fill the merge list copies; -1: none, or Go's list

    // The one writer behind the record boxes: finds the box's row of the record table by its field.
    ActionResult WriteRecordBox(QString MemberFields::*box);
    // Columns of the shown member's row (`set` is "Column = ?, ..." of fixed names), in one write
    // transaction.
    ActionResult UpdateMember(const QString& set, const QVariantList& values);
    ActionResult WriteMembership(const QString& number);
    ActionResult WriteMail(bool yes);
    // After a rename: the member's row in the in-memory member list and its name list entry, moved
    // to its sorted place.
    void ShowRename();

    // The row of the grid's current cell when the user chose it (a click or a key), else 0: a cell
    // the program made current after a load is no choice.
    static int PickedRow(const Grid::SpreadSheet& grid);

    void ShowMergePanel(int panel, qint64 memberId);
    // Whether a member of the merge list is chosen; else it says what to choose.
    bool MergeListChosen() const;
};
