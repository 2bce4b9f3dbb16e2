/*
 * Reads and writes single facts about members, horses, stock, teams and events in the show
 * database, and works out the ids for new members and horses. Most reads go through LastValue,
 * whose one value a Values function then converts, so a missing row reaches the converter as an
 * invalid value. A new horse takes the path SaveHorse, AddHorse, NextHorseId: AddHorse opens the
 * write transaction, gets the id inside it, inserts the row and commits. The ids come from a
 * maximum read just before the insert, so they hold only within the transaction that inserts the
 * row.
 */
#include "core/Lookups.h"

#include "core/Module1.h"
#include "core/StockSource.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace Module1 {

namespace {
// The lookups keep the value of the last row walked.
QVariant LastValue(const QString& sql, const QVariantList& params)
{
    QVariant last;
    Recordset rs = ExecSql(sql, params);
    // Of several matching rows the last one wins, so the order by in the caller's SQL decides the
    // result: with order by rowid, the row with the highest rowid.
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) last = rs.Value(0);
    return last;
}
} // namespace

QString GetStockName(const QString& stockReq, int stockId, qint64 memberId, int stockTypeId)
{
    switch (StockSource::Of(stockReq, stockId, stockTypeId)) {
    case StockSource::Source::StockOfKind:
        return Values::Text(LastValue(QStringLiteral("select StockName from Stock where StockId = ? and StockType = ? "
                                                     "order by rowid"), {stockId, stockReq}));
    // Horse ids are counted for each member by itself (see NextHorseId), so two members can both
    // have a horse 1 and the query needs MemberId as well.
    case StockSource::Source::Horse:
        return Values::Text(LastValue(QStringLiteral("select HorseName from Horses where HorseId = ? and MemberId = ? "
                                                     "order by rowid"), {stockId, memberId}));
    case StockSource::Source::Stock:
        return Values::Text(LastValue(QStringLiteral("select StockName from Stock where StockId = ? order by rowid"),
                                      {stockId}));
    case StockSource::Source::None: break;
    }
    return QString();
}

// A caller that reuses the two strings for several members must clear them between calls, or a
// member without a row shows the name before.
void GetMemberName(QString& lastName, QString& firstName, qint64 memberId)
{
    Recordset rs = ExecSql(QStringLiteral("select LastName, FirstName from Members where MemberId = ? order by rowid"),
                           {memberId});
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        lastName = rs.Text(0);
        firstName = rs.Text(1);
    }
}

QString GetTeamName(int teamId)
{
    // Answered without a query, so a Teams row with id 0 would not be looked at.
    if (teamId == 0) return QStringLiteral("None");
    return Values::Text(LastValue(QStringLiteral("select TeamName from Teams where TeamId = ? order by rowid"), {teamId}));
}

double GetMemberRating(qint64 memberId, int assocId, const QString& ratingDesc)
{
    // The exact texts only: "None" in mixed case is a position named None.
    const bool unassigned = ratingDesc == QLatin1String("NONE") || ratingDesc.isEmpty()
                            || ratingDesc == QLatin1String("UNASSIGNED");
    // A rating without a position may be stored as Null, as "Unassigned" or as empty text. Null
    // needs its own test, since RatingDesc = ? does not match it.
    const QVariant v = unassigned
        ? LastValue(QStringLiteral("select RatingNumber from MemberRating where MemberId = ? and AssocId = ? "
                                   "and (RatingDesc is null or RatingDesc = ? or RatingDesc = ?) order by rowid"),
                    {memberId, assocId, QStringLiteral("Unassigned"), QString(QLatin1String(""))})
        : LastValue(QStringLiteral("select RatingNumber from MemberRating where MemberId = ? and AssocId = ? "
                                   "and RatingDesc = ? order by rowid"),
                    {memberId, assocId, ratingDesc});
    return Values::Val(v);
}

// No where clause, as ShowConfig holds one settings row; without that row nothing is stored.
void SetLastShow(qint64 showId) { ExecSql(QStringLiteral("update ShowConfig set LastShow = ?"), {showId}); }

qint64 GetLastShow() { return Values::ToLong(LastValue(QStringLiteral("select LastShow from ShowConfig order by rowid"), {})); }

bool IsEventLocked(qint64 showId, int eventId)
{
    // ShowEvents keeps the show's id in its RaceId column.
    const QVariant v = LastValue(QStringLiteral("select EventLocked from ShowEvents where RaceId = ? and EventId = ? "
                                                "order by rowid"), {showId, eventId});
    return Values::ToBool(v); // no row and Null read as false
}

// Knows upper-case letters only, so the caller folds the case first. Vowels, H, W, Y and anything
// that is not a letter A to Z give empty text.
QString SoundexCode(const QString& character)
{
    if (character.size() != 1) return QString();
    switch (character[0].unicode()) {
    case 'B': case 'F': case 'P': case 'V': return QStringLiteral("1");
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return QStringLiteral("2");
    case 'D': case 'T': return QStringLiteral("3");
    case 'L': return QStringLiteral("4");
    case 'M': case 'N': return QStringLiteral("5");
    case 'R': return QStringLiteral("6");
    default: return QString();
    }
}

QString Soundex(const QString& name)
{
    QString code = name.left(1).toUpper();
    // The first letter's own digit counts as the previous one: in "Pfister" the f has the same
    // digit 1 as P and is skipped, then s, t and r give P236.
    QString previous = SoundexCode(code);
    for (int i = 1; i < name.size(); ++i) {
        const QString digit = SoundexCode(name.mid(i, 1).toUpper());
        if (!digit.isEmpty() && digit != previous) code += digit;
        previous = digit; // a letter without a code separates equal digits
    }
    // "Lee" has no further digits and becomes L000; an empty name becomes 0000.
    return code.size() >= 4 ? code.left(4) : code.leftJustified(4, QLatin1Char('0'));
}

void SaveHorse(const QString& horseName, int& horseId, qint64 memberId)
{
    if (memberId == 0) {
        horseId = 0;
        return;
    }
    if (horseId != 0) UpdateHorse(horseName, memberId, horseId);
    else AddHorse(horseName, memberId, horseId);
}

qint64 NextMemberId()
{
    Recordset largest = ExecSql(QStringLiteral("select coalesce(max(MemberId), 0) from Members"));
    // A max without group by gives one row even for an empty table, where the id becomes 0 + 1 =
    // 1. No row therefore means that the read failed.
    if (largest.Bof() || largest.Eof()) return 0;
    return Values::ToLong(largest.Value(0)) + 1;
}

QString CreatedText()
{
    return Values::GeneralDate(Clock::Now());
}

int NextHorseId(qint64 memberId)
{
    // A deleted horse's row is gone, so the member row keeps the largest id handed out.
    const int stored = Values::ToInt(LastValue(QStringLiteral("select max(HorseId) from Horses where MemberId = ?"), {memberId}));
    const int marked = Values::ToInt(LastValue(QStringLiteral("select LastHorseId from Members where MemberId = ? order by rowid"),
                                               {memberId}));
    // With horses 1 to 4 handed out and 4 deleted, stored is 3 and marked is 4, so the new id is
    // 5, not 4 again.
    const int id = NextHorseIdAfter(stored, marked);
    // The mark is written before the horse, in the caller's transaction, so both are committed
    // together.
    if (!ExecOk(QStringLiteral("update Members set LastHorseId = ? where MemberId = ?"), {id, memberId})) return 0;
    return id;
}

ActionResult AddHorse(const QString& horseName, qint64 memberId, int& horseId)
{
    // The next id and its insert run in one transaction, so two workstations cannot take the same id.
    horseId = 0;
    WriteTransaction tx(Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    const int id = NextHorseId(memberId);
    // The order of the tests matters: without an id nothing is inserted, and after a failed insert
    // the commit is not tried.
    if (id == 0 || !ExecOk(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName, CreateDate, Deactivated) values (?, ?, ?, ?, ?)"),
                {id, memberId, horseName, Values::IsoDateTime(Clock::Now()), 0})
        || !tx.Commit())
        return ActionResult::NotWritten(tx);
    horseId = id;
    return ActionResult::Done();
}

void UpdateHorse(const QString& horseName, qint64 memberId, int horseId)
{
    // With HorseId alone the rename would also reach other members' horses of the same number.
    ExecSql(QStringLiteral("update Horses set HorseName = ? where HorseId = ? and MemberId = ?"), {horseName, horseId, memberId});
}

} // namespace Module1
