// Accept writes the arrangement: a backup first, then the rewrite in place, a new event or the
// replacement of the entries, all in one transaction.
#include "DrawPotFixture.h"
#include "InPlaceRows.h"

#include "platform/Clock.h"
#include "roping/DrawPotAccept.h"
#include "support/StoredRows.h"

#include <cmath>

using namespace DrawPot;

namespace {
const QString kBackup = QStringLiteral("Team Roping DrawPot Backup");
AcceptRequest Req(Arrangement mode, bool newEvent = false, const QString& name = {}, bool allLoaded = true)
{
    return {mode, newEvent, name, allLoaded};
}
}

TEST_F(DrawPotTest, InPlaceRewritesTheKeptEntriesAndRemovesTheEmptiedOnes)
{
    clsEvent& ev = Load();
    // As By Position leaves them: A with B in entry 1, C with D in entry 3 (D without a fee), 2 and 4 emptied.
    WorkEntries arranged{Entry(1, {Slot(a, "Header", 4), Slot(b, "Heeler", 5)}), Entry(3, {Slot(c, "Header", 6), Slot(d, "Heel'er", 7)}),
                         Entry(2, {Slot(0, ""), Slot(0, "")}), Entry(4, {Slot(0, ""), Slot(0, "")})};
    arranged[1].Slots[1].NoFee = true;
    const AcceptOutcome out = Accept(ev, arranged, Req(Arrangement::ByPosition));
    ASSERT_TRUE(out.result.Ok) << out.result.Message.toStdString();
    EXPECT_EQ(out.status, 2);

    // The backup holds the four singles as they were.
    const int backup = EventNamed(kBackup);
    ASSERT_GT(backup, 0);
    EXPECT_EQ(Teams(backup).size(), 4);
    EXPECT_EQ(Teams(event), (QStringList{QString("%1/%2").arg(a).arg(b), QString("%1/%2").arg(c).arg(d)}));
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and EventDrawId in (2, 4)", {show, event}), 0);
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventId = ? and EventDrawId in (2, 4)", {show, event}), 0);
    EXPECT_EQ(Count("EventDrawJudge", "RaceId = ? and EventDrawId = 2", {show}), 0);
    EXPECT_EQ(Count("showpayments", "MemberId = ? and EventDrawId = 0", {d}), 1); // the payment stays, unlinked
    EXPECT_EQ(Values::ToInt(Scalar("select DisplayOrder from EventDraw where RaceId = ? and EventId = ? and EventDrawId = 3", {show, event})), 2);

    // Rows keep their fee and paid mark; the fill-in rides free; the apostrophe is intact.
    Recordset rows = Sql("select EventDrawId, EntryOrder, EventFee, Paid, EventFeeDesc, Description from EventDrawContestants "
                         "where RaceId = ? and EventId = ? order by EventDrawId, EntryOrder",
                         {show, event});
    QStringList seen;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
        seen << QString("%1.%2 %3 %4 %5 %6")
                    .arg(rows.Text(0), rows.Text(1))
                    .arg(rows.Value(2).toDouble())
                    .arg(Values::ToInt(rows.Value(3)))
                    .arg(rows.Text(4), rows.Text(5));
    EXPECT_EQ(seen, (QStringList{"1.1 50 1 Entry Header", "1.2 0 0  Heeler", "3.1 40 0 Entry Header",
                                 "3.2 0 0 Draw Pot Fill In Heel'er"}));

    // The linked event holds one copy of each kept entry; the old copy of entry 2 lost its link.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOverEvent = ? and CarryOver = 1", {show, linked, event}), 1);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOverEvent = ? and CarryOver = 3", {show, linked, event}), 1);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and EventDrawId = 12 and CarryOver = 2", {show, linked}), 0);
}

TEST_F(DrawPotTest, ACopyThatExistsIsRewrittenNotMadeTwice)
{
    clsEvent& ev = Load();
    // B's entry 2 keeps its id and takes A: its copy 12 follows.
    WorkEntries arranged{Entry(2, {Slot(a, "Header"), Slot(b, "Heeler")}), Entry(1, {Slot(0, ""), Slot(0, "")}),
                         Entry(3, {Slot(c, "Header"), Slot(0, "")}), Entry(4, {Slot(d, "Heeler"), Slot(0, "")})};
    ASSERT_TRUE(Accept(ev, arranged, Req(Arrangement::ByEntry)).result.Ok);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOver = 2", {show, linked}), 1);
    EXPECT_EQ(Values::ToInt(Scalar("select MemberId from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = 12 "
                                   "and EntryOrder = 1",
                                   {show, linked})),
              a);
}

TEST_F(DrawPotTest, ANewEventOfALockedEventTakesTheTypedNameAndDrawsInWorkingOrder)
{
    clsEvent& ev = Load(true);
    WorkEntries arranged{Entry(3, {Slot(c, "Header", 0, 40), Slot(d, "Heeler", 0, 40)}), Entry(1, {Slot(a, "Header", 0, 50), Slot(b, "Heeler")}),
                         Entry(2, {Slot(0, ""), Slot(0, "")})};
    arranged[0].Slots[1].NoFee = true;
    const AcceptOutcome out = Accept(ev, arranged, Req(Arrangement::ByPosition, true, QStringLiteral("  Pot Night ")));
    ASSERT_TRUE(out.result.Ok) << out.result.Message.toStdString();
    EXPECT_EQ(out.status, 1);
    const int created = EventNamed(QStringLiteral("Pot Night"));
    ASSERT_GT(created, 0);
    EXPECT_EQ(Teams(created), (QStringList{QString("%1/%2").arg(c).arg(d), QString("%1/%2").arg(a).arg(b)}));
    Recordset draws = Sql("select DrawNumber, LateEntry from EventDraw where RaceId = ? and EventId = ? order by DisplayOrder", {show, created});
    QStringList numbers;
    for (draws.MoveFirst(); !draws.Eof(); draws.MoveNext()) numbers << draws.Text(0) + (Values::ToInt(draws.Value(1)) ? "L" : "");
    EXPECT_EQ(numbers, (QStringList{"1", "2"}));
    EXPECT_EQ(Scalar("select EventFeeDesc from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = ?", {show, created, d})
                  .toString(),
              "Draw Pot Fill In");
    // The event itself is as it was, beside its backup.
    EXPECT_EQ(Teams(event).size(), 4);
    EXPECT_GT(EventNamed(kBackup), 0);
}

TEST_F(DrawPotTest, ARoundRobinReplacesTheEntriesWithThePairsThatPass)
{
    clsEvent& ev = Load();
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventCap"), 11.0, show, event);
    ev.EventCap = 11;
    // Cap 11: A (4) with D (8) is over, C (6) with B (5) is at it; an open slot and a team made already never.
    WorkEntries pairs{Entry(0, {Slot(a, "Header", 4), Slot(b, "Heeler", 5)}), Entry(0, {Slot(a, "Header", 4), Slot(d, "Heeler", 8)}),
                      Entry(0, {Slot(c, "Header", 6), Slot(b, "Heeler", 5)}), Entry(0, {Slot(c, "Header", 6), Slot(0, "")}),
                      Entry(0, {Slot(a, "Header", 4), Slot(b, "Heeler", 5)})};
    ASSERT_TRUE(Accept(ev, pairs, Req(Arrangement::RoundRobin)).result.Ok);
    EXPECT_EQ(Teams(event), (QStringList{QString("%1/%2").arg(a).arg(b), QString("%1/%2").arg(c).arg(b)}));
    EXPECT_EQ(Count("EventDrawJudge", "RaceId = ? and EventId = ?", {show, event}), 0);
    // One group loaded: refused, nothing written.
    const AcceptOutcome group = Accept(ev, pairs, Req(Arrangement::RoundRobin, false, {}, false));
    EXPECT_FALSE(group.result.Ok);
    EXPECT_EQ(group.status, 0);
    EXPECT_EQ(Teams(event).size(), 2);
}

// A large pot is written a thousand teams at a time: the rows are those of one write, ids and
// display orders running on across the parts without a gap or a repeat, the teams in work order.
TEST_F(DrawPotTest, ALargeRoundRobinIsWrittenAsOneListOfTeams)
{
    clsEvent& ev = Load();
    std::vector<int> headers, heelers;
    for (int i = 0; i < 40; ++i) {
        headers.push_back(AddMember(QStringLiteral("H%1").arg(i), QStringLiteral("Header%1").arg(i)));
        heelers.push_back(AddMember(QStringLiteral("L%1").arg(i), QStringLiteral("Heeler%1").arg(i)));
    }
    WorkEntries pairs;
    QStringList expected;
    for (int h : headers)
        for (int l : heelers) {
            pairs.push_back(Entry(0, {Slot(h, "Header"), Slot(l, "Heeler")}));
            expected << QString("%1/%2").arg(h).arg(l);
        }
    ASSERT_GT(pairs.size(), size_t(1000));
    const AcceptOutcome out = Accept(ev, pairs, Req(Arrangement::RoundRobin));
    ASSERT_TRUE(out.result.Ok) << out.result.Message.toStdString();
    EXPECT_EQ(Teams(event), expected);
    Recordset rs = Sql(QStringLiteral("select count(*), count(distinct EventDrawId), min(EventDrawId), max(EventDrawId), "
                                      "count(distinct DisplayOrder), min(DisplayOrder), max(DisplayOrder), "
                                      "count(distinct EventDrawId - DisplayOrder) from EventDraw where RaceId = ? and EventId = ?"),
                       {show, event});
    const int n = static_cast<int>(pairs.size());
    EXPECT_EQ(rs.IntValue(0), n);
    EXPECT_EQ(rs.IntValue(1), n);
    EXPECT_EQ(rs.IntValue(3) - rs.IntValue(2) + 1, n);
    EXPECT_EQ(rs.IntValue(4), n);
    EXPECT_EQ(rs.IntValue(5), 1);
    EXPECT_EQ(rs.IntValue(6), n);
    EXPECT_EQ(rs.IntValue(7), 1); // ids follow the display order
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventId = ?", {show, event}), 2 * n);
}

TEST_F(DrawPotTest, ARefusedWriteLeavesEverythingAsItWas)
{
    clsEvent& ev = Load();
    ExpectSqlFailures();
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("delete"));
    WorkEntries arranged{Entry(1, {Slot(a, "Header"), Slot(b, "Heeler")}), Entry(2, {Slot(0, ""), Slot(0, "")}),
                         Entry(3, {Slot(c, "Header"), Slot(0, "")}), Entry(4, {Slot(d, "Heeler"), Slot(0, "")})};
    const AcceptOutcome out = Accept(ev, arranged, Req(Arrangement::ByPosition));
    EXPECT_FALSE(out.result.Ok);
    EXPECT_FALSE(out.result.Message.isEmpty());
    EXPECT_EQ(EventNamed(kBackup), 0);
    EXPECT_EQ(Teams(event), (QStringList{QString("%1/0").arg(a), QString("%1/0").arg(b), QString("%1/0").arg(c), QString("%1/0").arg(d)}));
    AllowWrites(QStringLiteral("EventDraw"));
    ASSERT_TRUE(Accept(ev, arranged, Req(Arrangement::ByPosition)).result.Ok);
    EXPECT_EQ(Count("ShowEvents", "RaceId = ? and EventName = ?", {show, kBackup}), 1);
}

// The rewrite in place stores what it stored a statement a row: kept entries in their new order,
// rows updated and a missing row inserted, fill-ins, quotes, NULLs and NaN, and the copies the
// linked event carries over.
TEST_F(DrawPotTest, InPlaceStoresTheRowsOfTheRewriteRowByRow)
{
    Sql("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = 3 and EntryOrder = 2", {show, event});
    clsEvent& ev = Load();
    WorkEntries arranged{Entry(3, {Slot(c, "Header", std::nan(""), 30), Slot(d, "Heel'er \"2\" {x}", 7, 35)}),
                         Entry(1, {Slot(a, QString(), 4), Slot(b, "Heeler", 5)}), Entry(2, {Slot(0, ""), Slot(0, "")}),
                         Entry(4, {Slot(0, "Header"), Slot(0, "")})};
    arranged[0].Slots[1].NoFee = true;
    arranged[1].Slots[0].StockId = 9;
    arranged[1].Slots[0].TeamId = 77;
    arranged[1].Slots[1].StockTypeId = 2;
    Clock::Set(QDateTime(QDate(2027, 3, 4), QTime(5, 6, 7)));
    const AcceptOutcome out = Accept(ev, arranged, Req(Arrangement::ByPosition));
    Clock::Set({});
    ASSERT_TRUE(out.result.Ok) << out.result.Message.toStdString();
    QStringList stored;
    for (const int id : {event, linked})
        for (const char* table : {"EventDraw", "EventDrawContestants"})
            stored += StoredRows(QLatin1String(table), QStringLiteral("RaceId = ? and EventId = ?"), {show, id}, QStringLiteral("rowid"));
    QStringList expected = CapturedRows(kInPlaceRows);
    // SQLite keeps a NaN as NULL, which the copy carried over reads as 0.
    if (!TestDb::OnServer())
        for (QString& row : expected) {
            if (row.startsWith(QStringLiteral("raceid=1 eventid=1 "))) row.replace(QStringLiteral("=nan"), QStringLiteral("=NULL"));
            else row.remove(QStringLiteral(" memberrating=nan"));
        }
    ExpectRows(stored, expected);
}

// A slot whose row is missing gets a row of its entry with its fee, and no fee description.
TEST_F(DrawPotTest, AMissingSlotRowIsInsertedUnderItsEntry)
{
    Sql("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = 1 and EntryOrder = 2", {show, event});
    clsEvent& ev = Load();
    WorkEntries arranged{Entry(1, {Slot(a, "Header", 4), Slot(b, "Heeler", 5, 35)}), Entry(2, {Slot(0, ""), Slot(0, "")}),
                         Entry(3, {Slot(c, "Header"), Slot(0, "")}), Entry(4, {Slot(d, "Heeler"), Slot(0, "")})};
    ASSERT_TRUE(Accept(ev, arranged, Req(Arrangement::ByPosition)).result.Ok);
    Recordset row = Sql("select MemberId, Description, MemberRating, EventFee, EventFeeDesc from EventDrawContestants "
                        "where RaceId = ? and EventId = ? and EventDrawId = 1 and EntryOrder = 2",
                        {show, event});
    ASSERT_EQ(row.RecordCount(), 1);
    EXPECT_EQ(row.IntValue(0), b);
    EXPECT_EQ(row.Text(1), QStringLiteral("Heeler"));
    EXPECT_EQ(row.Number(2), 5.0);
    EXPECT_EQ(row.Number(3), 35.0);
    EXPECT_TRUE(row.Value(4).isNull());
    EXPECT_EQ(Teams(event).front(), QString("%1/%2").arg(a).arg(b));
    EXPECT_EQ(Count("EventDrawContestants", "EventDrawId = 1 and EntryOrder = 2", {}), 1); // no row of another show or event
}
