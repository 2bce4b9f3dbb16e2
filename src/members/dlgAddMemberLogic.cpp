/*
 * Stores a new member with its ratings and an optional horse, and remembers the result for the
 * dialog. Form_Activate prefills the grid from the request; OKButton_Click checks the last name,
 * reads the rated rows back and writes everything in one transaction. Only after that succeeds are
 * m_created and the program's member list updated, so neither shows a member that was not stored.
 */
#include "members/dlgAddMemberLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "members/MemberNames.h"
#include "members/dlgAddMemberRatings.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

// The grid is held by reference and has to outlive this object; the request is copied.
dlgAddMemberLogic::dlgAddMemberLogic(const AddMemberRequest& request, Grid::SpreadSheet& grdRating)
    : txtLastName(request.lastName), txtFirstName(request.firstName), m_request(request), m_grid(grdRating)
{
}

void dlgAddMemberLogic::Form_Activate() { QuickRatings::Fill(m_grid, m_request.raceId, m_request.eventId, m_request.assoc); }

ActionResult dlgAddMemberLogic::OKButton_Click()
{
    // Created() doubles as the guard against a second press, which would otherwise take a new id
    // and store the same person twice.
    if (m_created) return ActionResult::Declined();
    // The names as the member page would store them; the dialog stays open on a refusal.
    const QString last = txtLastName.trimmed(), first = txtFirstName.trimmed();
    if (const QString refusal = MemberNames::LastNameRefusal(last); !refusal.isEmpty()) return ActionResult::Failed(refusal);
    const std::vector<QuickRatings::Row> ratings = QuickRatings::Read(m_grid);
    const QString horse = txtHorse.trimmed();
    // Declared outside the transaction because the id is needed again once the write is done.
    qint64 id = 0;
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        // Removed members count for the largest id, so an id is never given twice.
        id = Module1::NextMemberId();
        // An id of 0 means none could be had, so the write is given up before any insert.
        if (id == 0) return false;
        if (!Module1::ExecOk(QStringLiteral("insert into Members (MemberId, FirstName, LastName, SSN, Address, City, State, Zip, "
                                            "Phone1, CreateDate, LastNameSoundex, FirstNameSoundex, Deactivated) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                             {id, first, last, txtSSN, txtAddress, txtCity, txtState, txtZip, txtPhone1,
                              Module1::CreatedText(),
                              Module1::Soundex(last), Module1::Soundex(first)}))
            return false;
        for (const QuickRatings::Row& r : ratings)
            if (!Module1::ExecOk(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, "
                                                "RatingDivision, RatingDesc) values (?, ?, ?, ?, ?, ?)"),
                                 {id, m_request.assocId, r.memberNumber, r.rating, QString(QLatin1String("")), r.position}))
                return false;
        int horseId = 0;
        // Without a horse name the transaction simply ends well. A horse that cannot be added
        // fails the whole write, taking the member and its ratings with it.
        return horse.isEmpty() || Module1::AddHorse(horse, id, horseId).Ok;
    });
    if (!written) return written;
    m_created = NewMember{id, MemberNames::EntryText(last, first)};
    // The list is a pointer that may be null, in which case there is nothing to update.
    if (Module1::MemberList) MemberListOps::AppendSorted(*Module1::MemberList, {{last, first, id}});
    return written;
}
