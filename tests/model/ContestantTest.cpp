/*
 * Checks how a contestant slot is created, read, updated, cloned and removed, and how a paid slot
 * books its payment row. The fixture fixes the clock and makes one show, one event and one member;
 * Slot builds an object in memory, and the tests then compare that object with the stored rows.
 * The two can differ on purpose: some updates write only the row and leave the object as it was.
 */
#include "ModelDb.h"
#include "model/clsContestant.h"
#include "platform/Clock.h"
#include "platform/Values.h"

namespace {

class ContestantTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        // A fixed time lets the stored dates be compared exactly. Its one-digit month, hour,
        // minute and second also show that the text is padded with zeros.
        Clock::Set(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)));
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
        member = AddMember(QStringLiteral("Amy"), QStringLiteral("Cole"));
    }
    void TearDown() override
    {
        // The clock is set through a static call and outlives the fixture, so the fixed time has
        // to be cleared for later tests.
        Clock::Set({});
        ModelDbTest::TearDown();
    }

    // Builds the object only and writes no row. An entryOrder of 0 suits slots that
    // CreateContestant will number.
    clsContestant Slot(int drawId, int entryOrder = 0)
    {
        clsContestant c;
        c.ShowId = show;
        c.EventId = event;
        c.EventDrawId = drawId;
        c.EntryOrder = entryOrder;
        c.StoreMemberId(member);
        return c;
    }
    int Count(const QString& sql) { return Values::ToInt(Scalar(sql)); }

    qint64 show = 0;
    int event = 0;
    int member = 0;
};

} // namespace

TEST_F(ContestantTest, CreateContestantNumbersTheSlotsOfItsEntry)
{
    clsContestant first = Slot(1);
    // Results set beforehand must not reach a new slot: the create zeroes them in the object as
    // well as in the row.
    first.Points = 5;
    first.Earnings = 9;
    first.Description = QStringLiteral("Head'er");
    first.CreateContestant();
    EXPECT_EQ(first.EntryOrder, 1);
    EXPECT_EQ(first.Points, 0.0);
    EXPECT_EQ(first.Earnings, 0.0);
    EXPECT_EQ(first.EntryDate, QStringLiteral("2026-03-14 09:05:07"));

    AddContestantRow(show, event, 2, 1, member);
    // Slot 2 is open, with member 0, but still takes up a number, so the next one is 3.
    AddContestantRow(show, event, 2, 2, 0);
    clsContestant third = Slot(2);
    third.CreateContestant();
    EXPECT_EQ(third.EntryOrder, 3);

    Recordset rs = Sql(QStringLiteral("select EntryOrder, Description, Points, EntryDate from EventDrawContestants "
                                      "where EventDrawId = 1"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(Values::ToInt(rs.Value(QStringLiteral("EntryOrder"))), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("Description")), QStringLiteral("Head'er"));
    EXPECT_EQ(Values::Val(rs.Value(QStringLiteral("Points"))), 0.0);
    EXPECT_EQ(rs.Text(QStringLiteral("EntryDate")), QStringLiteral("2026-03-14 09:05:07"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from showpayments")), 0); // not paid: no payment

    clsContestant noEntry = Slot(0);
    noEntry.CreateContestant();
    // A slot without an entry number isn't written: one row for entry 1 and three for entry 2 make
    // 4.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants")), 4);
}

TEST_F(ContestantTest, APaidContestantBooksACashRowWithItsNote)
{
    // The apostrophe ends up in the payment's note and must be stored as it is.
    Module1::WorkstationName = QStringLiteral("O'Brien-PC");
    clsContestant c = Slot(3);
    c.Paid = true;
    c.EventFee = 0; // a fee of 0 still books a row
    c.EventName = QStringLiteral("Team Roping");
    // The note shows this number, 7, as the entry id, while the EventDrawId column holds 3.
    c.DisplayOrder = 7;
    c.CreateContestant();

    Recordset rs = Sql(QStringLiteral("select RaceId, MemberId, Amount, TransactionDate, Type, Notes, EventId, EventDrawId, "
                                      "EntryOrder, PaymentId from showpayments"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(Values::ToLong(rs.Value(QStringLiteral("RaceId"))), show);
    EXPECT_EQ(Values::ToInt(rs.Value(QStringLiteral("MemberId"))), member);
    EXPECT_EQ(Values::Val(rs.Value(QStringLiteral("Amount"))), 0.0);
    EXPECT_EQ(rs.Text(QStringLiteral("TransactionDate")), QStringLiteral("2026-03-14 09:05:07"));
    EXPECT_EQ(rs.Text(QStringLiteral("Type")), QStringLiteral("Cash"));
    EXPECT_EQ(rs.Text(QStringLiteral("Notes")), QStringLiteral("For: Team Roping entry id: 7  Entered by O'Brien-PC"));
    EXPECT_EQ(Values::ToInt(rs.Value(QStringLiteral("EventId"))), event);
    EXPECT_EQ(Values::ToInt(rs.Value(QStringLiteral("EventDrawId"))), 3);
    EXPECT_EQ(Values::ToInt(rs.Value(QStringLiteral("EntryOrder"))), 1);
    EXPECT_GT(Values::ToLong(rs.Value(QStringLiteral("PaymentId"))), 0);
}

TEST_F(ContestantTest, ContestantRowAndPaymentAreWrittenTogetherOrNotAtAll)
{
    ExpectSqlFailures();
    RefuseWrites(QStringLiteral("EventDrawContestants"), QStringLiteral("insert"));
    clsContestant refused = Slot(1);
    refused.Paid = true;
    refused.CreateContestant();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from showpayments")), 0);
    // Without this the second part would fail on the slot again and would not reach the payment.
    AllowWrites(QStringLiteral("EventDrawContestants"));

    RefuseWrites(QStringLiteral("showpayments"), QStringLiteral("insert"));
    clsContestant unpaid = Slot(2);
    unpaid.Paid = true;
    unpaid.CreateContestant();
    // The slot insert was allowed this time, so a count of 0 means it was undone when the payment
    // failed.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants")), 0);
}

TEST_F(ContestantTest, GetContestantLoadsAFilledSlotAndLeavesAnOpenOne)
{
    AddContestantRow(show, event, 1, 1, member, {{"Description", "Heeler"}, {"MemberRating", 3.5}, {"Paid", 1},
                                                 {"RPoints", 4}, {"PEarnings", 25}, {"BackNo", 44}});
    clsContestant filled = Slot(1, 1);
    // Clears the member that Slot filled in, so the check below proves it came from the row.
    filled.StoreMemberId(0);
    filled.GetContestant();
    EXPECT_EQ(filled.MemberId(), member);
    EXPECT_EQ(filled.LastName, QStringLiteral("Cole"));
    EXPECT_EQ(filled.Description, QStringLiteral("Heeler"));
    EXPECT_TRUE(filled.Paid);
    // The column names differ from the members here: RPoints is read into RotPoints, and PEarnings
    // into PerfEarnings.
    EXPECT_EQ(filled.RotPoints, 4.0);
    EXPECT_EQ(filled.PerfEarnings, 25.0);
    EXPECT_EQ(filled.BackNo, 44);

    AddContestantRow(show, event, 1, 2, 0);
    clsContestant open = Slot(1, 2);
    open.Description = QStringLiteral("kept");
    // The stored row has no member, so the read leaves the object alone instead of blanking its
    // description.
    open.GetContestant();
    EXPECT_EQ(open.MemberId(), 0);
    EXPECT_EQ(open.Description, QStringLiteral("kept"));
    EXPECT_EQ(open.EntryOrder, 2);

    clsContestant noShow = Slot(1, 1);
    noShow.ShowId = 0;
    noShow.GetContestant();
    // Without a show there is nothing to look up, and the object keeps what it had.
    EXPECT_EQ(noShow.MemberId(), member);
}

TEST_F(ContestantTest, SettingTheMemberReadsTheNames)
{
    clsContestant c;
    c.setMemberId(member);
    EXPECT_EQ(c.LastName, QStringLiteral("Cole"));
    EXPECT_EQ(c.FirstName, QStringLiteral("Amy"));
    c.setMemberId(0); // an open slot keeps the names it had
    EXPECT_EQ(c.MemberId(), 0);
    EXPECT_EQ(c.LastName, QStringLiteral("Cole"));

    c.DisplayOrder = 3;
    c.EventName = QStringLiteral("X");
    c.Paid = true;
    auto copy = c.Clone();
    // The clone drops the display order and event name but keeps the paid flag and the member's
    // names.
    EXPECT_EQ(copy->DisplayOrder, 0);
    EXPECT_EQ(copy->EventName, QString());
    EXPECT_TRUE(copy->Paid);
    EXPECT_EQ(copy->LastName, QStringLiteral("Cole"));
}

TEST_F(ContestantTest, UpdateEventContestantRatingTakesTheRatingOfThePosition)
{
    AddRating(member, 2, QStringLiteral("Unassigned"), 3.0);
    AddRating(member, 2, QStringLiteral("Heeler"), 5.0);
    AddRating(member, 3, QVariant(), 6.0);
    // Each case gives a position, an association and the rating expected in the row, which starts
    // at 1.5. The position matches whatever its letter case, and an empty one finds the rating
    // stored with a null position (6.0). "Header" in 2 and the empty position in 9 have no rating,
    // so 1.5 stays.
    struct Case {
        const char* position;
        int assoc;
        double stored;
    } cases[] = {
        {"uNaSsIgNeD", 2, 3.0}, {"", 3, 6.0}, {"Heeler", 2, 5.0}, {"Header", 2, 1.5}, {"", 9, 1.5},
    };
    // Each case gets a slot of its own, so no result can come from an earlier case.
    int order = 1;
    for (const Case& c : cases) {
        AddContestantRow(show, event, 1, order, member, {{"Description", c.position}, {"MemberRating", 1.5}});
        clsContestant slot = Slot(1, order);
        slot.Description = QString::fromLatin1(c.position);
        slot.MemberRating = 1.5;
        slot.UpdateEventContestantRating(c.assoc);
        EXPECT_EQ(Values::Val(Scalar(QStringLiteral("select MemberRating from EventDrawContestants where EntryOrder = ?"), {order})),
                  c.stored)
            << c.position << " " << c.assoc;
        // Only the row takes the new rating; the object still holds 1.5, even where 3.0 was
        // stored.
        EXPECT_EQ(slot.MemberRating, 1.5);
        ++order;
    }
}

TEST_F(ContestantTest, UpdateBackNoAndRemoveContestant)
{
    Sql(QStringLiteral("update Members set BackNo = 812 where MemberId = ?"), {member});
    AddContestantRow(show, event, 1, 1, member, {{"BackNo", 5}});
    AddContestantRow(show, event, 1, 2, member);
    clsContestant c = Slot(1, 1);
    // Copies the number from the Members row, 812, over the slot's 5. The object's own BackNo
    // stays 0.
    c.UpdateBackNo();
    EXPECT_EQ(Count(QStringLiteral("select BackNo from EventDrawContestants where EntryOrder = 1")), 812);
    EXPECT_EQ(c.BackNo, 0);

    c.MemberRating = 2.5;
    c.Description = QStringLiteral("Header");
    c.UpdateContestant();
    EXPECT_EQ(Scalar(QStringLiteral("select Description from EventDrawContestants where EntryOrder = 1")).toString(),
              QStringLiteral("Header"));

    c.RemoveContestant();
    // Only the slot named by EntryOrder 1 goes; slot 2 of the same entry remains.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants")), 1);
}
