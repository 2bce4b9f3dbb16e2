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

    // The shown event, its first go (its id hidden) and whether its next-go rules may be changed.
    QString lblGoEvent, lblFirstGo, lblSrcEventId;
    bool goRulesEnabled = false;
    // Next-go rules.
    bool chkAdvance = false, chkOk = false, chkNt = false, chkValid = false, chkValidEach = false;
    bool chkNextAll = false, chkTopN = false, chkTopPer = false;
    bool optHandicap = false, chkStock = false, chkPosition = false, chkEntry = false;
    QString txtNextNum = QStringLiteral("0");
    // The draw-order options: the selected one's code (NextDrawOrder).
    int nextDrawOrder = 0;
    // New gos and averages.
    QString txtGoCnt, txtAverages;

    // The copy's options (txtEventName and chkEntryOrder are with the sponsor below); the order
    // boxes and "Assign Draw #" are enabled while "Keep Contestants" is ticked.
    bool chkCopy = false, chkTeamNumber = false, chkTimeScore = false, chkDraw = false;
    bool chkOrigDrawOrder = false, chkReverseOrder = false;
    bool copyOptionsEnabled = false;
    QString lblWorkingGo;

    // Sponsor and Duplicate.
    QString txtEventSponsor, txtEventName;
    bool chkEntryOrder = true;
};
