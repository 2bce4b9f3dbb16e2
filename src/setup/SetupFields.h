#pragma once
// The values of the setup page's boxes and lists, named after the controls. The page copies its
// controls into them before an action and writes them back after it; the logic never sees a widget.
#include "platform/Choice.h"

#include <QDate>
#include <QString>

struct SetupFields {
    // The show area. Each show entry's text is its columns joined by tabs.
    Choice cbxRace;
    QString txtName, txtLocation, txtStartBackNo;
    QDate dtDate;

    // The page's state labels: show and event ids ("0" for no event), divisions of the event.
    QString lblRaceId, lblEventId = QStringLiteral("0"), lblMaxDiv = QStringLiteral("1");

    // General.
    Choice cbxEvents; // editable: its text is cbxEventsText
    QString cbxEventsText;
    QDate dtEventDate;
    Choice cbxStdFormat, cbxFormat, cbxStock, cbxCategory, cbxAssoc;
    QString mskCap, mskEventEntriesCnt, mskIndivCap, mskNoofContestants, mskRakeAfter, mskAmt;
    bool optEntryDraw = false, chkHandicaps = false, chkEventReceipt = false;
    MultiChoice cbxCarryOverEvent;
    // "Set Divisions" shows while "Divisional" is the custom format; the division label, number and
    // arrows of the P & P tab show for an event stored with a division format.
    bool cmdSetDivisionVisible = false;
    bool divisionSelectVisible = false;

    // Judging.
    QString mskNoOfJudges, txtDiscard;
    Choice cbxJudgeFormat;

    // P & P.
    QString txtNoOfDivisions = QStringLiteral("1");

    // --- Gos tab fields (begin) ---
    // --- Gos tab fields (end) ---

    // --- Duplicate tab fields (begin) ---
    // --- Duplicate tab fields (end) ---

    // --- General and P & P fields (begin) ---
    // --- General and P & P fields (end) ---

    // Sponsor and Duplicate.
    QString txtEventSponsor, txtEventName;
    bool chkEntryOrder = true;
};
