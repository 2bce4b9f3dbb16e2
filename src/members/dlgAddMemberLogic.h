#pragma once
// The quick-add member dialog without its widgets: a new member with contact data, ratings for the
// event's association and positions, and at most one horse, written together.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace Grid {
class SpreadSheet;
}

// What the entry panel or the ride-in screen hands the dialog: the event being entered and the
// names split from the text typed into a contestant picker.
struct AddMemberRequest {
    qint64 raceId = 0;
    int eventId = 0;
    QString assoc;   // the event's association, shown in the ratings grid
    int assocId = 0; // written into the rating rows
    QString lastName, firstName;
    bool showEntry = true; // the entry panel asked (false: the ride-in screen)
};

// The member created: its id and "Last, First" as the caller's picker shows it.
struct NewMember {
    qint64 id = 0;
    QString name;
    bool operator==(const NewMember&) const = default;
};

class dlgAddMemberLogic {
public:
    dlgAddMemberLogic(const AddMemberRequest& request, Grid::SpreadSheet& grdRating);

    // The boxes, named after the controls; the names start as the request gives them.
    QString txtLastName, txtFirstName, txtSSN, txtAddress, txtCity, txtState, txtZip, txtPhone1, txtHorse;

    // The ratings grid, one row for each of the event's first two positions.
    void Form_Activate();
    // Writes the member, its ratings and its horse in one transaction, then lists the member.
    // A blank last name is refused with its message. Once a member is created a further press
    // creates nothing.
    ActionResult OKButton_Click();
    // Set only when the member's rows were stored.
    const std::optional<NewMember>& Created() const { return m_created; }

private:
    AddMemberRequest m_request;
    Grid::SpreadSheet& m_grid;
    std::optional<NewMember> m_created;
};
