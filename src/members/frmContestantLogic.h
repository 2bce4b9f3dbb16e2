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

    // --- page frame (begin) ---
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
    void cmdNext_Click();
    void cmdPrev_Click();
    ActionResult cmdCreateNew_Click();
    ActionResult cmdRemove_Click();
    // The shown member's id; 0 for none.
    qint64 ShownMember() const;
    // --- page frame (end) ---

    // --- member view (begin) ---
    // Fills the record band and the five inner tabs for the member; writes nothing.
    void ShowMember(qint64 memberId);
    // --- member view (end) ---

    // --- record edits (begin) ---
    // --- record edits (end) ---

    // --- ratings and horses (begin) ---
    // --- ratings and horses (end) ---

    // --- merge (begin) ---
    void cmdLoadM_Click();
    // --- merge (end) ---

private:
    Sheets m_sheets;
    Host m_host;

    // --- private: page frame (begin) ---
    // Selects entry `index` of the name list and shows its member; -1 selects nothing.
    void SelectName(int index);
    // Adds an entry where the case-blind order puts it; returns its index.
    int InsertName(const QString& text, qint64 memberId);
    // --- private: page frame (end) ---

    // --- private: member view (begin) ---
    // --- private: member view (end) ---

    // --- private: record edits (begin) ---
    // --- private: record edits (end) ---

    // --- private: ratings and horses (begin) ---
    // --- private: ratings and horses (end) ---

    // --- private: merge (begin) ---
    // --- private: merge (end) ---
};
