#include "members/dlgAddMemberLogic.h"

#include "core/Lookups.h"
#include "core/MemberList.h"
#include "core/Module1.h"
#include "members/dlgAddMemberRatings.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

dlgAddMemberLogic::dlgAddMemberLogic(const AddMemberRequest& request, Grid::SpreadSheet& grdRating)
    : txtLastName(request.lastName), txtFirstName(request.firstName), m_request(request), m_grid(grdRating)
{
}

void dlgAddMemberLogic::Form_Activate() { QuickRatings::Fill(m_grid, m_request.raceId, m_request.eventId, m_request.assoc); }

ActionResult dlgAddMemberLogic::OKButton_Click()
{
    if (m_created) return ActionResult::Declined();
    const std::vector<QuickRatings::Row> ratings = QuickRatings::Read(m_grid);
    const QString horse = txtHorse.trimmed();
    qint64 id = 0;
    const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
        // Removed members count for the largest id, so an id is never given twice.
        id = Module1::NextMemberId();
        if (id == 0) return false;
        if (!Module1::ExecOk(QStringLiteral("insert into Members (MemberId, FirstName, LastName, SSN, Address, City, State, Zip, "
                                            "Phone1, CreateDate, LastNameSoundex, FirstNameSoundex, Deactivated) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                             {id, txtFirstName, txtLastName, txtSSN, txtAddress, txtCity, txtState, txtZip, txtPhone1,
                              Module1::CreatedText(),
                              Module1::Soundex(txtLastName), Module1::Soundex(txtFirstName)}))
            return false;
        for (const QuickRatings::Row& r : ratings)
            if (!Module1::ExecOk(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, "
                                                "RatingDivision, RatingDesc) values (?, ?, ?, ?, ?, ?)"),
                                 {id, m_request.assocId, r.memberNumber, r.rating, QString(QLatin1String("")), r.position}))
                return false;
        int horseId = 0;
        return horse.isEmpty() || Module1::AddHorse(horse, id, horseId).Ok;
    });
    if (!written) return written;
    m_created = NewMember{id, txtLastName + QStringLiteral(", ") + txtFirstName};
    if (Module1::MemberList) MemberListOps::AppendSorted(*Module1::MemberList, {{txtLastName, txtFirstName, id}});
    return written;
}
