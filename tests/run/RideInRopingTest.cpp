// The roping layout's sides: a pick by name or by membership number fills the side's boxes, its
// grid row and the team rating; a typed rating is stored and carried by the entry.
#include "RideInFixture.h"

#include <gtest/gtest.h>

namespace {

class RideInRopingTest : public RideInTest {
protected:
    void SetUp() override
    {
        RideInTest::SetUp();
        Insert("MemberAssoc", {{"AssocId", kAssoc}, {"AssocDesc", "USTRC"}});
        event = AddEvent(show, "Team Roping", "Roping", 2);
        Set(show, event, "EventAssocId", kAssoc);
        Set(show, event, "EventCap", 12);
        Set(show, event, "EventEntriesCnt", 3);
        smith = Member("Smith", "John");
        jones = Member("Jones", "Amy");
        brown = Member("Brown", "Bo");
        AddRating(smith, kAssoc, "Header", 4.5, "00123");
        AddRating(smith, kAssoc + 1, "Header", 9, "555");
        AddRating(jones, kAssoc, "Header", 2, "");
        AddRating(brown, kAssoc, "Heeler", 3, "777");
        // Smith: two pick entries and a draw entry here, and entries of another event and show.
        const int other = AddEvent(show, "Other", "Roping", 2);
        const qint64 otherShow = AddShow("Fall Show");
        const int elsewhere = AddEvent(otherShow, "Team Roping", "Roping", 2);
        const struct {
            qint64 show;
            int event, id, pickDraw;
        } entries[] = {{show, event, 1, 1}, {show, event, 2, 1}, {show, event, 3, 2}, {show, other, 1, 1}, {otherShow, elsewhere, 1, 1}};
        for (const auto& e : entries) {
            AddEntryRow(e.show, e.event, e.id, {{"PickDraw", e.pickDraw}});
            AddContestantRow(e.show, e.event, e.id, 1, smith);
        }
        OpenRideIn(event);
    }
    void PickHeader(qint64 member)
    {
        R().cbxHeader.index = R().cbxHeader.FindData(member);
        rideIn->cbxHeader_Click();
    }
    double Stored(int member, const QString& desc)
    {
        return Values::Val(Scalar("select RatingNumber from MemberRating where MemberId = ? and AssocId = ? and RatingDesc = ?",
                                  {member, kAssoc, desc}));
    }
    static constexpr int kAssoc = 2;
    int event = 0, smith = 0, jones = 0, brown = 0;
};

TEST_F(RideInRopingTest, APickFillsTheSideItsRowAndTheTeamRating)
{
    ASSERT_TRUE(rideIn->Roping());
    EXPECT_EQ(R().fpDoubleSingle5, "12.0"); // "Rating Cap"
    EXPECT_EQ(R().fpDoubleSingle6, "3");    // "Max Entries"
    R().txtHeaderDraw = "2.6";
    R().txtHeelerRating = "1.5";
    const struct Case {
        int member;
        const char *name, *number, *pick, *draw, *rating;
    } cases[] = {
        {0, "--None--", "", "0", "0", "0"},
        {smith, "Smith, John", "123", "2", "1", "4.5"},
        {jones, "Jones, Amy", "0", "0", "0", "2"},
        {brown, "Brown, Bo", "", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickHeader(c.member);
        EXPECT_EQ(R().txtHeaderNumber, c.number);
        EXPECT_EQ(R().lblHeaderPick, c.pick);
        EXPECT_EQ(R().lblHeaderDraw, c.draw);
        EXPECT_EQ(R().txtHeaderRating, c.rating);
        EXPECT_EQ(Values::Val(R().txtTotRating), Values::Val(QString(c.rating)) + 1.5);
        const EntryLine l = Row(1);
        EXPECT_EQ(l.memberName, c.name);
        EXPECT_EQ(l.memberId, c.member);
        EXPECT_EQ(l.rating, Values::Val(QString(c.rating)));
        EXPECT_EQ(l.position, "Header");
        EXPECT_EQ(l.fee, Values::Val(R().txtHeaderAmt));
        EXPECT_EQ(l.drawEntries, 3);
        EXPECT_EQ(l.individualCap, 0);
    }
    // The heeler's side mirrors it on row 2.
    R().cbxHeeler.index = R().cbxHeeler.FindData(brown);
    rideIn->cbxHeeler_Click();
    EXPECT_EQ(R().txtHeelerNumber, "777");
    EXPECT_EQ(R().txtHeelerRating, "3");
    EXPECT_EQ(Row(2).memberId, brown);
    EXPECT_EQ(Row(2).position, "Heeler");
    EXPECT_EQ(Row(1).memberId, brown) << "row 1 keeps the header's last pick";
}

TEST_F(RideInRopingTest, ANumberTypedSelectsItsMemberOnEitherPosition)
{
    const struct Case {
        const char* typed;
        int before, after;
    } cases[] = {
        {"777", 0, brown},     // a heeler's number picks him as header too
        {"00123", 0, smith},   // the number as stored
        {" 00123 ", 0, smith}, // blanks around it do not count
        {"123", smith, 0},     // as shown is not as stored
        {"999", smith, 0},     // nobody's: "--None--"
        {"555", jones, 0},     // only another association knows it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PickHeader(c.before);
        R().txtHeaderNumber = c.typed;
        rideIn->RoperNumberLeft(0, true);
        EXPECT_EQ(rideIn->RoperMemberId(0), c.after);
        EXPECT_EQ(Row(1).memberId, c.after);
    }
    // Tabbing through the box without editing it keeps the pick.
    PickHeader(smith);
    ASSERT_EQ(R().txtHeaderNumber, "123");
    rideIn->RoperNumberLeft(0, false);
    EXPECT_EQ(rideIn->RoperMemberId(0), smith);
    EXPECT_EQ(R().txtHeaderNumber, "123");
}

TEST_F(RideInRopingTest, ATypedRatingIsStoredAndCarriedByTheEntry)
{
    R().txtHeelerRating = "1";
    PickHeader(smith);
    R().txtHeaderRating = "7.5";
    EXPECT_TRUE(rideIn->RoperRatingTyped(0));
    EXPECT_EQ(Stored(smith, "Header"), 7.5);
    EXPECT_EQ(Row(1).rating, 7.5);
    EXPECT_EQ(R().txtTotRating, "8.5");
    EXPECT_EQ(Values::Val(Scalar("select RatingNumber from MemberRating where MemberId = ? and AssocId = ?", {smith, kAssoc + 1})), 9)
        << "another association's rating stays";

    // Nothing stored: no "Header" row, letters, or no member.
    PickHeader(brown);
    R().txtHeaderRating = "6";
    EXPECT_TRUE(rideIn->RoperRatingTyped(0));
    EXPECT_EQ(Count("MemberRating", "MemberId = ? and RatingDesc = 'Header'", {brown}), 0);
    EXPECT_EQ(Stored(brown, "Heeler"), 3);
    PickHeader(smith);
    for (const char* typed : {"abc", ""}) {
        R().txtHeaderRating = typed;
        EXPECT_FALSE(rideIn->RoperRatingTyped(0));
        EXPECT_EQ(Stored(smith, "Header"), 7.5);
        EXPECT_EQ(Row(1).rating, 7.5);
    }
    PickHeader(0);
    R().txtHeaderRating = "5";
    rideIn->RoperRatingTyped(0);
    EXPECT_EQ(Count("MemberRating", "MemberId = 0"), 0);

    // The heeler's box writes the heeler row.
    R().cbxHeeler.index = R().cbxHeeler.FindData(brown);
    rideIn->cbxHeeler_Click();
    R().txtHeelerRating = "3.5";
    EXPECT_TRUE(rideIn->RoperRatingTyped(1));
    EXPECT_EQ(Stored(brown, "Heeler"), 3.5);
    EXPECT_EQ(Row(2).rating, 3.5);
}

TEST_F(RideInRopingTest, EachRoperAndHisDrawEntriesPayTheAmountDue)
{
    Set(show, event, "EventAmt", 90);
    Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Header"}, {"Amount", 60}});
    Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Heeler"}, {"Amount", 0}}); // the fee's share, 45
    // What the header's box holds when he is picked: as set up, typed, or no amount.
    const struct Case {
        const char* box;
        double fee;
    } cases[] = {{nullptr, 60}, {"75", 75}, {"$1,234.50", 1234.5}, {"(5)", -5}, {"abc", 60}, {"", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box ? c.box : "as set up");
        OpenRideIn(event);
        if (c.box) R().txtHeaderAmt = c.box;
        PickHeader(jones);
        EXPECT_EQ(Row(1).fee, c.fee);
    }

    OpenRideIn(event);
    PickHeader(jones);
    R().cbxHeeler.index = R().cbxHeeler.FindData(brown);
    rideIn->cbxHeeler_Click();
    R().txtHeaderDraw = "1";
    R().txtHeelerDraw = "1";
    ASSERT_TRUE(rideIn->cmdAddRoper_Click());
    // One pick entry of both, then a draw entry each with an open slot.
    Recordset rs = Sql("select d.PickDraw, c.MemberId, c.EventFee from EventDraw d, EventDrawContestants c where d.RaceId = ? and "
                       "d.EventId = ? and d.EventDrawId > 3 and c.RaceId = d.RaceId and c.EventId = d.EventId and "
                       "c.EventDrawId = d.EventDrawId order by d.EventDrawId, c.EntryOrder",
                       {show, event});
    std::vector<std::tuple<int, int, double>> got;
    for (; !rs.Eof(); rs.MoveNext()) got.emplace_back(Values::ToInt(rs.Value(0)), Values::ToInt(rs.Value(1)), Values::Val(rs.Value(2)));
    const std::vector<std::tuple<int, int, double>> want = {{1, jones, 60}, {1, brown, 45}, {2, jones, 60}, {2, 0, 60}, {2, brown, 45}, {2, 0, 45}};
    EXPECT_EQ(got, want);
}

} // namespace
