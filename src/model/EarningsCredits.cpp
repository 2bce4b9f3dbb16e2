/*
 * Turns contestants' earnings into credit rows in ShowPayments, all marked with kType, which is
 * how later calls find them again. Apply and ApplyToAll delete the earlier credits and insert
 * fresh ones from the current earnings, for one member or the whole show; RemoveAll only deletes.
 * ReadCredited loads the stored credits into a Credited, which then answers by member and event
 * name whether a credit exists.
 */
#include "model/EarningsCredits.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace EarningsCredits {

namespace {

// One credit per member and event of the show: the sum of the event-or-go earnings taken as
// currency (four decimals), only above 0, noted with the event's name. Rotation and perf money is
// paid by cheque, never credited.
QString InsertCredits(const QString& slotColumns, const QString& slotValues, const QString& memberFilter)
{
    // The sum is rounded in the having clause too, so a total of 0.00004 becomes 0 and gives no
    // row. The bound values must come in the order date, type, show and, with the member filter,
    // member.
    return QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes%1) "
                          "select c.RaceId, c.MemberId, round(cast(sum(c.Earnings) as numeric), 4), ?, ?, e.EventName%2 "
                          "from EventDrawContestants c join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                          "where c.RaceId = ?%3 "
                          "group by c.RaceId, c.MemberId, c.EventId, e.EventName "
                          "having round(cast(sum(c.Earnings) as numeric), 4) > 0 "
                          "order by c.MemberId, c.EventId")
        .arg(slotColumns, slotValues, memberFilter);
}

// Midnight of the current day, so the credits carry a date without a time of day.
QString Today() { return Values::IsoDateTime(QDateTime(Clock::Now().date(), QTime(0, 0))); }

} // namespace

ActionResult Apply(qint64 showId, qint64 memberId)
{
    // Deleting first makes a repeated call replace the member's credits instead of adding to them;
    // one transaction for both keeps the old ones if the insert is refused.
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("delete from ShowPayments where RaceId = ? and MemberId = ? and Type = ?"),
                               {showId, memberId, kType})
            && ModelSql::Write(InsertCredits(QStringLiteral(", EventId, EventDrawId, EntryOrder"), QStringLiteral(", 0, 0, 0"),
                                             QStringLiteral(" and c.MemberId = ?")),
                               {Today(), kType, showId, memberId});
    });
}

ActionResult ApplyToAll(qint64 showId)
{
    // The delete covers the whole show, so members who no longer have earnings lose their old
    // credit as well.
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("delete from ShowPayments where RaceId = ? and Type = ?"), {showId, kType})
            && ModelSql::Write(InsertCredits(QString(), QString(), QString()), {Today(), kType, showId});
    });
}

ActionResult RemoveAll(qint64 showId)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("delete from ShowPayments where RaceId = ? and Type = ?"), {showId, kType});
    });
}

// Names are case-folded here and in Covers alike, so "Open" and "OPEN" match; both must fold the
// same way or stored credits would not be found.
void Credited::Add(qint64 memberId, const QString& eventName) { m_keys.insert({memberId, eventName.toCaseFolded()}); }

bool Credited::Covers(qint64 memberId, const QString& eventName) const { return m_keys.contains({memberId, eventName.toCaseFolded()}); }

std::optional<Credited> ReadCredited(qint64 showId)
{
    std::optional<Recordset> rs =
        Module1::ReadRows(QStringLiteral("select MemberId, Notes from ShowPayments where RaceId = ? and Type = ?"), {showId, kType});
    // Nothing means the read failed; a show without credits gives an empty Credited instead.
    if (!rs) return std::nullopt;
    Credited credited;
    // Notes holds the event's name, as InsertCredits wrote it.
    ModelSql::ForEachRow(*rs, [&](Recordset& r) { credited.Add(Values::ToLong(r.Value(0)), Values::Text(r.Value(1))); });
    return credited;
}

int MemberCount(qint64 showId)
{
    const std::optional<Recordset> rs =
        Module1::ReadRows(QStringLiteral("select count(distinct MemberId) from EventDrawContestants where RaceId = ?"), {showId});
    // -1 marks a failed read, kept apart from 0 for a show without contestants.
    if (!rs || rs->Bof() || rs->Eof()) return -1;
    return Values::ToInt(rs->Value(0));
}

} // namespace EarningsCredits
