// Apply and the cell edits of the points and payouts grid, through the results window's logic.
#include "ResultsWindowFixture.h"

#include "results/PayoutGrid.h"
#include "model/OtherWorkstation.h"
#include "platform/TypedNumber.h"
#include "results/PointsPayouts.h"
#include "support/HalfCents.h"
#include "support/OutputFiles.h"

#include <QDir>
#include <QFile>

namespace {

// Gives the tests one show and short ways to write place money, read back what is stored for an
// entry or its contestants, and find or edit rows of the grid. Stored rows and grid cells are read
// separately, since Apply and an edit must change both.
class PointsPayoutsTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        show = AddShow("Spring Show");
    }
    // One row of the payout table: what a rank in a division earns. Events without divisions use
    // division 1.
    void Place(int event, int division, int rank, double points, double money)
    {
        Insert("EventPnP", {{"RaceId", show}, {"EventId", event}, {"Division", division}, {"Rank", rank}, {"Points", points}, {"Payouts", money}});
    }
    // Returns the stored text, so a test can tell an empty column from a zero. The column name is
    // put into the statement because a name cannot be bound as a parameter; the ids are bound.
    QString Entry(int event, int id, const char* column = "Earnings")
    {
        return Scalar(QStringLiteral("select %1 from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?").arg(column),
                      {show, event, id})
            .toString();
    }
    // The order by EntryOrder makes index 0 the contestant on the entry's first grid row, index 1
    // the one on the row below.
    std::vector<double> Contestants(int event, int id, const char* column)
    {
        std::vector<double> values;
        Recordset rs = Sql(QStringLiteral("select %1 from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? "
                                          "order by EntryOrder")
                               .arg(column),
                           {show, event, id});
        for (; !rs.Eof(); rs.MoveNext()) values.push_back(Values::Val(rs.Value(0)));
        return values;
    }
    // The entry ids of the grid's first rows, top down.
    std::vector<int> GridEntries() const
    {
        // An entry has one grid row per contestant, but only its first row carries EntryRowTag in
        // column 3, so an id appears once. The tag of column 8 holds the entry id.
        std::vector<int> ids;
        for (int row = 1; row <= fpPp.MaxRows(); ++row)
            if (fpPp.TagValue(3, row) == PayoutGrid::EntryRowTag) ids.push_back(static_cast<int>(fpPp.TagValue(8, row)));
        return ids;
    }
    // Adding 1 to the result gives the second contestant's row. An entry that is not in the grid
    // gives -1.
    int FirstRow(int id) const
    {
        for (int row = 1; row <= fpPp.MaxRows(); ++row)
            if (fpPp.TagValue(3, row) == PayoutGrid::EntryRowTag && fpPp.TagValue(8, row) == id) return row;
        return -1;
    }
    // The text has to be in the cell before the handler runs, because the handler is told the
    // column and row but not the text.
    ActionResult Edit(int col, int row, const QString& typed)
    {
        fpPp.SetValue(col, row, typed);
        return logic->fpPp_EditMode(col, row, 0, true);
    }
    qint64 show = 0;
};

// The amount is divided in cents and the cents left over go one each to the first shares, so the
// shares always add up to the amount. 0.05 among three is 5 cents: 1 each with 2 left, hence 0.02,
// 0.02, 0.01. A negative amount works the same way: -100 cents give -34, -33, -33.
TEST(PointsPayoutsShares, AmountsSplitInWholeCents)
{
    const struct {
        double amount;
        int n;
        std::vector<double> shares;
    } cases[] = {
        {100, 3, {33.34, 33.33, 33.33}}, {100, 2, {50, 50}}, {0.05, 3, {0.02, 0.02, 0.01}},
        {20, 1, {20}}, {0, 2, {0, 0}}, {-1, 3, {-0.34, -0.33, -0.33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(PointsPayouts::Shares(c.amount, c.n), c.shares);
    }
    // A payout on half a cent rounds as all money does before it is shared.
    for (const HalfCents::Case& c : HalfCents::kCases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PointsPayouts::Shares(c.amount, 1), std::vector<double>{double(c.cents) / 100.0});
        // An odd number of cents cannot be halved evenly, so the sum is compared and not the
        // single halves.
        const std::vector<double> halves = PointsPayouts::Shares(c.amount, 2);
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(Values::Cents(halves[0]) + Values::Cents(halves[1]), c.cents);
    }
}

// The two entries at 11 both show place 2, yet they are paid the money of places 2 and 3, 60 and
// 40, and not an equal split. The entry at 12 then takes the money of place 4.
TEST_F(PointsPayoutsTest, TiedEntriesTakeTheNextPlacesMoneyInGridOrder)
{
    const int ev = AddEvent(show, "Ribbon Roping", "Time", 2);
    const double times[] = {10, 11, 11, 12};
    for (int id = 1; id <= 4; ++id) AddRun(show, ev, id, times[id - 1], 2);
    const double money[] = {100, 60, 40, 20}, points[] = {10, 8, 6, 4};
    for (int rank = 1; rank <= 4; ++rank) Place(ev, 1, rank, points[rank - 1], money[rank - 1]);
    Open(show);
    ASSERT_TRUE(Click("Ribbon Roping").Ok);
    // The times do not say which of the tied entries comes first, so the order is taken from the
    // grid and the k-th entry there is expected to get money[k].
    const std::vector<int> order = GridEntries();
    ASSERT_EQ(order.size(), 4u);
    ASSERT_TRUE(logic->cmdApply_Click().Ok);

    QStringList places;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int id = order[k];
        const int row = FirstRow(id);
        places << fpPp.Text(1, row);
        EXPECT_EQ(Values::Val(Entry(ev, id)), money[k]);
        // Money is shared between the two contestants, but points are not: with 100 and 10 points
        // for first place, each contestant gets 50 and the full 10.
        EXPECT_EQ(Contestants(ev, id, "Earnings"), std::vector<double>(2, money[k] / 2));
        EXPECT_EQ(Contestants(ev, id, "Points"), std::vector<double>(2, points[k]));
        EXPECT_EQ(fpPp.Number(2, row), money[k]);
        // The entry's two rows each show that contestant's share in column 3 and points in column
        // 4; the undivided money stands in column 2 of the first row.
        for (int r = row; r <= row + 1; ++r) {
            EXPECT_EQ(fpPp.Number(3, r), money[k] / 2);
            EXPECT_EQ(fpPp.Number(4, r), points[k]);
        }
        EXPECT_EQ(Entry(ev, id, "Rank"), ""); // Apply leaves the stored rank alone
    }
    EXPECT_EQ(places, QStringList({"1", "2", "2", "4"}));
}

TEST_F(PointsPayoutsTest, PlacesAndEntriesOfDifferentCounts)
{
    // Place money is 100 divided by the rank, so the first two places pay 100 and 50. Places
    // without an entry are left unpaid, and entries without a place get 0.
    const struct {
        const char* name;
        int entries;
        int places;
        int contestants;
        std::vector<double> earnings; // by entry id
    } cases[] = {
        {"more places than entries", 2, 4, 1, {100, 50}},
        {"fewer places than entries", 4, 2, 1, {100, 50, 0, 0}},
        {"three contestants", 1, 1, 3, {100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one show and one database, so the place rows of the case before are
        // removed first.
        Sql("delete from EventPnP");
        const int ev = AddEvent(show, c.name, "Time", c.contestants);
        for (int id = 1; id <= c.entries; ++id) AddRun(show, ev, id, 10 + id, c.contestants);
        AddEntry(show, ev, 9, {{"TimeStatus", "NT"}, {"RunStatus", 5}}, c.contestants); // under "No Time"
        for (int rank = 1; rank <= c.places; ++rank) Place(ev, 1, rank, 1, 100.0 / rank);
        Open(show);
        ASSERT_TRUE(Click(c.name).Ok);
        ASSERT_TRUE(logic->cmdApply_Click().Ok);
        for (int id = 1; id <= c.entries; ++id) EXPECT_EQ(Values::Val(Entry(ev, id)), c.earnings[id - 1]) << id;
        EXPECT_EQ(Values::Val(Entry(ev, 9)), 0); // the pass stops at the first caption row
        if (c.contestants == 3) {
            // The odd cent of 100 among three goes to the first contestant in entry order.
            EXPECT_EQ(Contestants(ev, 1, "Earnings"), std::vector<double>({33.34, 33.33, 33.33}));
        }
        // The entries without a place held nothing beforehand, so there is nothing to clear and no
        // question is asked.
        EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    }
}

// Every place is paid whatever the answer; No keeps what the entries no place pays now hold.
TEST_F(PointsPayoutsTest, AReApplyClearsWhatNoPlacePaysOnlyWhenTheUserSaysYes)
{
    // The times are 11, 12 and 13 and two places pay, so the first Apply gives 100, 50 and
    // nothing. Once entry 2 has dropped to 20, entry 3 stands second and takes the 50. Entry 2
    // still holds its own 50, and it is the one entry the question is about.
    for (const Ask::Answer answer : {Ask::Answer::Yes, Ask::Answer::No}) {
        SCOPED_TRACE(answer == Ask::Answer::Yes ? "Yes" : "No");
        Sql("delete from EventPnP");
        const int ev = AddEvent(show, answer == Ask::Answer::Yes ? "Yes" : "No");
        for (int id = 1; id <= 3; ++id) AddRun(show, ev, id, 10 + id);
        Place(ev, 1, 1, 10, 100);
        Place(ev, 1, 2, 5, 50);
        Open(show);
        ASSERT_TRUE(Click(answer == Ask::Answer::Yes ? "Yes" : "No").Ok);
        ASSERT_TRUE(logic->cmdApply_Click().Ok);
        // Entries 2 and 3 swap places: 2 now stands third and holds the second place's money.
        Sql("update EventDraw set FinalTime = 20 where EventId = ? and EventDrawId = 2", {ev});
        // The node is clicked again so that the calculation ranks the changed time; Apply refuses
        // to pay from a ranking that is out of date.
        ASSERT_TRUE(Click(answer == Ask::Answer::Yes ? "Yes" : "No").Ok);
        // The script is cleared first so that the messages checked below come from this Apply, and
        // the answer has to be waiting before Apply asks.
        Ask::ClearScript();
        Ask::PushAnswer(answer);
        const ActionResult applied = logic->cmdApply_Click();
        EXPECT_EQ(Ask::ShownMessages(), QStringList({"1 listed entry holds money or points that no place pays now. Clear them?"}));
        const bool yes = answer == Ask::Answer::Yes;
        EXPECT_TRUE(applied.Ok);
        EXPECT_EQ(Values::Val(Entry(ev, 1)), 100);
        EXPECT_EQ(Values::Val(Entry(ev, 2)), yes ? 0 : 50);
        EXPECT_EQ(Values::Val(Entry(ev, 3)), 50);
        // Points follow the same answer as the money: Yes sets them to 0, No keeps the 5.
        EXPECT_EQ(Contestants(ev, 2, "Points"), std::vector<double>({yes ? 0.0 : 5.0}));
        EXPECT_EQ(Contestants(ev, 3, "Points"), std::vector<double>({5.0}));
        EXPECT_EQ(fpPp.Number(2, FirstRow(2)), yes ? 0 : 50);
        EXPECT_EQ(fpPp.Number(4, FirstRow(3)), 5);
    }
}

// Another workstation changes the node's runs after the calculation: Apply pays nothing and says so,
// and pays the new places once calculated again. A change that is no run of the node leaves Apply be.
TEST_F(PointsPayoutsTest, ApplyPaysOnlyFromTheRunsItsCalculationRanked)
{
    AddMember("Other", "Rider"); // who replaces a member
    // The first Apply meets the change, and paid holds the result after a new calculation where
    // one is needed. With a 14 recorded for entry 3, it takes the 100 and entry 1 at 15 drops to
    // the 50. In the last case the 80 is paid without recalculating, so place money is read when
    // Apply runs and is not kept from the calculation.
    const struct {
        const char* name;
        const char* sql; // run by the other workstation, with the show and the event
        bool refused;
        std::vector<double> paid; // entries 1 to 4 after Calculate and Apply
    } cases[] = {
        {"the fastest run recorded",
         "update EventDraw set FinalTime = 14, TimerTime = 14, TimeStatus = 'OK', RunStatus = 5 where RaceId = ? and EventId = ? "
         "and EventDrawId = 3",
         true, {50, 0, 100, 0}},
        {"a run changed to N/T",
         "update EventDraw set FinalTime = 0, TimeStatus = 'N/T', RunStatus = 3 where RaceId = ? and EventId = ? and EventDrawId = 1",
         true, {0, 100, 0, 0}},
        {"an entry with a run added",
         "insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, FinalTime, TimerTime, TimeStatus, RunStatus) "
         "values (?, ?, 4, 4, 10, 10, 'OK', 5)",
         true, {50, 0, 0, 100}},
        {"a member replaced",
         "update EventDrawContestants set MemberId = (select max(MemberId) from Members where LastName = 'Rider') "
         "where RaceId = ? and EventId = ? and EventDrawId = 2",
         true, {100, 50, 0, 0}},
        {"a place's money changed, no run", "update EventPnP set Payouts = 80 where RaceId = ? and EventId = ? and Rank = 2", false,
         {100, 80, 0, 0}},
    };
    Open(show);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int ev = AddEvent(show, c.name);
        AddRun(show, ev, 1, 15);
        AddRun(show, ev, 2, 16);
        AddEntry(show, ev, 3); // not run yet
        Place(ev, 1, 1, 10, 100);
        Place(ev, 1, 2, 5, 50);
        // The window was opened before this event existed, so the show is selected again to bring
        // in its node.
        logic->lstShows_Click();
        ASSERT_TRUE(Click(c.name).Ok);
        {
            // The inner block ends the other workstation before Apply runs, so its change is
            // complete by then.
            OtherWorkstation workstation(DbFile());
            workstation.Sql(c.sql, {show, ev});
        }
        Ask::ClearScript();
        const ActionResult applied = logic->cmdApply_Click();
        if (c.refused) {
            EXPECT_TRUE(applied.Skipped);
            EXPECT_EQ(Ask::ShownMessages(), QStringList{"The results changed on another workstation. Calculate again."});
            // Entry 4 exists in just one of the cases; elsewhere the lookup finds no row, which
            // also reads as 0.
            for (int id = 1; id <= 4; ++id) EXPECT_EQ(Values::Val(Entry(ev, id)), 0) << id;
            for (int row = 1; row <= fpPp.MaxRows(); ++row) EXPECT_EQ(fpPp.Number(2, row), 0) << row;
            // The refusal is lifted by calculating again. The messages are then cleared, so the
            // check after the branches proves that the second Apply had nothing to report.
            ASSERT_TRUE(logic->cmdRecalc_Click().Ok);
            Ask::ClearScript();
            EXPECT_TRUE(logic->cmdApply_Click().Ok);
        } else {
            EXPECT_TRUE(applied.Ok);
        }
        EXPECT_TRUE(Ask::ShownMessages().isEmpty());
        std::vector<double> paid;
        for (int id = 1; id <= 4; ++id) paid.push_back(Values::Val(Entry(ev, id)));
        EXPECT_EQ(paid, c.paid);
    }
}

// What Apply and an edit store is what the page and the Excel export then show, with no new calculation.
TEST_F(PointsPayoutsTest, ThePageAndTheExportShowTheStoredMoney)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 14.5);
    AddRun(show, ev, 2, 15.5);
    Place(ev, 1, 1, 10, 150);
    Open(show);
    // The two columns are added before the node is clicked, so that the page built by the click
    // already has them.
    F().lstShowDisplay.Add("Earnings");
    F().lstShowDisplay.Add("Points");
    ASSERT_TRUE(Click("Barrels").Ok);
    // The page's money text, and the export's number of it.
    const auto shown = [&](const QString& text) {
        QFile page(F().WebBrowser1File);
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        const bool onPage = QString::fromUtf8(page.readAll()).contains(text);
        EXPECT_TRUE(logic->cmdExportResults_Click().Ok);
        bool exported = false;
        for (const auto& cell : OutputFiles::ReadXlsx(QDir(Folder()).filePath("ResultsSheet.xlsx")).cells)
            exported = exported || (cell.kind == OutputFiles::XlsxCell::Kind::Number && "$" + cell.value + ".00" == text);
        return std::pair{onPage, exported};
    };
    ASSERT_EQ(shown("$150.00"), std::pair(false, false));

    // No node is clicked after this point, so whatever the page and the export show from here on
    // comes from Apply and the edits themselves.
    ASSERT_TRUE(logic->cmdApply_Click().Ok);
    EXPECT_EQ(shown("$150.00"), std::pair(true, true));
    EXPECT_EQ(logic->PageState().m_Results[0].Contestant(0).Points, 10);

    ASSERT_TRUE(Edit(3, FirstRow(2), "25").Ok);
    EXPECT_EQ(shown("$25.00"), std::pair(true, true));
    ASSERT_TRUE(Edit(4, FirstRow(2), "3").Ok);
    // m_Results is in ranked order, so index 1 is entry 2, the slower of the two runs.
    EXPECT_EQ(logic->PageState().m_Results[1].Contestant(0).Points, 3);
    EXPECT_EQ(shown("$150.00"), std::pair(true, true)); // the other entry keeps its money
}

TEST_F(PointsPayoutsTest, EachNodeKindWritesItsOwnScope)
{
    const int ev = AddEvent(show, "Barrels");
    AddRotation(show, ev, 1, "Slack", 1);
    AddRotation(show, ev, 2, "Main", 2);
    AddPerf(show, ev, 1, "Friday", 1);
    AddPerf(show, ev, 2, "Saturday", 2);
    // The one entry belongs to rotation 1, to performance 1 and to the event, so the same run is
    // listed under all three nodes.
    AddEntry(show, ev, 1, {{"FinalTime", 15}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"SectionId", 1}, {"PerfId", 1}, {"PerfEventId", ev}});
    Place(ev, 1, 1, 7, 80);
    Open(show);
    // A rotation node writes the columns starting with R, a performance node those starting with
    // P, and the event node the plain ones, for the entry and for its contestants alike.
    const struct {
        const char* node;
        const char* entryMoney;
        const char* money;
        const char* points;
    } cases[] = {
        {"Slack", "REarnings", "REarnings", "RPoints"},
        {"Friday", "PEarnings", "PEarnings", "PPoints"},
        {"Barrels", "Earnings", "Earnings", "Points"},
    };
    QStringList written;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(Click(c.node).Ok);
        ASSERT_TRUE(logic->cmdApply_Click().Ok);
        // The list grows with each node: columns written so far must keep their 80 while the
        // others are still 0, which shows that no Apply touches another scope.
        written << c.entryMoney;
        for (const char* column : {"Earnings", "REarnings", "PEarnings"})
            EXPECT_EQ(Values::Val(Entry(ev, 1, column)), written.contains(column) ? 80 : 0) << column;
        EXPECT_EQ(Contestants(ev, 1, c.money), std::vector<double>({80}));
        EXPECT_EQ(Contestants(ev, 1, c.points), std::vector<double>({7}));
    }
}

TEST_F(PointsPayoutsTest, EachDivisionPaysItsOwnPlaces)
{
    // The bounds are 1 and 9999 seconds behind the fastest time of 10. Entry 2 is 0.5 behind and
    // stays in division 1; entries 3 and 4 are 2 and 3 behind and form division 2.
    const int ev = AddEvent(show, "Divisions", "2D");
    AddDivisionRow(show, ev, 1, 1);
    AddDivisionRow(show, ev, 2, 9999);
    const double times[] = {10, 10.5, 12, 13};
    for (int id = 1; id <= 4; ++id) AddRun(show, ev, id, times[id - 1]);
    // The row for division 2 is written first, so the result cannot depend on the order in which
    // the places were stored.
    Place(ev, 2, 1, 4, 40);
    Place(ev, 1, 1, 10, 100);
    Place(ev, 1, 2, 5, 50);
    Place(ev, 1, 3, 3, 30); // division 1 has two entries
    Open(show);
    ASSERT_TRUE(Click("Divisions").Ok);
    ASSERT_TRUE(logic->cmdApply_Click().Ok);
    // Entry 3 is first in division 2 and gets its 40. Entry 4 is second there, where just one
    // place pays, and the unused 30 of division 1 does not pass to it.
    const double expected[] = {100, 50, 40, 0};
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(Values::Val(Entry(ev, id)), expected[id - 1]) << id;
    EXPECT_EQ(Contestants(ev, 3, "Points"), std::vector<double>({4}));
}

TEST_F(PointsPayoutsTest, ARefusedWriteLeavesRowsAndGridAsTheyWere)
{
    const int ev = AddEvent(show, "Barrels", "Time", 2);
    for (int id = 1; id <= 3; ++id) AddRun(show, ev, id, 10 + id, 2);
    for (int rank = 1; rank <= 3; ++rank) Place(ev, 1, rank, 1, 30);
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    ExpectSqlFailures();
    // The refusal strikes the contestants of the last entry, so whatever was written for entries 1
    // and 2 before it has to be undone as well.
    RefuseWrites("EventDrawContestants", "update", "new.EventDrawId = 3");
    const ActionResult applied = logic->cmdApply_Click();
    EXPECT_FALSE(applied.Ok);
    EXPECT_FALSE(applied.Message.isEmpty());
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Values::Val(Entry(ev, id)), 0) << id;
        EXPECT_EQ(Contestants(ev, id, "Earnings"), std::vector<double>(2, 0.0)) << id;
    }
    // The grid must not run ahead of the database: money, shares and points still show 0 after the
    // failed Apply.
    for (int row = 1; row <= fpPp.MaxRows(); ++row)
        for (int col = 2; col <= 4; ++col) EXPECT_EQ(fpPp.Number(col, row), 0) << col << "," << row;
}

// Unread, the places would pay nothing and the question would clear what the entries hold: Apply
// says so and writes nothing. On the server the session is ended from outside, as a restart ends it.
TEST_F(PointsPayoutsTest, APayoutsTableThatCannotBeReadAppliesNothing)
{
    const int ev = AddEvent(show, "Barrels");
    for (int id = 1; id <= 3; ++id) AddRun(show, ev, id, 10 + id);
    Place(ev, 1, 1, 10, 100);
    Place(ev, 1, 2, 5, 50);
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    // This Apply succeeds and stores 100 and 50, the amounts that have to survive the failing one.
    ASSERT_TRUE(logic->cmdApply_Click().Ok);
    ExpectSqlFailures();
    Ask::ClearScript();
    // A Yes is waiting, so if the question were asked the stored money would be cleared. The empty
    // message list below shows that it was not asked.
    Ask::PushAnswer(Ask::Answer::Yes);
    if (TestDb::OnServer()) TakeServerDown();
    else Sql("drop table EventPnP");
    const ActionResult applied = logic->cmdApply_Click();
    EXPECT_FALSE(applied.Ok);
    EXPECT_EQ(applied.Message, "The event's points and payouts could not be read from the show database. Nothing was applied.");
    EXPECT_EQ(Ask::ShownMessages(), QStringList{});
    BringServerUp(); // to read what is stored
    EXPECT_EQ((std::vector<double>{Values::Val(Entry(ev, 1)), Values::Val(Entry(ev, 2)), Values::Val(Entry(ev, 3))}),
              (std::vector<double>{100, 50, 0}));
    EXPECT_EQ(Contestants(ev, 1, "Points"), std::vector<double>({10.0}));
}

// Apply hands out the places in grid order, and in a draw order list that order says nothing about
// who was faster. It is refused with a message and pays nothing.
TEST_F(PointsPayoutsTest, ADrawOrderListPaysNothing)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 12);
    Place(ev, 1, 1, 1, 100);
    Open(show);
    // The options are changed before the node is clicked, so that the list is built in draw order.
    F().optRank = false;
    F().optDraw = true;
    ASSERT_TRUE(Click("Barrels").Ok);
    const ActionResult applied = logic->cmdApply_Click();
    EXPECT_FALSE(applied.Ok);
    EXPECT_TRUE(applied.Message.contains("draw order"));
    EXPECT_EQ(Values::Val(Entry(ev, 1)), 0);
}

// An edit of column 2 sets the entry's money and splits it among the contestants; columns 3, 4, 5
// and 12 change the one contestant on that row. Money and points go to the columns of the node
// shown, while AllPoints and EventFee are the same columns at a rotation.
TEST_F(PointsPayoutsTest, AnEditedCellStoresItsValueInTheShownScope)
{
    const int team = AddEvent(show, "Team Roping", "Time", 2);
    AddRotation(show, team, 1, "Slack", 1);
    AddRotation(show, team, 2, "Main", 2);
    AddEntry(show, team, 1, {{"FinalTime", 15}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"SectionId", 1}}, 2);
    const int single = AddEvent(show, "Barrels");
    AddRun(show, single, 1, 15);
    Open(show);
    // The cases run in this order on the same rows, and later ones expect what earlier ones
    // stored, such as the 101 at Slack. Changing one of two contestants from 150 to 70 leaves the
    // entry's 300 alone, whereas a sole contestant's 45.5 becomes the entry's money too. The rank
    // is empty after the rotation edit and becomes 1 with the first edit at the event node.
    const struct {
        const char* name;
        const char* node;
        int col;
        int slot; // row of the entry: 0 first, 1 the second contestant
        const char* typed;
        const char* entryColumn;
        QString entryValue;    // EventDraw after the edit
        QString rankValue;     // EventDraw.Rank after the edit
        const char* contestantColumn;
        std::vector<double> contestants;
        std::vector<double> shownIndiv; // column 3 of the entry's rows
    } cases[] = {
        {"team money, rotation scope", "Slack", 2, 0, "101", "REarnings", "101", "", "REarnings", {50.5, 50.5}, {50.5, 50.5}},
        {"team money, event scope", "Team Roping", 2, 0, "300", "Earnings", "300", "1", "Earnings", {150, 150}, {150, 150}},
        {"one of two contestants", "Team Roping", 3, 1, "70", "Earnings", "300", "1", "Earnings", {150, 70}, {150, 70}},
        {"the only contestant", "Barrels", 3, 0, "45.5", "Earnings", "45.5", "1", "Earnings", {45.5}, {45.5}},
        {"points", "Slack", 4, 1, "8", "REarnings", "101", "1", "RPoints", {0, 8}, {50.5, 50.5}},
        {"all around points", "Slack", 5, 0, "3", "REarnings", "101", "1", "AllPoints", {3, 0}, {50.5, 50.5}},
        {"fees at a rotation", "Slack", 12, 1, "25", "REarnings", "101", "1", "EventFee", {0, 25}, {50.5, 50.5}},
        {"an emptied cell", "Slack", 12, 1, "", "REarnings", "101", "1", "EventFee", {0, 25}, {50.5, 50.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Click(c.node).Ok);
        const int ev = QString(c.node) == "Barrels" ? single : team;
        // slot picks the contestant's row below the entry's first one. Column 2 belongs to the
        // entry, so its cases use slot 0.
        const int row = FirstRow(1) + c.slot;
        const ActionResult edited = Edit(c.col, row, c.typed);
        // Emptying a cell is not taken as zero: the edit is not Ok and the stored 25 stays.
        EXPECT_EQ(edited.Ok, QString(c.typed) != "");
        EXPECT_EQ(Entry(ev, 1, c.entryColumn), c.entryValue);
        EXPECT_EQ(Entry(ev, 1, "Rank"), c.rankValue);
        EXPECT_EQ(Contestants(ev, 1, c.contestantColumn), c.contestants);
        std::vector<double> shown;
        for (int r = FirstRow(1); r < FirstRow(1) + static_cast<int>(c.shownIndiv.size()); ++r) shown.push_back(fpPp.Number(3, r));
        EXPECT_EQ(shown, c.shownIndiv);
        // The edited cell shows what is stored; an emptied one its stored value again.
        EXPECT_EQ(fpPp.Number(c.col, row), c.col == 2 ? Values::Val(c.entryValue) : c.contestants[c.slot]);
    }
}

// A typed cell is read as the payment box reads an amount: anything else is refused with its message,
// writes nothing and shows the stored value again; an amount is stored to the cent.
TEST_F(PointsPayoutsTest, ATypedTextThatIsNoAmountIsRefusedAndWritesNothing)
{
    const int ev = AddEvent(show, "Team Roping", "Time", 2);
    AddRun(show, ev, 1, 15, 2);
    Open(show);
    ASSERT_TRUE(Click("Team Roping").Ok);
    const int row = FirstRow(1);
    // Column 2 is stored in EventDraw, the other four in EventDrawContestants under the names
    // given here.
    const std::pair<int, const char*> columns[] = {{2, "Earnings"}, {3, "Earnings"}, {4, "Points"}, {5, "AllPoints"}, {12, "EventFee"}};
    // An empty stored means the text must be refused. A thousands comma is accepted in 1,234.50
    // but not in 12,5, parentheses make an amount negative, and 0.126 is stored as 0.13.
    const struct {
        const char* typed;
        std::optional<double> stored;
    } cases[] = {
        {"nan", {}}, {"inf", {}}, {"-inf", {}}, {"1e308", {}}, {"1e3", {}}, {"12,5", {}}, {"1,2,3", {}}, {"abc", {}}, {"$-0.004", 0.0},
        {"$1,234.50", 1234.5}, {"(5.00)", -5.0}, {"0.126", 0.13},
    };
    for (const auto& [col, column] : columns) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("column %1, \"%2\"").arg(col).arg(c.typed).toStdString());
            // The rows are put back to 7 before each text. None of the accepted texts gives 7, so
            // finding it afterwards proves that nothing was written. The grid is not reloaded
            // here, so the 7 a refused cell shows has to come from the stored row.
            Sql("update EventDraw set Earnings = '7' where EventId = ?", {ev});
            Sql("update EventDrawContestants set Earnings = 7, Points = 7, AllPoints = 7, EventFee = 7 where EventId = ?", {ev});
            Ask::ClearScript();
            const ActionResult edited = Edit(col, row, c.typed);
            // The edited row is the entry's first, so the contestant to look at is the first one
            // in entry order.
            const double stored = col == 2 ? Values::Val(Entry(ev, 1)) : Contestants(ev, 1, column).front();
            if (!c.stored) {
                EXPECT_FALSE(edited.Ok);
                EXPECT_EQ(Ask::ShownMessages(), QStringList{TypedNumber::AmountRefused()});
                EXPECT_EQ(stored, 7);
                EXPECT_EQ(fpPp.Number(col, row), 7);
            } else {
                EXPECT_TRUE(edited.Ok);
                EXPECT_TRUE(Ask::ShownMessages().isEmpty());
                EXPECT_EQ(stored, *c.stored);
                EXPECT_EQ(fpPp.Number(col, row), *c.stored);
            }
            EXPECT_EQ(Contestants(ev, 1, "Points").back(), 7); // the other contestant's row is not touched
        }
    }
}

TEST_F(PointsPayoutsTest, AnEditAfterAGroupNodeClickWritesTheShownNodesScope)
{
    const int ev = AddEvent(show, "Barrels");
    AddRotation(show, ev, 1, "Slack", 1);
    AddRotation(show, ev, 2, "Main", 2);
    AddEntry(show, ev, 1, {{"FinalTime", 15}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"SectionId", 1}});
    Open(show);
    ASSERT_TRUE(Click("Slack").Ok);
    // The click on the group node fails and leaves the list of Slack in the grid. The edit that
    // follows must therefore go to the rotation's columns and leave the event's Earnings at 0.
    EXPECT_FALSE(Click("Rotations").Ok);
    ASSERT_TRUE(Edit(3, FirstRow(1), "12").Ok);
    // The entry has one contestant, so the amount typed in column 3 becomes the entry's rotation
    // money as well.
    EXPECT_EQ(Values::Val(Entry(ev, 1, "REarnings")), 12);
    EXPECT_EQ(Contestants(ev, 1, "REarnings"), std::vector<double>({12}));
    EXPECT_EQ(Values::Val(Entry(ev, 1, "Earnings")), 0);
}

} // namespace
