#pragma once
// The values of the results window's lists, boxes, labels and tree, named after the controls. The
// window copies its controls into them before an action and shows them again after it.
#include "platform/Choice.h"
#include "results/ResultsTree.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

struct frmResultsFields {
    // The show lists of the "Results", "Average" and "Round Robin" pages (data = show id).
    Choice lstShows, cbxRace, cbxRRShow;
    std::vector<ResultsTreeNode> trvEvents;
    QString trvEventsSelected; // the key of the tree's current node

    // The column chooser: "Available" and "Selected", each with its highlighted item.
    Choice lstShowItems, lstShowDisplay;
    bool optRank = true, optDraw = false;
    bool chkGoReport = false, chkUseOn = false;
    QString txtTitle;

    // The loading notice; empty and hidden when no work runs.
    QString lblLoading;
    bool lblLoadingVisible = false;

    // Hidden fields of the chosen node's event.
    QString lblEvent, lblFormat, lblAmt, lblNoOfContest, lblNoOfJudges, lblNoOfEntries;
    QString lblRaceId, lblEventId;

    // The results area: the page in WebBrowser1, or the Go report grid vaspread2 in its place.
    bool WebBrowser1Visible = true;
    QString WebBrowser1File; // the page file to show
    int WebBrowser1Version = 0; // raised each time the page is written anew, under the same name too

    // The points and payouts grid's captions of columns 2 to 4 and their colour (RGB), the last one set.
    std::array<QString, 3> fpPpCaptions{QStringLiteral("Team Earnings"), QStringLiteral("Indiv Earnings"), QStringLiteral("Points")};
    int fpPpCaptionColor = 0x000000;
    bool fpPpVisible = true;

    // The division stepper.
    QString lblMaxDiv = QStringLiteral("1");
    QString txtNoOfDivisions = QStringLiteral("1");
    bool divisionStepperVisible = false; // lblSelectDivision, txtNoOfDivisions and UpDown1

    // The averaging page's date.
    QDate dtPicker1;
};
