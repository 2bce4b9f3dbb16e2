#pragma once
// The values of the draw screen's boxes, labels, options and lists, named after the controls. The
// screen copies its controls into them before an action and writes them back after it.
#include "platform/Choice.h"

#include <QString>

struct DrawFields {
    // The show picker (data = show id), the loaded event's name, the name of the sheet on view.
    Choice cbxRace;
    QString lblEventName, txtPerfName;
    // The progress box (hidden when idle) and the loading label over the grid.
    QString lblStatus, lblWorkingA;
    bool lblStatusVisible = false, lblWorkingAVisible = false;
    // The grid is hidden while its sheets are built; the sheet on view, from 1.
    bool fpSpread10Visible = true;
    int activeSheet = 1;
    // The set-conflict frame.
    bool Frame1Visible = false;
    // The hidden rotation and perf lists and their combos: "Unassigned" -1, then each rotation's
    // SectionId (each perf's PerfId) with its name.
    Choice lstSection, cbxSection, lstPerf, cbxPerf;
    // Members (data = MemberId) and their horses on the "Update" tab.
    Choice cbxName, cbxHorse;
    QString txtGoto;

    // The draw options; the window keeps them exclusive.
    bool optRandom = true, optEntered = false, optReverse = false, optUnassign = false, optAllRotDraw = false;

    QString txtTeamNo, txtEntryId;

    // The outputs' "Selected" and "Available" column lists and their defaults.
    Choice lstDisplay, lstSource;
    bool OptAll = true, optEven = false, OptOdd = false;
    bool optSortDraw = true;
    bool optSortName = false;
    QString txtCustomHeader; // the sheet's title; empty: "Draw for <show>"
    QString lblWorking;      // shown while Calc runs
    bool lblWorkingVisible = false;
    // The export's two outputs (Excel wins when both are on) and its progress caption.
    bool optAdvExcel = true, optHtml = false;
    QString lblExpCnt;

    // The two numbers to swap; the draw-number ranges to move into cbxSection and cbxPerf.
    QString txtFrom, txtTo;
    QString txtSectionFrom, txtSectionTo, txtPerfFrom, txtPerfTo;

    QString txtSetSize; // kept as typed, whatever event is loaded
};
