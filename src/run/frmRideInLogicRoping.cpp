// The roping layout's two sides: a roper picked by name or by membership number fills the side's
// number, pick and draw counts and rating, its grid row and the team rating; a typed rating is
// stored for the roper and carried by the entry.
#include "run/frmRideInLogic.h"

#include "core/Lookups.h"
#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <cmath>

namespace {

const QString kPosition[2] = {QStringLiteral("Header"), QStringLiteral("Heeler")};

struct SideFields {
    Choice& picker;
    QString &text, &number, &rating, &pick, &draw, &draws, &amount;
};

SideFields Side(RideInFields& f, int side)
{
    if (side == 0)
        return {f.cbxHeader, f.cbxHeaderText, f.txtHeaderNumber, f.txtHeaderRating, f.lblHeaderPick, f.lblHeaderDraw, f.txtHeaderDraw,
                f.txtHeaderAmt};
    return {f.cbxHeeler, f.cbxHeelerText, f.txtHeelerNumber, f.txtHeelerRating, f.lblHeelerPick, f.lblHeelerDraw, f.txtHeelerDraw,
            f.txtHeelerAmt};
}

int CountEntries(qint64 member, qint64 showId, int eventId, int pickDraw)
{
    Recordset rs = Module1::ExecSql(QStringLiteral("select count(*) from EventDraw a, EventDrawContestants b where b.MemberId = ? and "
                                                   "a.RaceId = ? and a.EventId = ? and a.PickDraw = ? and a.RaceId = b.RaceId and "
                                                   "a.EventId = b.EventId and a.EventDrawId = b.EventDrawId"),
                                    {member, showId, eventId, pickDraw});
    return rs.Bof() || rs.Eof() ? 0 : Values::ToInt(rs.Value(0));
}

} // namespace

qint64 frmRideInLogic::RoperMemberId(int side) const
{
    const Choice& picker = side == 0 ? fields.cbxHeader : fields.cbxHeeler;
    return picker.index >= 0 && picker.index < picker.Count() ? picker.Data() : 0;
}

void frmRideInLogic::RoperPicked(int side)
{
    SideFields s = Side(fields, side);
    if (s.picker.Count() == 0 || s.picker.index < 0 || s.picker.index >= s.picker.Count()) return;
    const qint64 member = s.picker.Data();
    const int assocId = m_oEvent.EventAssocId;

    // Shown as a number: a stored 00123 reads 123; the last of his rows for the side counts.
    s.number.clear();
    Recordset numbers = Module1::ExecSql(QStringLiteral("select AssocMemberNumber from MemberRating where AssocId = ? and MemberId = ? "
                                                        "and RatingDesc = ? order by rowid"),
                                         {assocId, member, kPosition[side]});
    ModelSql::ForEachRow(numbers, [&](Recordset& r) { s.number = Values::NumberText(Values::Val(r.Value(0))); });

    s.pick = QString::number(CountEntries(member, m_oEvent.ShowId, m_oEvent.EventId, 1));
    s.draw = QString::number(CountEntries(member, m_oEvent.ShowId, m_oEvent.EventId, 2));
    s.rating = Values::NumberText(Module1::GetMemberRating(member, assocId, kPosition[side]));
    s.text = s.picker.Name();

    int row = side + 1;
    if (row <= m_grid.MaxRows()) {
        EntryLine l;
        l.rating = Values::Val(s.rating);
        l.memberName = s.text;
        l.memberId = member;
        // The box shows money ("$60.00"); a text that is no amount leaves the position's own.
        const std::optional<double> typed = Values::TypedMoney(s.amount);
        l.fee = typed ? *typed : GetPositionFee(kPosition[side]);
        l.position = kPosition[side];
        l.drawEntries = static_cast<int>(std::lround(Values::Val(s.draws)));
        PutGridRow(row, l);
    }
    fields.txtTotRating = Values::NumberText(Values::Val(fields.txtHeaderRating) + Values::Val(fields.txtHeelerRating));
}

void frmRideInLogic::RoperNumberLeft(int side, bool edited)
{
    if (!edited || !EventLoaded()) return;
    SideFields s = Side(fields, side);
    qint64 member = 0;
    Recordset rs = Module1::ExecSql(QStringLiteral("select MemberId from MemberRating where AssocId = ? and AssocMemberNumber = ? order by rowid"),
                                    {m_oEvent.EventAssocId, s.number.trimmed()});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { member = Values::ToLong(r.Value(0)); });
    // "--None--" carries 0; a member not listed (deactivated) leaves the choice as it is.
    int at = -1;
    for (int i = 0; i < s.picker.Count(); ++i)
        if (s.picker.items[static_cast<size_t>(i)].data == member) at = i;
    if (at < 0 || at == s.picker.index) return;
    s.picker.index = at;
    RoperPicked(side);
}

ActionResult frmRideInLogic::RoperRatingTyped(int side)
{
    SideFields s = Side(fields, side);
    bool isNumber = false;
    const double rating = s.rating.trimmed().toDouble(&isNumber);
    // A box emptied to type another number, or letters, writes nothing.
    if (!isNumber || !EventLoaded()) return ActionResult::Declined();
    const qint64 member = RoperMemberId(side);
    if (member > 0) {
        // Only an existing row for the side's position takes it; the position compares in any case.
        const ActionResult written = WriteTransaction::Perform(Module1::Db(), [&] {
            return ModelSql::Write(QStringLiteral("update MemberRating set RatingNumber = ? where MemberId = ? and AssocId = ? and "
                                                  "lower(RatingDesc) = ?"),
                                   {rating, member, m_oEvent.EventAssocId, kPosition[side].toLower()});
        });
        if (!written) return written;
    }
    int row = side + 1;
    if (row <= m_grid.MaxRows()) {
        EntryLine l = GetGridRow(row);
        l.rating = rating;
        PutGridRow(row, l);
    }
    fields.txtTotRating = Values::NumberText(Values::Val(fields.txtHeaderRating) + Values::Val(fields.txtHeelerRating));
    return ActionResult::Done();
}
