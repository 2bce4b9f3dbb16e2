// The button row: printouts and Excel exports of the name list, and the detail sheet of the member shown.
#include "members/frmContestantLogic.h"

#include "core/Module1.h"
#include "members/MemberExports.h"
#include "members/MemberPrintouts.h"

namespace {

// What the page shows of the member, as the detail sheet prints it.
MemberPrintouts::MemberDetailSheet DetailSheet(const MemberFields& f, const frmContestantLogic::Sheets& s)
{
    // Everything comes from the page's boxes and grids, with no query here, so the sheet prints
    // what the user sees, including text in a box that has not been written yet.
    MemberPrintouts::MemberDetailSheet d;
    d.membership = f.txtMembership;
    d.lastName = f.txtLastName;
    d.firstName = f.txtFirstName;
    d.other = f.txtOther;
    d.dob = f.txtDob;
    d.ssn = f.txtSSN;
    d.address = f.txtAddress;
    d.mailAddress = f.txtMailAddress;
    d.city = f.txtCity;
    d.state = f.txtState;
    d.zip = f.txtZip;
    d.phone1 = f.txtPhone1;
    d.phone2 = f.txtPhone2;
    d.email = f.txtEmail;
    d.fax = f.txtFax;
    d.region = f.txtRegion;
    d.notes = f.txtNotes;
    d.status = f.txtMembershipStatus;
    d.start = f.txtMembershipStart;
    d.renew = f.txtMembershipRenew;
    d.mailYes = f.optMailYes;
    // Rows start at 1 because row 0 holds the headings. Column 3, the position, is left out: the
    // sheet gets association, member number, rating and division.
    for (int r = 1; r <= s.grdRating.MaxRows(); ++r)
        d.ratings.push_back({s.grdRating.Text(1, r), s.grdRating.Text(2, r), s.grdRating.Text(4, r), s.grdRating.Text(5, r)});
    for (int r = 1; r <= s.grdPoints.MaxRows(); ++r)
        d.points.push_back({s.grdPoints.Text(1, r), s.grdPoints.Text(2, r), s.grdPoints.Text(3, r), s.grdPoints.Text(4, r)});
    // Takes columns 1, 2, 3, 5, 8 and 9 by number, so a change to the column order of the history
    // grid has to be followed here.
    for (int r = 1; r <= s.grdMem.MaxRows(); ++r)
        d.history.push_back({s.grdMem.Text(1, r), s.grdMem.Text(2, r), s.grdMem.Text(3, r), s.grdMem.Text(5, r), s.grdMem.Text(8, r),
                             s.grdMem.Text(9, r)});
    d.totalEvents = f.txtTotEventsEntered;
    d.totalEarnings = f.txtTotEarnings;
    return d;
}

} // namespace

// Passes the items as they stand in the box, so a list narrowed by Go is printed narrowed.
ActionResult frmContestantLogic::cmdMemberList_Click() { return MemberPrintouts::PrintMemberList(fields.cbxName.items, Module1::OutputPath); }

ActionResult frmContestantLogic::cmdMemberLabels_Click()
{
    return MemberPrintouts::PrintMemberLabels(fields.cbxName.items, Module1::OutputPath);
}

ActionResult frmContestantLogic::cmdMemberDetail_Click()
{
    // Needs both a choice in the name list and a shown member; otherwise the boxes may belong to
    // nobody and the sheet is declined.
    if (fields.cbxName.index < 0 || ShownMember() == 0) return ActionResult::Declined();
    return MemberPrintouts::PrintMemberDetail(DetailSheet(fields, m_sheets), Module1::OutputPath);
}

ActionResult frmContestantLogic::cmdExport_Click() { return MemberExports::ExportMembers(fields.cbxName.items, Module1::OutputPath); }

// Takes nothing from the page but the output path, so neither the filter nor the shown member is
// passed to this export.
ActionResult frmContestantLogic::cmdExport1_Click() { return MemberExports::ExportFeesEarnings(Module1::OutputPath); }
