#pragma once
// The add-rating dialog without its widgets: ratings of an existing member for the event's
// association, one grid row per position of the event.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>

namespace Grid {
class SpreadSheet;
}

// What the entry panel or the ride-in screen hands the dialog.
struct AddRatingRequest {
    qint64 raceId = 0;
    int eventId = 0;
    QString assoc;   // the event's association, shown in the ratings grid
    int assocId = 0; // written into the rating rows
    qint64 memberId = 0;
};

class dlgAddRatingLogic {
public:
    dlgAddRatingLogic(const AddRatingRequest& request, Grid::SpreadSheet& grdRating);

    void Form_Activate();
    // Each row rated above 0 updates the member's row of its association and position, or adds one;
    // all rows in one transaction. Declined when no row was rated.
    ActionResult cmdAddRating_Click();
    // Whether a press stored something.
    bool Stored() const { return m_stored; }

private:
    AddRatingRequest m_request;
    Grid::SpreadSheet& m_grid;
    bool m_stored = false;
};
