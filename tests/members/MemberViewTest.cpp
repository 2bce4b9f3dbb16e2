// Showing one member: the record band, the history with its totals, the season grid, ratings,
// horses and fees.
#include "MemberFixture.h"

#include "core/Lookups.h"

#include <QStringList>

namespace {

// Shows members through ShowMember and compares the record band and the grids with the rows
// inserted beforehand. Grids are read as text, with row 0 for the headings and data rows and
// columns counted from 1. A run is built in two steps: Event adds the show's event, and Result
// adds the entry and the slot that carry the draw, the money and the points. Draw numbers rise
// through a test, so a history row can be traced to the Result call behind it. Tests that need the
// choices loaded with the page, such as teams, call Open first.
QStringList Row(const Grid::SpreadSheet& sheet, int row)
{
    QStringList cells;
    for (int c = 1; c <= sheet.MaxCols(); ++c) cells << sheet.Text(c, row);
    return cells;
}

// Leaves out heading row 0. A grid without rows gives an empty list.
QStringList Rows(const Grid::SpreadSheet& sheet)
{
    QStringList rows;
    for (int r = 1; r <= sheet.MaxRows(); ++r) rows << Row(sheet, r).join(" | ");
    return rows;
}

class MemberViewTest : public MemberTest {
protected:
    static constexpr int Member = 10;

    void SetUp() override
    {
        MemberTest::SetUp();
        Insert("MemberAssoc", {{"AssocId", 1}, {"AssocDesc", "WPRA"}});
        Insert("MemberAssoc", {{"AssocId", 2}, {"AssocDesc", "NBHA"}});
        Insert("Teams", {{"TeamId", 7}, {"TeamName", "Rockin R"}});
        PutMember(Member, "Rider", "Rita");
        show = AddShow("Fall Classic");
    }
    void TearDown() override
    {
        // The season start is shared by the whole program, so it goes back to 0 here, even after a
        // failed check. Otherwise later tests would sort runs into years by the wrong start.
        Module1::StartMonth = Module1::StartDay = 0;
        MemberTest::TearDown();
    }

    // An event of the show on that date and association; `more` sets further ShowEvents columns.
    int Event(const QString& name, const QString& isoDate, int assoc, Columns more = {})
    {
        const int id = AddEvent(show, name);
        SetColumn("ShowEvents", "EventDate", isoDate, show, id);
        SetColumn("ShowEvents", "EventAssocId", assoc, show, id);
        // Applied last, so a column in `more` can also replace the date or the association set
        // above.
        for (const auto& [column, value] : more) SetColumn("ShowEvents", column, value, show, id);
        return id;
    }
    // The member's run in the event: its entry and its slot.
    void Result(int event, double earnings, double points, double fee, Columns slot = {}, int member = Member)
    {
        // Counts up before use, so the first run has draw 1. The same number serves as the entry's
        // key and as its DrawNumber, and ties the slot to the entry.
        const int draw = ++lastDraw;
        // The time has four decimals on purpose: the history shows 15.1234 as 15.123.
        AddEntryRow(show, event, draw, {{"DrawNumber", draw}, {"FinalTime", 15.1234}, {"NoPenned", 2}});
        // `slot` is the function's own copy, so the money columns can be added behind the caller's
        // columns without changing them.
        slot.insert(slot.end(), {{"Earnings", earnings}, {"Points", points}, {"EventFee", fee}});
        AddContestantRow(show, event, draw, 1, member, slot);
    }

    qint64 show = 0;
    int lastDraw = 0;
};

} // namespace

TEST_F(MemberViewTest, RecordBandShowsTheMembersRowAndWritesNothing)
{
    PutMember(11, "O'Brien", "Pat",
              {{"OtherName", "Patsy"}, {"DateOfBirth", "3/4/1990"}, {"SSN", "123-45-6789"}, {"Address", "1 Main"},
               {"MailAddress", "PO Box 2"}, {"City", "Ocala"}, {"State", "FL"}, {"Zip", "34470"}, {"Email", "p@x.org"},
               {"Phone1", "555-1"}, {"Phone2", "555-2"}, {"Fax", "555-3"}, {"Region", "5"}, {"Grade", 12}, {"BackNo", 301},
               {"Notes", "Left-handed"}, {"MemberShipStatus", "Active"}, {"MemberShipStartDate", "1/1/2024"},
               {"MemberShipRenewalDate", "1/1/2025"}, {"ReceiveMail", 1}, {"Bio", "Rides bays"}, {"TeamId", 7}});
    // Association 0 is the home association. Its member number, not a column of Members, fills the
    // membership field.
    AddRating(11, 0, "Header", 3, "H-77");
    Open();
    // What a change handler run by showing would write: the mail option and team, the membership.
    RefuseWrites("Members", "update");
    // The refusals start after Open and after the rows are in, so ShowMember is the step that runs
    // under them.
    RefuseWrites("MemberRating", "insert");
    RefuseWrites("Horses", "update");

    logic->ShowMember(11);

    const MemberFields& f = F();
    EXPECT_EQ(f.txtMemberId, "11");
    EXPECT_EQ((QStringList{f.txtLastName, f.txtFirstName, f.txtOther, f.txtDob, f.txtSSN, f.txtAddress, f.txtMailAddress,
                           f.txtCity, f.txtState, f.txtZip, f.txtEmail, f.txtPhone1, f.txtPhone2, f.txtFax, f.txtRegion,
                           f.txtGrade, f.txtBackNo, f.txtNotes, f.txtMembershipStatus, f.txtMembershipStart,
                           f.txtMembershipRenew, f.txtBio, f.txtMembership}),
              (QStringList{"O'Brien", "Pat", "Patsy", "3/4/1990", "123-45-6789", "1 Main", "PO Box 2", "Ocala", "FL",
                           "34470", "p@x.org", "555-1", "555-2", "555-3", "5", "12", "301", "Left-handed", "Active",
                           "1/1/2024", "1/1/2025", "Rides bays", "H-77"}));
    EXPECT_TRUE(f.optMailYes);
    EXPECT_EQ(f.cbxTeam.Text(), "Rockin R");
    EXPECT_EQ(f.cbxTeam.Data(), 7);
}

TEST_F(MemberViewTest, UnknownTeamShowsNoneAndNoHomeRatingLeavesTheMembershipEmpty)
{
    // Team 99 has no row, so the team falls back to "None". The one rating is under association 1,
    // so its number W-1 must not appear as the home membership.
    PutMember(11, "Doe", "Jo", {{"TeamId", 99}, {"ReceiveMail", 0}});
    AddRating(11, 1, "Header", 3, "W-1");
    Open();
    // Another member is shown first, so that member 11 is displayed on a page already in use.
    logic->ShowMember(Member);
    logic->ShowMember(11);
    EXPECT_EQ(F().cbxTeam.Text(), "None");
    EXPECT_EQ(F().txtMembership, "");
    EXPECT_FALSE(F().optMailYes);
}

TEST_F(MemberViewTest, AMemberWithoutARowChangesNothing)
{
    Open();
    logic->ShowMember(Member);
    // Typed over the loaded value as a marker. Showing member 10 again would replace it and
    // clearing the page would empty it, so its survival proves that the fields were left alone.
    F().txtCity = "typed";
    logic->ShowMember(999);
    EXPECT_EQ(F().txtMemberId, QString::number(Member));
    EXPECT_EQ(F().txtCity, "typed");
}

// Two associations, a further go, an averaged event and an event of an association without a row.
TEST_F(MemberViewTest, HistorySeasonsAndTotals)
{
    // With a season starting on 9/1, a run on 8/31/2024 still belongs to 2023 and one on 9/1/2024
    // opens 2024. "Late Summer" and "Open" stand on the two sides of that border.
    Module1::StartMonth = 9;
    Module1::StartDay = 1;
    // The id is kept because the second go names its first event in EventGoId, which is what marks
    // it as a further go.
    const int barrels = Event("Barrels", "2023-10-15", 1);
    Result(barrels, 100.5, 3, 25);
    Result(Event("Barrels 2nd Go", "2024-03-10", 1, {{"EventGoId", barrels}}), 50, 2, 10);
    Result(Event("Poles", "2024-03-10", 2), 20, 1, 15);
    Result(Event("Poles Average", "2024-03-11", 2, {{"EventAverage", 1}}), 5, 0.5, 7);
    Result(Event("Open", "2024-09-01", 1), 10, 1, 5);
    Result(Event("Late Summer", "2024-08-31", 2), 1, 1, 1);
    Result(Event("Jackpot", "2024-01-05", 99), 1000, 9, 30);
    // Belongs to member 11, so neither its row nor its $77 may show up below.
    Result(Event("Someone else's", "2024-01-06", 1), 77, 7, 7, {}, 11);

    logic->ShowMember(Member);

    EXPECT_EQ(Row(history, 0), (QStringList{"Show Name", "Event Name", "Date", "Draw #", "Time", "# Penned", "Stock",
                                            "Earnings", "Points"}));
    // Rows follow the date, not the draw, so Jackpot with draw 7 comes second. Sorted as displayed
    // text, 1/5/2024 would come before 10/15/2023.
    EXPECT_EQ(Rows(history), (QStringList{
                                 "Fall Classic | Barrels | 10/15/2023 | 1 | 15.123 | 2 |  | $100.50 | 3",
                                 "Fall Classic | Jackpot | 1/5/2024 | 7 | 15.123 | 2 |  | $1,000.00 | 9",
                                 "Fall Classic | Barrels 2nd Go | 3/10/2024 | 2 | 15.123 | 2 |  | $50.00 | 2",
                                 "Fall Classic | Poles | 3/10/2024 | 3 | 15.123 | 2 |  | $20.00 | 1",
                                 "Fall Classic | Poles Average | 3/11/2024 | 4 | 15.123 | 2 |  | $5.00 | 0.5",
                                 "Fall Classic | Late Summer | 8/31/2024 | 6 | 15.123 | 2 |  | $1.00 | 1",
                                 "Fall Classic | Open | 9/1/2024 | 5 | 15.123 | 2 |  | $10.00 | 1",
                             }));
    EXPECT_EQ(Row(points, 0), (QStringList{"Association", "Year", "Points", "Earnings"}));
    // Ordered by association name, then by season. NBHA adds Poles, the average and Late Summer: 1
    // + 0.5 + 1 = 2.5 points and 20 + 5 + 1 = $26. The WPRA line for 2023 includes the second go:
    // 3 + 2 points and 100.50 + 50. Jackpot has no line, since association 99 has no row.
    EXPECT_EQ(Rows(points), (QStringList{"NBHA | 2023 | 2.5 | $26.00", "WPRA | 2023 | 5 | $150.50", "WPRA | 2024 | 1 | $10.00"}));
    // The go and the averaged event count in the earnings only; the association without a row only
    // in the events and fees.
    EXPECT_EQ(F().txtTotEarnings, "$186.50");
    // Seven runs less the second go and the average leave 5 events. Their fees are 25 + 15 + 5 + 1
    // + 30 = 76, with Jackpot's 30 included. The earnings are the sum of the season grid, 26 +
    // 150.50 + 10 = 186.50, without Jackpot's 1000.
    EXPECT_EQ(F().txtTotEventsEntered, "5");
    EXPECT_EQ(F().txtTotEventPaid, "$76.00");
}

TEST_F(MemberViewTest, AMemberWithoutRunsShowsEmptyGridsAndZeroTotals)
{
    Result(Event("Barrels", "2024-01-05", 1), 100, 3, 25);
    PutMember(11, "Newcomer", "Ned");
    logic->ShowMember(Member);
    // Makes sure there is a row to lose. Without it the empty grids below would prove nothing
    // about clearing the previous member.
    ASSERT_EQ(history.MaxRows(), 1);

    logic->ShowMember(11);
    EXPECT_EQ(history.MaxRows(), 0);
    EXPECT_EQ(points.MaxRows(), 0);
    EXPECT_EQ((QStringList{F().txtTotEventsEntered, F().txtTotEarnings, F().txtTotEventPaid}),
              (QStringList{"0", "$0.00", "$0.00"}));
}

TEST_F(MemberViewTest, MoneyIsAddedUpExactly)
{
    // In doubles 0.1 + 0.2 comes to 0.30000000000000004. The season's earnings, the total earnings
    // and the fees each have to show $0.30.
    Result(Event("Barrels", "2024-01-05", 1), 0.1, 0.1, 0.1);
    Result(Event("Poles", "2024-01-06", 1), 0.2, 0.2, 0.2);
    logic->ShowMember(Member);
    EXPECT_EQ(points.Text(4, 1), "$0.30");
    EXPECT_EQ(F().txtTotEarnings, "$0.30");
    EXPECT_EQ(F().txtTotEventPaid, "$0.30");
}

// The animal's name follows the stock lookup's rules: the requirement, the slot's type, the member.
TEST_F(MemberViewTest, HistoryNamesEachRunsAnimal)
{
    Insert("Horses", {{"MemberId", Member}, {"HorseId", 1}, {"HorseName", "Dash"}, {"Deactivated", 0}});
    // Horse 2 belongs to another member, so a run of member 10 with stock id 2 must get no name.
    Insert("Horses", {{"MemberId", 11}, {"HorseId", 2}, {"HorseName", "Not hers"}, {"Deactivated", 0}});
    // Id 5 is used for two animals of different types, so an id alone does not settle the name.
    // The event's requirement has to pick between Widowmaker and Bodacious.
    Insert("Stock", {{"StockId", 5}, {"StockName", "Widowmaker"}, {"StockType", "Broncs"}});
    Insert("Stock", {{"StockId", 5}, {"StockName", "Bodacious"}, {"StockType", "Bulls"}});
    Insert("Stock", {{"StockId", 6}, {"StockName", "Steer 6"}, {"StockType", "Steers"}});
    // Without a requirement, type 0 looks among the member's own horses and type 1 finds the
    // steer, while type 2 finds nothing. With a requirement, the name comes from the stock of that
    // type whatever the slot's type says, so "Bulls" with id 5 and type 0 is Bodacious. The
    // requirement must match in case, and an unknown id or id 0 gives an empty name.
    struct Case {
        const char* req;
        int stockId, typeId;
        const char* name;
    } cases[] = {
        {"", 1, 0, "Dash"},          {"", 2, 0, ""},        {"", 6, 1, "Steer 6"}, {"Broncs", 5, 1, "Widowmaker"},
        {"Bulls", 5, 0, "Bodacious"}, {"Bulls", 6, 1, ""},   {"", 0, 1, ""},        {"", 6, 2, ""},
        {"broncs", 5, 0, ""},        {"Broncs", 9, 1, ""},
    };
    // Each case gets the next day of January, from 01 to 10. The history is ordered by date, so
    // case i can be found in row i + 1.
    int day = 0;
    for (const Case& c : cases)
        Result(Event("E", QStringLiteral("2024-01-%1").arg(++day, 2, 10, QChar('0')), 1, {{"EventStockReq", c.req}}), 0, 0, 0,
               {{"StockId", c.stockId}, {"StockTypeId", c.typeId}});

    logic->ShowMember(Member);

    ASSERT_EQ(history.MaxRows(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < history.MaxRows(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(history.Text(7, i + 1), c.name) << c.req << " " << c.stockId << " " << c.typeId;
        // The grid must also agree with Module1::GetStockName, so a change to the lookup's rules
        // has to be made for both. The line above pins the expected name itself, in case both go
        // wrong together.
        EXPECT_EQ(history.Text(7, i + 1), Module1::GetStockName(c.req, c.stockId, Member, c.typeId)) << "row " << i + 1;
    }
}

TEST_F(MemberViewTest, RatingsListTheUnassignedRowFirstWithTheirKeysInTags)
{
    // Inserted out of order on purpose. The grid puts them by association id, -1, 0, 1, 2, so WPRA
    // stands before NBHA although its name sorts later.
    AddRating(Member, 1, "Header", 5.5, "W-123");
    AddRating(Member, 42, "Heeler", 1, "gone"); // an association without a row is left out
    AddRating(Member, -1, QVariant(), 2, "");
    AddRating(Member, 0, "", 3, "H-9");
    AddRating(Member, 2, "Heeler", 4, "N-5");
    Open();
    logic->ShowMember(Member);

    using L = frmContestantLogic;
    EXPECT_EQ(Row(ratings, 0), (QStringList{"Association", "Member #", "Position", "Rating", "Division"}));
    // Both a null and an empty position are shown as "Unassigned", and ratings get one decimal, so
    // 2 becomes 2.0.
    EXPECT_EQ(Rows(ratings), (QStringList{"Unassigned |  | Unassigned | 2.0 | ", "Home Assoc | H-9 | Unassigned | 3.0 | ",
                                          "WPRA | W-123 | Header | 5.5 | ", "NBHA | N-5 | Heeler | 4.0 | "}));
    QStringList tags;
    for (int r = 1; r <= ratings.MaxRows(); ++r)
        tags << ratings.Tag(L::ColRatNumber, r) + "/" + ratings.Tag(L::ColRatPosition, r) + "/" + ratings.Tag(L::ColRating, r);
    // The number cell's tag holds the association id, the position cell's the position, and the
    // rating cell's the association name. The visible text gives no id, so code that needs a row's
    // key has to read the tags.
    EXPECT_EQ(tags, (QStringList{"-1/Unassigned/Unassigned", "0/Unassigned/Home Assoc", "1/Header/WPRA", "2/Heeler/NBHA"}));
    EXPECT_EQ(F().txtMembership, "H-9");

    QStringList assocTexts, positionTexts;
    for (const ListItem& item : F().cbxAssoc.items) assocTexts << item.text;
    for (const ListItem& item : F().cbxRatingDesc.items) positionTexts << item.text;
    EXPECT_EQ(ratings.TypeOf(L::ColRatAssoc, 1).kind, Grid::CellKind::ComboBox);
    // Compared with the page's own combos, not with a fixed list, so the choices in the cells and
    // on the page must stay the same, in the same order.
    EXPECT_EQ(ratings.TypeOf(L::ColRatAssoc, 1).items, assocTexts);
    EXPECT_EQ(ratings.TypeOf(L::ColRatPosition, 1).items, positionTexts);
}

TEST_F(MemberViewTest, HorsesByNameWithDeactivatedOnesClear)
{
    // The older id has the later name, so order by name and order by id differ: Ace with id 2 must
    // come before Zip with id 1.
    Insert("Horses", {{"MemberId", Member}, {"HorseId", 1}, {"HorseName", "Zip"}, {"Registration", "AQ1"}, {"Deactivated", 1}});
    Insert("Horses", {{"MemberId", Member}, {"HorseId", 2}, {"HorseName", "Ace"}, {"Registration", "AQ2"}, {"Deactivated", 0}});
    Insert("Horses", {{"MemberId", 11}, {"HorseId", 3}, {"HorseName", "Bay"}, {"Deactivated", 0}});
    logic->ShowMember(Member);

    using L = frmContestantLogic;
    EXPECT_EQ(Row(horses, 0), (QStringList{"Name", "Registration #", "Active"}));
    ASSERT_EQ(horses.MaxRows(), 2);
    EXPECT_EQ((QStringList{horses.Text(L::ColHorseName, 1), horses.Text(L::ColHorseName, 2)}), (QStringList{"Ace", "Zip"}));
    // The name cell's tag carries the HorseId, since the row number says nothing about it once the
    // rows are sorted by name.
    EXPECT_EQ(horses.TagValue(L::ColHorseName, 1), 2);
    EXPECT_EQ(horses.TagValue(L::ColHorseName, 2), 1);
    EXPECT_EQ(horses.Text(L::ColHorseRegistration, 2), "AQ1");
    EXPECT_EQ(horses.TypeOf(L::ColHorseActive, 1).kind, Grid::CellKind::CheckBox);
    // The column shows the opposite of the stored flag: Deactivated 0 is ticked as active, and
    // Deactivated 1 is clear.
    EXPECT_TRUE(horses.IsChecked(L::ColHorseActive, 1));
    EXPECT_FALSE(horses.IsChecked(L::ColHorseActive, 2));
}

TEST_F(MemberViewTest, FeesInOrderOfDueDate)
{
    // The later fee is inserted first, so the expected order has to come from the due date. This
    // fee also has no paid date, and its last cell stays empty.
    Insert("MemberFees", {{"MemberId", Member}, {"FeeDesc", "Renewal"}, {"FeeAmt", 1234.5}, {"FeeDueDate", "2024-05-01"},
                          {"FeePaid", 0}});
    Insert("MemberFees", {{"MemberId", Member}, {"FeeDesc", "Card"}, {"FeeAmt", 25}, {"FeeDueDate", "2024-02-01"},
                          {"FeePaid", 1}, {"FeePaidDate", "2024-02-03"}});
    Insert("MemberFees", {{"MemberId", 11}, {"FeeDesc", "Other"}, {"FeeAmt", 1}, {"FeeDueDate", "2024-01-01"}});
    logic->ShowMember(Member);

    EXPECT_EQ(Row(fees, 0), (QStringList{"Description", "Amount", "Due Date", "Paid", "Paid Date"}));
    // FeePaid is shown as Y or N, amounts as money with two decimals, and the stored year-first
    // dates as month/day/year. The other member's fee is due earliest and would head the list if
    // it were not filtered out.
    EXPECT_EQ(Rows(fees), (QStringList{"Card | $25.00 | 2/1/2024 | Y | 2/3/2024", "Renewal | $1,234.50 | 5/1/2024 | N | "}));
}
