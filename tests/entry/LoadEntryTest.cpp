// A click on the entries grid: an "All" row's entry into the entry lines and the carry-over choice,
// an "Alpha" row found on the other sheets, and clicks that load nothing.
#include "EntrySheetsFixture.h"

namespace {

class LoadEntryTest : public EntrySheetsTest {
protected:
    void SetUp() override
    {
        EntrySheetsTest::SetUp();
        frmShowEntryLogic::Host host;
        host.SetBalanceContestant = [this](const QString& name, qint64 id) { balance = {name, id}; };
        logic = MakeLogic(host);
        logic->SetupLineGrid();
        smith = Id("Smith");
        jones = Id("Jones");
        brown = Id("Brown");
    }
    int Id(const QString& last) { return Values::ToInt(Scalar("select MemberId from Members where LastName = ?", {last})); }
    // The user's click on a row of a sheet.
    void Click(int sheet, int row)
    {
        F().fpSpread10ActiveSheet = sheet;
        grid.SheetAt(sheet).PickCell(1, row);
        logic->fpSpread10_Click(1, row);
    }
    std::pair<QString, qint64> balance;
    int smith = 0, jones = 0, brown = 0;
};

TEST_F(LoadEntryTest, AnAllRowFillsTheLinesFromItsEntry)
{
    Load();
    lines.SetNumber(frmShowEntryLogic::ColLineIRCap, 1, 6.5); // the event's, not the entry's
    Click(1, 2); // the second row of entry 1
    EntryLine header = logic->GetEntryLine(1);
    EXPECT_EQ(header.memberName, "Smith, John");
    EXPECT_EQ(header.memberId, smith);
    EXPECT_EQ(header.rating, 3.0);
    EXPECT_EQ(header.stockName, "Blue");
    EXPECT_EQ(header.stockId, 1);
    EXPECT_EQ(header.fee, 50.0);
    EXPECT_EQ(header.position, "Header");
    EXPECT_EQ(header.teamName, "Blue Team");
    EXPECT_EQ(header.teamId, 3);
    EXPECT_TRUE(header.paid);
    EXPECT_EQ(header.entryCount, 1);
    EXPECT_EQ(header.individualCap, 6.5);
    const EntryLine heeler = logic->GetEntryLine(2);
    EXPECT_EQ(heeler.memberName, "Jones, Al");
    EXPECT_EQ(heeler.teamName, "None");
    EXPECT_EQ(heeler.teamId, 0);
    EXPECT_FALSE(heeler.paid);
    EXPECT_EQ(heeler.entryCount, 2); // entries 1 and 2
    EXPECT_EQ(F().lblTeamRating, "7.5");
    // The clicked row's contestant goes to the balance page.
    EXPECT_EQ(balance, (std::pair<QString, qint64>{"Jones, Al", jones}));
    EXPECT_EQ(logic->LoadedEventDrawId(), 1);
    // No source: an earlier choice is cleared.
    EXPECT_EQ(F().lblCEvent, "");
    EXPECT_EQ(F().lblCEventId, "0");
    EXPECT_EQ(F().lblCEventDrawId, "0");
}

TEST_F(LoadEntryTest, ACarriedOverEntryBringsItsSourceAndAnOpenSlotShowsNoName)
{
    Load();
    Click(1, 3); // entry 2, copied from entry 10 of "Ribbon Roping"
    EXPECT_EQ(F().lblCEvent, "Ribbon Roping");
    EXPECT_EQ(F().lblCName, "Jones, Al");
    EXPECT_EQ(F().lblCEntry, "1");
    EXPECT_EQ(F().lblCEventId, QString::number(source));
    EXPECT_EQ(F().lblCEventDrawId, "10");
    EXPECT_EQ(logic->LoadedEventDrawId(), 2);

    // Entry 3: a draw entry with one roper and an open slot; the source choice is cleared again.
    Click(1, 5);
    EXPECT_EQ(logic->GetEntryLine(1).memberId, brown);
    const EntryLine open = logic->GetEntryLine(2);
    EXPECT_EQ(open.memberId, 0);
    EXPECT_EQ(open.memberName, "");
    EXPECT_EQ(F().lblCEvent, "");
    EXPECT_EQ(F().lblCEventDrawId, "0");
    EXPECT_EQ(logic->LoadedEventDrawId(), 3);
}

TEST_F(LoadEntryTest, ASourceThatIsGoneLoadsAsNoSource)
{
    Sql("delete from EventDraw where RaceId = ? and EventDrawId = 10", {show});
    Load();
    F().lblCEventDrawId = "99";
    Click(1, 3);
    EXPECT_EQ(F().lblCEvent, "");
    EXPECT_EQ(F().lblCEventDrawId, "0");
    EXPECT_EQ(F().lblCEventId, "0");
}

TEST_F(LoadEntryTest, ClicksOffTheAllSheetLoadNothing)
{
    Load();
    const EntryLine before = logic->GetEntryLine(1);
    Click(2, 2); // Rotations: entry 1's first row
    EXPECT_EQ(logic->GetEntryLine(1), before);
    EXPECT_EQ(logic->LoadedEventDrawId(), 0);

    // An empty All sheet: nothing either.
    grid.SheetAt(1).SetMaxRows(0);
    Click(1, 1);
    EXPECT_EQ(logic->GetEntryLine(1), before);
    EXPECT_EQ(logic->LoadedEventDrawId(), 0);
}

TEST_F(LoadEntryTest, AnAlphaRowSelectsItsEntryOnAllAndRotations)
{
    Load();
    const int alpha = grid.SheetByName("Alpha");
    ASSERT_GT(alpha, 0);
    Grid::SpreadSheet& a = grid.SheetAt(alpha);
    const int row = a.FindRowByTag(frmShowEntryLogic::AlphaEntryId, 3);
    ASSERT_GT(row, 0);
    const EntryLine before = logic->GetEntryLine(1);
    Click(alpha, row);
    EXPECT_EQ(grid.SheetAt(1).Selection(), (Grid::Block{1, 5, grid.SheetAt(1).MaxCols(), 5}));
    EXPECT_EQ(RotationsSheet().SelectedRow(), 4); // "3 D" in Morning
    EXPECT_EQ(logic->GetEntryLine(1), before);
    EXPECT_EQ(logic->LoadedEventDrawId(), 0);
}

TEST_F(LoadEntryTest, AnUpdateRepaintsTheEntrysRowsOnTheSheetsAndItsRecords)
{
    AddPerf(1, "Slack", 0, 1, false);
    SetPerf(1, 1);
    Load();
    Click(1, 1);
    EntryLine heeler = logic->GetEntryLine(2);
    heeler.memberId = brown;
    heeler.memberName = "Brown, Bo";
    int line = 2;
    logic->SetEntryLine(line, heeler);
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(grid.SheetAt(1).Text(frmShowEntryLogic::AllContestant, 2), "Brown, Bo");
    EXPECT_EQ(RotationsSheet().Text(4, 3), "Brown, Bo");
    EXPECT_EQ(logic->Event().Section(0)->Entry(0)->Contestants(1)->MemberId(), brown);
    Grid::SpreadSheet& perfs = grid.SheetAt(grid.SheetByName("Perfs"));
    const int perfRow = perfs.FindRowByTag(1, 1);
    ASSERT_GT(perfRow, 0);
    EXPECT_EQ(perfs.Text(frmShowEntryLogic::PerfContestant, perfRow + 1), "Brown, Bo");
    EXPECT_EQ(logic->Event().Perf(0)->Entry(0)->Contestants(1)->MemberId(), brown);
    // The other sheets' rows of the entry stay where they were.
    EXPECT_EQ(RotationsSheet().Text(4, 2), "Smith, John");
}

TEST_F(LoadEntryTest, TheRopingPanelTakesTheHeaderAndHeelerAndTheSourceStrip)
{
    for (const auto& [last, first] : {std::pair{"Smith", "John"}, {"Jones", "Al"}, {"Brown", "Bo"}})
        MemberListOps::Append(*Module1::MemberList, last, first, Id(last));
    logic->LoadMembers();
    Load();
    ASSERT_TRUE(F().grpRopingVisible);
    Click(1, 1);
    EXPECT_EQ(F().roper[0].text, "Smith, John");
    EXPECT_EQ(F().roper[0].index, F().cbxName.FindData(smith));
    EXPECT_EQ(F().roper[1].text, "Jones, Al");
    // Choosing the ropers wrote their lines; the load wrote them again as stored.
    EXPECT_EQ(logic->GetEntryLine(1).fee, 50.0);
    EXPECT_TRUE(logic->GetEntryLine(1).paid);
    EXPECT_EQ(F().fpSpread17Entry, "");

    Click(1, 3); // Jones and Brown without positions, copied from "Ribbon Roping"
    EXPECT_EQ(F().roper[0].text, "--None--");
    EXPECT_EQ(F().roper[1].text, "--None--");
    EXPECT_EQ(F().fpSpread17Entry, "1");
    EXPECT_EQ(F().fpSpread17Event, "Ribbon Roping");
    EXPECT_EQ(logic->GetEntryLine(1).memberId, jones);
}

} // namespace
