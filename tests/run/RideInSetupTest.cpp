// The ride-in screen as it opens (layout, caps, rows, pickers' lists), the position amount, the
// team rating, and the pickers' choices written into the grid's rows.
#include "RideInFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace EntryLines;

// Adds nothing to the base fixture: each test writes its event first and opens the screen
// afterwards, because layout, caps and lists are taken from the tables at opening.
class RideInSetupTest : public RideInTest {};

TEST_F(RideInSetupTest, TheLayoutRowsPickersAndStockColumnFollowTheEvent)
{
    // The format decides the roping layout whatever its case, while an event type of Roping only
    // presets the positions. Group and performance pickers appear from two rotations or two
    // performances on. The fee is the event's $50 shared out: 25 for two contestants, 12.5 for
    // four, and 0 for none, where there is nothing to divide by.
    const struct Case {
        const char *format, *type, *stock;
        int contestants, rotations, perfs;
        bool roping;
        int height;
        bool groups, perfPicker;
        double fee; // each contestant's share of the event's $50
        const char* amount;
    } cases[] = {
        {"Roping", "None", "None", 2, 1, 1, true, 1400, false, false, 25, "$25.00"},
        {"roping", "None", "None", 2, 2, 2, true, 1400, true, true, 25, "$25.00"},
        {"Time", "Roping", "Bull", 2, 1, 0, false, 1400, false, false, 25, "$25.00"},
        {"Time", "Barrels", "Contestant Horse", 1, 2, 1, false, 1100, true, false, 50, "$50.00"},
        {"Time", "Barrels", "none", 4, 1, 2, false, 1700, false, true, 12.5, "$12.50"},
        {"Time", "Barrels", "None", 0, 1, 0, false, 1605, false, false, 0, "$0.00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const int event = AddEvent(show, QStringLiteral("Event %1").arg(++n), c.format, c.contestants);
        Set(show, event, "EventType", c.type);
        Set(show, event, "EventStockReq", c.stock);
        Set(show, event, "EventAmt", 50);
        Set(show, event, "EventEntriesCnt", 3);
        Set(show, event, "EventIndivCap", 4.5);
        for (int r = 1; r <= c.rotations; ++r) AddRotation(show, event, r, QStringLiteral("R%1").arg(r), r);
        for (int p = 1; p <= c.perfs; ++p) AddPerf(show, event, p, QStringLiteral("P%1").arg(p), p);
        OpenRideIn(event);
        EXPECT_EQ(rideIn->Roping(), c.roping);
        EXPECT_EQ(R().grpRopingVisible, c.roping);
        EXPECT_EQ(R().grpBasicVisible, !c.roping);
        EXPECT_EQ(Lines().MaxRows(), c.contestants);
        EXPECT_EQ(rideIn->GridHeight(), c.height);
        EXPECT_EQ(R().cmdAddVisible, c.contestants > 0);
        EXPECT_EQ(R().groupVisible, c.groups);
        EXPECT_EQ(R().perfVisible, c.perfPicker);
        EXPECT_EQ(R().cbxGroup.Count(), c.rotations);
        // The performance list is filled only when there is a choice, so a single performance
        // leaves it empty.
        EXPECT_EQ(R().cbxRoperPerf.Count(), c.perfPicker ? c.perfs : 0);
        // Compared in upper case because "none" hides the column just as "None" does.
        const bool noStock = QString(c.stock).toUpper() == "NONE";
        EXPECT_EQ(Lines().ColHidden(ColStock), noStock);
        if (!noStock) {
            EXPECT_EQ(Lines().Text(ColStock, 0), c.stock);
        }
        EXPECT_EQ(R().mskAmt1, c.amount);
        for (int row = 1; row <= c.contestants; ++row) {
            const EntryLine l = Row(row);
            EXPECT_EQ(l.individualCap, 4.5);
            EXPECT_EQ(l.fee, c.fee);
            EXPECT_EQ(Lines().Text(ColDrawEntries, row), "");
            EXPECT_EQ(Lines().Value(ColMaxEntries, row).toInt(), 3);
        }
        // The presets go by the event's type, and set-up's "None" does not overwrite them.
        const bool presets = QString(c.type) == "Roping";
        EXPECT_EQ(Lines().Text(ColPosition, 1), presets ? "Header" : "");
        if (c.contestants > 1) {
            EXPECT_EQ(Lines().Text(ColPosition, 2), presets ? "Heeler" : "");
        }
    }
}

// The show does have an event; what counts is that the run page has loaded none, and then the add
// returns false.
TEST_F(RideInSetupTest, WithoutAnEventTheScreenHasNoRowsAndNoAdd)
{
    AddEvent(show);
    OpenRideIn(0);
    EXPECT_EQ(Lines().MaxRows(), 0);
    EXPECT_FALSE(R().cmdAddVisible);
    EXPECT_EQ(R().mskAmt1, "$0.00");
    EXPECT_FALSE(rideIn->cmdAdd_Click());
}

TEST_F(RideInSetupTest, PickersListTeamsMembersAndTheEventsPositions)
{
    const int event = AddEvent(show, "Team Roping", "Time", 2);
    Insert("Teams", {{"TeamId", 7}, {"TeamName", "Bar T"}});
    AddPositionRow(show, event, "Header");
    AddPositionRow(show, event, "Heeler");
    const int smith = Member("Smith", "John");
    // The member list was given only the names and id, so the city and state in the picker must
    // come from the Members table. The row is changed before the screen opens, as the lists are
    // filled then.
    Sql("update Members set City = 'Ada', State = 'OK' where MemberId = ?", {smith});
    OpenRideIn(event);
    EXPECT_EQ(R().cbxTeam.items, (std::vector<ListItem>{{"None", 0}, {"Bar T", 7}}));
    EXPECT_EQ(R().cbxTeam.index, 0);
    // Positions carry 0 as their id, so a position has to be found by its text and not by its
    // data.
    EXPECT_EQ(R().cbxPosition.items, (std::vector<ListItem>{{"None", 0}, {"Header", 0}, {"Heeler", 0}}));
    for (const Choice* names : {&R().cbxName, &R().cbxHeader, &R().cbxHeeler}) {
        EXPECT_EQ(names->items, (std::vector<ListItem>{{"--None--", 0}, {"Smith, John\tAda\tOK", smith}}));
        EXPECT_EQ(names->index, -1);
    }
}

// The fee's share is 90 / 2 = 45. Heeler, with amount 0, and Nobody, with no role row, both fall
// back to it. The apostrophe in Flag'man checks that a quote in the name does not break the
// lookup.
TEST_F(RideInSetupTest, APositionCostsItsAmountOrTheFeeShare)
{
    const int event = AddEvent(show, "Team Roping", "Roping", 2);
    Set(show, event, "EventAmt", 90);
    Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Header"}, {"Amount", 60}});
    Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Heeler"}, {"Amount", 0}});
    Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Flag'man"}, {"Amount", 12.5}});
    OpenRideIn(event);
    const struct {
        const char* position;
        double fee;
    } cases[] = {{"Header", 60}, {"Heeler", 45}, {"Flag'man", 12.5}, {"Nobody", 45}};
    for (const auto& c : cases) EXPECT_EQ(rideIn->GetPositionFee(c.position), c.fee) << c.position;
    EXPECT_EQ(R().txtHeaderAmt, "$60.00");
    EXPECT_EQ(R().txtHeelerAmt, "$45.00");
}

TEST_F(RideInSetupTest, TheTeamRatingAndRatingCellsAgainstTheCaps)
{
    // The 1 is only a marker in the table for a cell left in its plain colour; no cell is compared
    // with it as a colour.
    const Grid::Bgr red = Grid::RGB(255, 0, 0), green = Grid::RGB(0, 255, 0), none = 1; // none: as an uncoloured cell
    // Case 1: 3 + 3 = 6 is over the team cap of 5, so red. Case 2: the sum of 3 is within 5, but 3
    // is over the individual 2.5 and the other has no rating, so both cells are red. Case 4:
    // without a team cap the cells stay plain even though 3 is over 2.
    const struct Case {
        double teamCap, indivCap, first, second;
        Grid::Bgr team, cell1, cell2;
    } cases[] = {
        {5, 0, 3, 3, red, green, green},   // no individual cap: no cell is over it
        {5, 2.5, 3, 0, green, red, red},   // over the individual cap; no rating
        {10, 4, 3, 3.5, green, green, green},
        {0, 2, 3, 3, green, none, none},   // no team cap: no cell is coloured
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const int event = AddEvent(show, QStringLiteral("Team %1").arg(++n), "Time", 2);
        Set(show, event, "EventCap", c.teamCap);
        Set(show, event, "EventIndivCap", c.indivCap);
        OpenRideIn(event);
        EXPECT_EQ(R().capsEnabled, c.teamCap != 0 || c.indivCap != 0);
        for (auto [row, rating] : {std::pair{1, c.first}, {2, c.second}}) {
            EntryLine l = Row(row);
            l.rating = rating;
            PutRow(row, l);
        }
        rideIn->ShowTeamRating();
        EXPECT_EQ(R().lblTeamRating, QString::number(c.first + c.second, 'f', 1));
        EXPECT_EQ(R().lblTeamRatingForeColor, c.team);
        // The cap cell of row 1 serves as the sample of an uncoloured cell.
        const Grid::Bgr plain = Lines().BackColor(ColIRCap, 1);
        EXPECT_EQ(Lines().BackColor(ColIR, 1), c.cell1 == none ? plain : c.cell1);
        EXPECT_EQ(Lines().BackColor(ColIR, 2), c.cell2 == none ? plain : c.cell2);
    }
}

// Smith has a rating, one deactivated and one active horse and no team; Jones has a team and two
// entries but no horse or rating. Each value in a picked row can therefore be traced to the member
// it came from.
class RideInPickerTest : public RideInTest {
protected:
    void SetUp() override
    {
        RideInTest::SetUp();
        event = AddEvent(show, "Team Roping", "Time", 2);
        Set(show, event, "EventStockReq", "Contestant Horse");
        Set(show, event, "EventAmt", 40);
        // Amount 0 makes Header cost the fee's share, 40 / 2 = 20.
        Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Header"}, {"Amount", 0}});
        Insert("Teams", {{"TeamId", 3}, {"TeamName", "Bar T"}});
        smith = Member("Smith", "John");
        jones = Member("Jones", "Amy");
        Sql("update Members set TeamId = 3 where MemberId = ?", {jones});
        // The deactivated horse has the lower id, so a default that ignored the flag could show up
        // as Old Blue.
        Insert("Horses", {{"HorseId", 1}, {"MemberId", smith}, {"HorseName", "Old Blue"}, {"Deactivated", 1}});
        Insert("Horses", {{"HorseId", 2}, {"MemberId", smith}, {"HorseName", "Dash"}, {"Deactivated", 0}});
        Insert("Stock", {{"StockId", 9}, {"StockName", "Tornado"}, {"StockCtrId", "B-1"}, {"StockTypeId", 1}});
        // Jones already rides twice in the event.
        AddEntryRow(show, event, 1);
        AddContestantRow(show, event, 1, 1, jones);
        AddEntryRow(show, event, 2);
        AddContestantRow(show, event, 2, 1, jones);
        // Used for a row without a position; a rating stored under a position's own name takes
        // over when that position is chosen.
        AddRating(smith, 0, "Unassigned", 2.5);
    }
    int event = 0, smith = 0, jones = 0;
};

TEST_F(RideInPickerTest, AChosenMemberBringsCountRatingDefaultHorseAndTeam)
{
    OpenRideIn(event);
    Pick(1, smith);
    Pick(2, jones);
    const EntryLine a = Row(1), b = Row(2);
    EXPECT_EQ(a.memberName, "Smith, John");
    EXPECT_EQ(a.memberId, smith);
    EXPECT_EQ(a.entryCount, 0);
    EXPECT_EQ(a.rating, 2.5);
    EXPECT_EQ(a.position, "NONE"); // an empty position
    EXPECT_EQ(a.stockName, "Dash"); // the first active horse
    EXPECT_EQ(a.stockId, 2);
    EXPECT_EQ(a.stockType, 0);
    EXPECT_EQ(a.teamName, "None");
    EXPECT_EQ(a.teamId, 0);
    EXPECT_EQ(b.entryCount, 2);
    EXPECT_EQ(b.stockName, "");
    EXPECT_EQ(b.teamName, "Bar T");
    EXPECT_EQ(b.teamId, 3);
    EXPECT_EQ(R().lblTeamRating, "2.5");

    // An event that asks for a bull leaves the stock to be chosen.
    Set(show, event, "EventStockReq", "Bull");
    // Reopened because the changed stock requirement is read with the event.
    OpenRideIn(event);
    Pick(1, smith);
    EXPECT_EQ(Row(1).stockName, "");
    EXPECT_EQ(Row(1).stockId, 0);
}

TEST_F(RideInPickerTest, TheHorsePickerListsHorsesAndStockAndSkipsItsHeadings)
{
    OpenRideIn(event);
    Pick(1, smith);
    rideIn->fpSpread8_Click(ColStock, 1);
    EXPECT_EQ(R().cbxHorse.items,
              (std::vector<ListItem>{{"-- Contestant Horses --", 0}, {"Dash", 2}, {"-- Registered Horses --", 0}, {"Tornado - B-1", 9}}));
    EXPECT_EQ(R().cbxHorse.Text(), "Dash");
    // The order matters: Tornado at 3 is chosen first, so the headings at 0 and 2 can be seen to
    // leave it in place, and 1 then goes back to Dash. Both kinds share one picker, and the type
    // tells them apart: 0 for a horse, 1 for this stock row.
    const struct {
        int index;
        QString stock;
        int id, type;
    } cases[] = {{3, "Tornado - B-1", 9, 1}, {0, "Tornado - B-1", 9, 1}, {2, "Tornado - B-1", 9, 1}, {1, "Dash", 2, 0}};
    for (const auto& c : cases) {
        R().cbxHorse.index = c.index;
        rideIn->cbxHorse_Click();
        EXPECT_EQ(Row(1).stockName, c.stock) << c.index;
        EXPECT_EQ(Row(1).stockId, c.id) << c.index;
        EXPECT_EQ(Row(1).stockType, c.type) << c.index;
    }
}

// Values tied to the member go, team included, while those of the entry itself stay.
TEST_F(RideInPickerTest, NoneClearsTheMemberButKeepsPositionAmountAndPaid)
{
    OpenRideIn(event);
    Pick(1, jones);
    EntryLine l = Row(1);
    l.position = "Header";
    // Neither the fee's share of 20 nor 0, so an amount worked out afresh would not pass for the
    // kept one.
    l.fee = 33;
    l.paid = true;
    PutRow(1, l);
    Pick(1, 0);
    const EntryLine after = Row(1);
    EXPECT_EQ(after.memberName, "--None--");
    EXPECT_EQ(after.memberId, 0);
    EXPECT_EQ(after.rating, 0);
    EXPECT_EQ(after.entryCount, 0);
    EXPECT_EQ(after.teamName, "");
    EXPECT_EQ(after.teamId, 0);
    EXPECT_EQ(after.position, "Header");
    EXPECT_EQ(after.fee, 33);
    EXPECT_TRUE(after.paid);
}

TEST_F(RideInPickerTest, APositionChoiceSetsRatingAndItsAmount)
{
    // Header has its own 4 beside the Unassigned 2.5, so the row's rating shows which of the two
    // was read.
    AddRating(smith, 0, "Header", 4);
    OpenRideIn(event);
    Pick(1, smith);
    // The cell is clicked first because the choice goes into the current row.
    rideIn->fpSpread8_Click(ColPosition, 1);
    R().cbxPosition.index = R().cbxPosition.FindText("Header");
    rideIn->cbxPosition_Click();
    EXPECT_EQ(Row(1).position, "Header");
    EXPECT_EQ(Row(1).rating, 4);
    EXPECT_EQ(Row(1).fee, 20); // no amount of its own: the fee's share
    rideIn->fpSpread8_Click(ColTeam, 1);
    R().cbxTeam.index = 1;
    rideIn->cbxTeam_Click();
    EXPECT_EQ(Row(1).teamName, "Bar T");
    EXPECT_EQ(Row(1).teamId, 3);
}

} // namespace
