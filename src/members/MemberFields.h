#pragma once
// The values of the member page's boxes and lists, named after the controls. The page copies its
// controls into them before an action and writes them back after it; the logic never sees a widget.
#include "platform/Choice.h"

#include <QString>

struct MemberFields {
    // The name list: "LastName, FirstName" with the member id, sorted without regard to case.
    Choice cbxName;
    // The shown member's id, "0" for none; the count under the list.
    QString txtMemberId = QStringLiteral("0");
    QString txtTotMembers = QStringLiteral("0");

    // The filter band.
    bool chkAll = false, chkRegion = false, chkState = false, chkRenew = false;
    Choice cbxRegion, cbxState;

    // Lists the page fills when it opens: associations and positions behind the ratings grid
    // ("Unassigned" -1 first), the teams ("None" 0 first); the home association's name.
    Choice cbxAssoc, cbxRatingDesc, cbxTeam;
    QString txtAssoc;

    // The record band. txtSSN holds the number in full; the window masks it while the box has no focus.
    QString txtLastName, txtFirstName, txtOther, txtDob, txtSSN, txtAddress, txtMailAddress, txtCity, txtState,
        txtZip, txtEmail, txtPhone1, txtPhone2, txtFax, txtRegion, txtGrade, txtBackNo, txtNotes,
        txtMembershipStatus, txtMembershipStart, txtMembershipRenew, txtBio, txtMembership;
    bool optMailYes = false; // optMailNo is its opposite

    // The totals under the history grid.
    QString txtTotEventsEntered = QStringLiteral("0"), txtTotEarnings = QStringLiteral("0"),
            txtTotEventPaid = QStringLiteral("0");

    // The merge tab's member list, filled by "Load Members".
    Choice cbxName2;
    // Panels #1 (right) and #2 (left): name, hidden id, address boxes, "Use selected" boxes,
    // payment and show fee counts and sums. The target (lblName3, lblMemId3) is set by "Select".
    QString lblName1, lblName2, lblName3;
    QString lblMemId1 = QStringLiteral("0"), lblMemId2 = QStringLiteral("0"), lblMemId3 = QStringLiteral("0");
    QString txtAddr1, txtCity1, txtState1, txtZip1, txtPh1;
    QString txtAddr2, txtCity2, txtState2, txtZip2, txtPh2;
    bool optAddr1 = false, optCity1 = false, optState1 = false, optZip1 = false, optPhone1 = false;
    bool optAddr2 = false, optCity2 = false, optState2 = false, optZip2 = false, optPhone2 = false;
    QString txtM1Pay, txtM1PayAmt, txtM1Fee, txtM1FeeAmt;
    QString txtM2Pay, txtM2PayAmt, txtM2Fee, txtM2FeeAmt;
};
