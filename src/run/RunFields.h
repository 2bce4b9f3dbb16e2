#pragma once
// The values of the run page's boxes, labels, lists and tree, named after the controls. The page
// copies its controls into them before an action and writes them back after it.
#include "platform/Choice.h"

#include <QString>
#include <QStringList>
#include <vector>

// A node of the events tree: its key ("S<i>*-<event>*-0" for an event, "E<j>*-<event>*-<go>" for a
// go), text, picture (3 closed, 4 open, 5 a go) and the key of its parent (empty for an event).
struct RunTreeNode {
    QString key, text, parent;
    int picture = 3;
    bool expanded = false;
    bool operator==(const RunTreeNode&) const = default;
};

struct RunFields {
    // The show picker (data = show id) and the events tree with its selected node.
    Choice cbxRace;
    std::vector<RunTreeNode> TreeView1;
    QString TreeView1Selected;

    // The loaded event's details; the hidden judges' labels; the title.
    QString lblDate, lblFormat, lblNoOfContest, lblRake, lblCap, lblNoOfJudges, lblJudgeFormat, lblJudgeDiscard, lblEventName;
    QString lblRakeA = QStringLiteral("Rake After");
    bool lblAuditVisible = false;
    bool lblJudgeVisible = true; // the "# of Judges" caption and its field

    // The entry panel.
    QString lblDrawNumber, lblLeadStatus, lblBio, lblTimeStatus, lblTimeToFirst;
    QStringList lstName, lstStock;
    bool lstStockVisible = true; // with its caption
    QString txtTimerTime = QStringLiteral("0"), txtPenaltyTime = QStringLiteral("0"), txtNoPenned = QStringLiteral("0");
    QString lblHandicap = QStringLiteral("0"), lblFinalTime = QStringLiteral("0");
    bool lblHandicapVisible = false; // with lblHandicapCaption
    bool lblScoreVisible = false, lblTimeVisible = true;
    bool txtNoPennedVisible = false; // with lblPenned
    bool cmdJudgeVisible = false;
    bool fpRankPenVisible = false;   // the ranking summary's "Pen" column
    bool optAutoRank = true;
    // The standing: "Lead Time (all Gos)", the typed cutoff position and what stands there.
    QString lblTimeToBeat = QStringLiteral("0"), lblCutoffPos = QStringLiteral("0"), lblCutoffTime = QStringLiteral("0"),
            lblCutoffPen = QStringLiteral("0"), lblCutoffNeeded = QStringLiteral("0");

    // The input column, in twips: each field's top (its caption 50 below) and the left edges.
    int txtTimerTimeTop = 5355, txtNoPennedTop = 5355, txtPenaltyTimeTop = 5810, lblHandicapTop = 5810, lblFinalTimeTop = 6265;
    int txtTimerTimeLeft = 0, lblTimeLeft = 0;

    // The grid, hidden while its event loads, with the progress caption behind it; the sheet on view.
    bool fpSpread10Visible = true;
    QString lblWorking, txtPerfName;
    int activeSheet = 1;
    // While a load yields at its captions the tree and the panel's buttons take no clicks.
    bool Loading = false;

    // The announcer window's copies of the panel.
    struct Announcer {
        QString lblDrawNumber, lblBio;
        QStringList lstName, lstStock;
        bool hide = false; // the window is to be hidden (a click on a row); the window clears it
    } announcer;
    // The control that takes the focus after an action ("txtTimerTime", "cmdRunOk", ...); empty: none.
    QString focus;
    // The run grid's row to scroll to the top after Next up; 0: stays.
    int fpSpread10TopRow = 0;
    int vaspread2TopRow = 0; // the ranking sheet's row to bring into sight

    // The hidden rotation and perf lists: "Unassigned" -1, then each rotation's (perf's) name and id.
    Choice lstSection, lstPerf;
};
