#include "model/clsContestant.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

using Values::Text;
using Values::ToBool;
using Values::ToInt;
using Values::Val;

void clsContestant::setMemberId(int id)
{
    m_memberId = id;
    LoadMemberName();
}

void clsContestant::LoadMemberName()
{
    Recordset rs = ModelSql::Query(QStringLiteral("select lastname, firstname from members where memberid = ?"), {m_memberId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        LastName = Text(r.Value(0));
        FirstName = Text(r.Value(1));
    });
}

std::shared_ptr<clsContestant> clsContestant::Clone() const
{
    auto copy = std::make_shared<clsContestant>(*this);
    copy->DisplayOrder = 0;
    copy->EventName.clear();
    return copy;
}

void clsContestant::GetContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1) return;
    m_memberId = 0;
    // The inner join leaves an open slot (member 0) or a slot whose member is gone without a row.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select c.MemberId, c.StockId, c.Description, c.MemberRating, c.MemberDivision, c.Points, c.EventFee, "
                       "c.EntryDate, c.Earnings, c.EntryOrder, c.StockTypeId, c.EventFeeDesc, m.LastName, m.FirstName, m.Bio, "
                       "c.TeamId, c.AllPoints, c.Paid, c.BackNo, c.RPoints, c.REarnings, c.PPoints, c.PEarnings "
                       "from EventDrawContestants c inner join Members m on c.MemberId = m.MemberId "
                       "where c.RaceId = ? and c.EventId = ? and c.EventDrawId = ? and c.EntryOrder = ? order by c.rowid"),
        {ShowId, EventId, EventDrawId, EntryOrder});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        m_memberId = ToInt(r.Value(0));
        StockId = ToInt(r.Value(1));
        Description = Text(r.Value(2));
        MemberRating = Val(r.Value(3));
        MemberDivision = Text(r.Value(4));
        Points = Val(r.Value(5));
        EventFee = Val(r.Value(6));
        EntryDate = Text(r.Value(7));
        Earnings = Val(r.Value(8));
        EntryOrder = ToInt(r.Value(9));
        StockTypeId = ToInt(r.Value(10));
        EventFeeDesc = Text(r.Value(11));
        LastName = Text(r.Value(12));
        FirstName = Text(r.Value(13));
        Bio = Text(r.Value(14));
        TeamId = ToInt(r.Value(15));
        AllPoints = Val(r.Value(16));
        Paid = ToBool(r.Value(17));
        BackNo = ToInt(r.Value(18));
        RotPoints = Val(r.Value(19));
        RotEarnings = Val(r.Value(20));
        PerfPoints = Val(r.Value(21));
        PerfEarnings = Val(r.Value(22));
    });
}

void clsContestant::CreateContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1) return;
    // The slot number, the row and its payment go in together, or not at all.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return;
    if (EntryOrder == 0) {
        Recordset rs = ModelSql::Query(QStringLiteral("select coalesce(max(EntryOrder), 0) from EventDrawContestants "
                                                      "where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                       {ShowId, EventId, EventDrawId});
        if (rs.Bof() || rs.Eof()) return;
        EntryOrder = ToInt(rs.Value(0)) + 1;
    }
    const QDateTime now = Clock::Now();
    Points = 0.0;
    Earnings = 0.0;
    EntryDate = Values::IsoDateTime(now);
    if (!ModelSql::Write(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, StockId, "
                                        "Description, MemberRating, MemberDivision, Points, EventFee, EntryDate, Earnings, "
                                        "EntryOrder, StockTypeId, EventFeeDesc, TeamId, AllPoints, Paid, BackNo) "
                                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {ShowId, EventId, EventDrawId, m_memberId, StockId, Description, MemberRating, MemberDivision,
                          Points, EventFee, EntryDate, Earnings, EntryOrder, StockTypeId, EventFeeDesc, TeamId, AllPoints,
                          Paid, BackNo}))
        return;
    if (Paid) {
        const QString note = QStringLiteral("For: ") + EventName + QStringLiteral(" entry id: ") + QString::number(DisplayOrder)
                             + QStringLiteral("  Entered by ") + Module1::WorkstationName;
        if (!ModelSql::Write(QStringLiteral("insert into showpayments (raceid, memberid, amount, transactiondate, type, notes, "
                                            "eventid, eventdrawid, entryorder) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {ShowId, m_memberId, EventFee, Values::IsoDateTime(now), QStringLiteral("Cash"), note, EventId,
                              EventDrawId, EntryOrder}))
            return;
    }
    tx.Commit();
}

void clsContestant::UpdateContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    ModelSql::Write(QStringLiteral("update EventDrawContestants set MemberId = ?, StockId = ?, Description = ?, MemberRating = ?, "
                                   "MemberDivision = ?, Points = ?, EventFee = ?, EntryDate = ?, Earnings = ?, EntryOrder = ?, "
                                   "StockTypeId = ?, EventFeeDesc = ?, TeamId = ?, AllPoints = ?, Paid = ?, BackNo = ? "
                                   "where RaceId = ? and EventId = ? and EventDrawId = ? and EntryOrder = ?"),
                    {m_memberId, StockId, Description, MemberRating, MemberDivision, Points, EventFee, EntryDate, Earnings,
                     EntryOrder, StockTypeId, EventFeeDesc, TeamId, AllPoints, Paid, BackNo, ShowId, EventId, EventDrawId,
                     EntryOrder});
}

void clsContestant::UpdateEventContestantRating(int iAssocId)
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    const bool anyPosition = Description.isEmpty() || Description.toUpper() == QLatin1String("UNASSIGNED");
    QString sql = QStringLiteral("select RatingNumber from MemberRating where AssocId = ? and MemberId = ? and ");
    QVariantList params{iAssocId, m_memberId};
    if (anyPosition) {
        sql += QStringLiteral("(RatingDesc = '' or RatingDesc = 'Unassigned' or RatingDesc is null)");
    } else {
        sql += QStringLiteral("RatingDesc = ?");
        params << Description;
    }
    Recordset rs = ModelSql::Query(sql + QStringLiteral(" order by rowid"), params);
    if (rs.Bof() || rs.Eof()) return; // no rating there: the row keeps its own
    rs.MoveLast();                     // with several ratings the last one read is the one that stays
    ModelSql::Write(QStringLiteral("update EventDrawContestants set MemberRating = ? where RaceId = ? and EventId = ? "
                                   "and EventDrawId = ? and MemberId = ? and EntryOrder = ?"),
                    {Val(rs.Value(0)), ShowId, EventId, EventDrawId, m_memberId, EntryOrder});
}

void clsContestant::UpdateBackNo()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    int backNo = 0;
    Recordset rs = ModelSql::Query(QStringLiteral("select BackNo from members where MemberId = ?"), {m_memberId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { backNo = ToInt(r.Value(0)); });
    ModelSql::Write(QStringLiteral("update EventDrawContestants set BackNo = ? where RaceId = ? and EventId = ? "
                                   "and EventDrawId = ? and MemberId = ? and EntryOrder = ?"),
                    {backNo, ShowId, EventId, EventDrawId, m_memberId, EntryOrder});
}

void clsContestant::RemoveContestant()
{
    if (ShowId < 1 || EventId < 1 || EventDrawId < 1 || EntryOrder < 1) return;
    ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? "
                                   "and EntryOrder = ?"),
                    {ShowId, EventId, EventDrawId, EntryOrder});
}
