#pragma once
// The Divisions dialog without its widgets: the number of divisions of one event and the time
// split that closes each division but the last. "OK" replaces the event's division rows.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <array>

class frmEventDivisionLogic {
public:
    static constexpr int kMaxDivisions = 9;
    static constexpr double kLastSplit = 9999;

    frmEventDivisionLogic(qint64 showId, int eventId) : m_showId(showId), m_eventId(eventId) {}

    // The boxes, named after the controls: the number box and the split boxes of divisions 1 to 8.
    QString mskDivision;
    std::array<QString, kMaxDivisions - 1> txtD;

    // What one division row shows.
    struct Row {
        bool shown = true;      // its division label
        bool splitShown = true; // frame, ">=", lower bound, "to <" and split box
        QString lowerBound;
    };

    // The stored splits into the boxes, their count into the number box.
    void Form_Load();
    // Lays out the rows for the number box; a number outside 1 to 9 keeps the layout as it stands.
    void ShowDivisions();
    Row RowAt(int division) const; // 1 to 9
    QString LastRange() const;     // the last division's ">= " label
    int LaidOut() const { return m_laidOut; }
    void mskDivision_GotFocus();
    // True when the focus goes back to the number box.
    bool txtD_LostFocus(int index);
    // Writes the rows and the format in one transaction; Declined when refused or the user stopped.
    ActionResult cmdOk_Click();
    // After a done "OK": the number of divisions stored.
    int Divisions() const { return m_divisions; }

private:
    qint64 m_showId;
    int m_eventId;
    int m_laidOut = 0;   // the number the rows show; 0 shows every row
    bool m_messageShown = false;
    int m_divisions = 0;
};
