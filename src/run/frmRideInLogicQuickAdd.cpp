// Leaving a member picker with Tab: a typed name that is no member offers the quick-add member
// dialog, a member without a rating under a cap the quick-add rating dialog; the name cell then
// moves on to the contestant's next cell.
#include "run/frmRideInLogic.h"

#include "core/Lookups.h"
#include "platform/Values.h"
#include "sheets/QuickAddName.h"

namespace {

// The item the typed text names: the picker's own choice while it shows that name, else the
// first item of that name; -1 when the text names no member.
int Matched(const Choice& picker, const QString& typed)
{
    auto names = [&](int i) { return picker.items[static_cast<size_t>(i)].Name().compare(typed, Qt::CaseInsensitive) == 0; };
    if (picker.index >= 0 && picker.index < picker.Count() && names(picker.index)) return picker.index;
    for (int i = 0; i < picker.Count(); ++i)
        if (names(i)) return i;
    return -1;
}

} // namespace

double frmRideInLogic::RatingFor(qint64 memberId, const QString& position) const
{
    // No position reads the member's rating rows without one.
    return LineRating(memberId, EntryLines::NoPosition(position) ? QString() : position);
}

std::optional<NewMember> frmRideInLogic::QuickAddMember(const QString& typed)
{
    const QuickAddName::Names names = QuickAddName::Split(typed);
    AddMemberRequest request;
    request.raceId = m_oEvent.ShowId;
    request.eventId = m_oEvent.EventId;
    request.assoc = m_oEvent.AssocDesc;
    request.assocId = m_oEvent.EventAssocId;
    request.lastName = names.last;
    request.firstName = names.first;
    request.showEntry = false;
    if (!m_host.AddMember) return std::nullopt;
    return m_host.AddMember(request);
}

bool frmRideInLogic::CheckLeftName(Choice& picker, const QString& typed, int row, int side)
{
    auto picked = [this, side] {
        if (side < 0) cbxName_Click();
        else RoperPicked(side);
    };
    const int at = Matched(picker, typed);
    if (at < 0) {
        picker.index = -1;
        const std::optional<NewMember> added = QuickAddMember(typed);
        if (!added) {
            // Cancelled: the row has no contestant; the picker keeps the typed text.
            EntryLine l = GetGridRow(row);
            l.memberName.clear();
            l.memberId = 0;
            PutGridRow(row, l);
            return false;
        }
        // The reload lists the new member; the other pickers keep their choices.
        ReloadMembers();
        // By his id: another member may carry the same name.
        picker.index = picker.FindData(added->id);
        if (side >= 0) {
            RoperPicked(side);
            return false;
        }
        EntryLine l = GetGridRow(row);
        if (l.individualCap > 0) l.rating = RatingFor(added->id, l.position);
        l.memberName = added->name;
        l.memberId = added->id;
        fields.cbxNameText = added->name;
        PutGridRow(row, l);
        ShowTeamRating();
        return false;
    }
    if (at != picker.index) {
        picker.index = at;
        picked();
    }

    EntryLine l = GetGridRow(row);
    const double teamCap = Values::Val(fields.lblCap);
    // "--None--" is no member to rate.
    if (l.memberId > 0 && l.rating == 0 && (l.individualCap > 0 || teamCap > 0)) {
        if (m_host.AddRating)
            m_host.AddRating(AddRatingRequest{m_oEvent.ShowId, m_oEvent.EventId, m_oEvent.AssocDesc, m_oEvent.EventAssocId, l.memberId});
        l.rating = RatingFor(l.memberId, l.position);
        PutGridRow(row, l);
        if (side < 0) ShowTeamRating();
    }
    return true;
}

void frmRideInLogic::cbxName_LostFocus(bool tabDown)
{
    CloseStop(LineStop::Name);
    if (!tabDown || !EventLoaded()) return;
    const int row = m_lCurRow;
    if (row < 1 || row > m_grid.MaxRows()) return;
    if (CheckLeftName(fields.cbxName, fields.cbxNameText, row, -1)) MoveOn(LineStop::Name);
}

void frmRideInLogic::RoperLeft(int side, bool tabDown)
{
    const int row = side + 1;
    if (!tabDown || !EventLoaded() || row > m_grid.MaxRows()) return;
    CheckLeftName(side == 0 ? fields.cbxHeader : fields.cbxHeeler, side == 0 ? fields.cbxHeaderText : fields.cbxHeelerText, row, side);
}
