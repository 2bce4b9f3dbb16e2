#pragma once
// The values of the Show Entry screen's boxes, labels and pickers, named after the controls. The
// screen copies its controls into them before an action and writes them back after it.
#include "platform/Choice.h"
#include "sheets/EntryPanel.h"

#include <QString>

struct EntryFields : EntryPanelFields {
    // The show picker (data = show id); the title line; the progress caption behind the grid.
    Choice cbxRace;
    QString txtName, lblWorking;
    // The loaded event's facts and hidden holders.
    QString lblAssoc, lblAssocId = QStringLiteral("0"), lblEventId = QStringLiteral("0"), lbleventname;
    QString lblNoOfContest, lblAmt, lblCap, mskAmt1;
    // The carry-over strip and its hidden source ids.
    QString lblCEntry, lblCName, lblCEvent = QStringLiteral("No CarryOver"), lblCStock;
    QString lblCEventId = QStringLiteral("0"), lblCEventDrawId = QStringLiteral("0");
    // The answer of the quick-add member dialog.
    QString lblMemberId = QStringLiteral("0"), lblName;
    // Rotation and perf pickers of both layouts (data = the rotation's or perf's position in the
    // event's lists, -1 for "Unassigned"), and whether they and their labels show.
    Choice cbxBaseGroup, cbxRoperGroup, cbxBasePerf, cbxRoperPerf;
    bool rotationPickersVisible = false, perfPickersVisible = false;
    // Which layout is on view, the buttons that depend on the event, the greyed cap fields.
    bool grpRopingVisible = false, cmdRRVisible = false, cmdAddVisible = false, capFieldsEnabled = false;
    // The events list is disabled while an event loads.
    bool fpSpread9Enabled = true;
    // The grid is hidden while its sheets are built.
    bool fpSpread10Visible = true;
    // The entry-line grid's height in twips for the loaded event's lines; 0 keeps the window's own.
    int fpSpread8Height = 0;
    // The hidden rotation and perf lists of the loaded event: "Unassigned" -1, then each rotation's
    // SectionId (each perf's PerfId) with its name.
    Choice lstSection, lstPerf;

    // The pickers floating over the entry-line grid are the panel's; cbxName's entries are
    // "Name\tCity\tState\tNotes".
    QString lblTeamRating, txtNoOfEntries = QStringLiteral("1");
    // Colours as BGR values (Grid::RGB).
    qint64 lblTeamRatingBackColor = 0xFFFFFF;

    QString txtRopingRatingCap, txtRopingMaxEntries, txtHeaderAmt, txtHeelerAmt;
    // A half of the panel, [0] the header's, [1] the heeler's: the picker's item in cbxName's list
    // (the same members) with its typed text, and the boxes beside it.
    struct RoperHalf {
        int index = -1;
        QString text;
        QString txtNumber, txtRating, lblPick, lblDraw, lblTeam, txtDraw;
        bool optPaid = false;
    };
    RoperHalf roper[2];
    QString txtTotRating;
    // Row 1 of the carry-over strip fpSpread17: the source entry's number and its event.
    QString fpSpread17Entry, fpSpread17Event;

    // The entries grid's sheet on view (from 1).
    int fpSpread10ActiveSheet = 1;

    // The popups over the entries grid; the window moves the focus into one when it opens.
    bool fraCarryOverVisible = false, fraPosCountVisible = false;

    // The overview's progress caption and whether it shows; "Expand All" down, and its caption.
    QString lblWorkinga;
    bool lblWorkingaVisible = false;
    bool cmdExpandAll = false;
    QString cmdExpandAllCaption = QStringLiteral("Expand All");
};
