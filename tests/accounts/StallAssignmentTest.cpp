// Stall assignment: the buildings list, a building's map in the picked show, booking and replacing
// a holder, a stall another workstation took meanwhile, and the contestant's stalls.
#include "AccountsFixture.h"

#include "accounts/frmShowEntryStallsLogic.h"
#include "model/OtherWorkstation.h"

using S = frmShowEntryStallsLogic;

namespace {

// Buildings: 1 "East Barn" (4 typed, one stall E1 at row 1 column 7), 2 "North Barn" (10 typed:
// A1-A5 on row 1, B1-B5 on row 3), 3 "Annex" (no stalls).
// In the show A1 is Smith's, A2 Jones's, B1 Brown's; at another show A3 is Brown's.
class StallAssignmentTest : public AccountsTest {
protected:
    // The base fixture comes first because the inserts need its database, and LoadStallBuildings
    // comes last because it reads what was inserted. No contestant is picked here; tests that book
    // call Pick themselves.
    void SetUp() override
    {
        AccountsTest::SetUp();
        const struct {
            int id;
            const char* name;
            int stalls;
            double amount;
        } buildings[] = {{2, "North Barn", 10, 25}, {1, "East Barn", 4, 30}, {3, "Annex", 0, 0}};
        // Inserted in the order North, East, Annex, with ids 2, 1, 3, so the list sorted by name
        // matches neither the insertion order nor the id order.
        for (const auto& b : buildings)
            Insert("Buildings", {{"BuildingId", b.id}, {"BuildingName", QString::fromLatin1(b.name)}, {"StallCnt", b.stalls}, {"Amount", b.amount}});
        // The ids run on across both rows: A1 to A5 become 1 to 5 and B1 to B5 become 6 to 10.
        // That is why Brown's booking of stall 6 below is B1.
        int id = 0;
        for (const auto& [row, letter] : {std::pair{1, 'A'}, {3, 'B'}})
            for (int col = 1; col <= 5; ++col) AddStall(2, ++id, QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(col), row, col);
        AddStall(1, 11, "E1", 1, 7);
        for (const auto& [stall, member] : {std::pair{1, smith}, {2, jones}, {6, brown}}) Book(show, 2, stall, member);
        // No show with this number exists yet.
        // AClickWithoutAContestantOrOnAnotherShowsMapBooksNothing adds it later and asserts that
        // it gets exactly this id.
        Book(show + 1, 2, 3, brown);

        // The contestant is handed over as a callback that reads logic at the time of the call, so
        // a Pick made after this line still reaches the stall logic.
        stalls = std::make_unique<S>(S::Sheets{fpBuildings, fpStalls, fpAssigned}, cbxRace,
                                     [this] { return S::Contestant{logic->ContestantId(), logic->fields.cbxName1Text}; });
        stalls->LoadStallBuildings();
    }
    void TearDown() override
    {
        // Goes before the base teardown, since its callback reads logic through this fixture.
        stalls.reset();
        AccountsTest::TearDown();
    }
    void AddStall(int building, int id, const QString& name, int row, int col)
    {
        Insert("Stalls", {{"BuildingId", building}, {"StallId", id}, {"StallName", name}, {"Row", row}, {"Col", col}});
    }
    void Book(qint64 inShow, int building, int stall, int member)
    {
        Insert("ShowStalls", {{"ShowId", inShow}, {"BuildingId", building}, {"StallId", stall}, {"MemberId", member}});
    }
    // Finds the row by the building id kept as the name cell's tag, so the helper does not depend
    // on where the sort puts North Barn.
    void ShowNorthBarn() { stalls->fpBuildings_Click(1, fpBuildings.FindRowByTag(S::ColBuildingName, 2)); }
    // Returns every holder row of the stall in the picked show, so a stall booked twice shows up
    // as two entries. The building is not part of the query; this works because the stall ids 1 to
    // 11 are not repeated between the test's buildings.
    QList<qint64> Holders(int stall)
    {
        QList<qint64> holders; // smith is 1, jones 2
        Recordset rs = Sql("select MemberId from ShowStalls where ShowId = ? and StallId = ?", {show, stall});
        for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) holders << Values::ToLong(rs.Value(0));
        return holders;
    }
    QStringList Row(const Grid::SpreadSheet& sheet, int row) { return RowTexts(sheet, row); }

    // Declared before stalls, which works on these sheets, so that they are destroyed after it.
    Grid::SpreadSheet fpBuildings, fpStalls, fpAssigned;
    std::unique_ptr<S> stalls;
};

const Grid::Bgr kYellow = Grid::RGB(255, 255, 0), kGreen = Grid::RGB(0, 255, 0);

} // namespace

TEST_F(StallAssignmentTest, TheBuildingsAreListedByNameAndTheirFreeStallsCountedAsThePanelOpens)
{
    ASSERT_EQ(fpBuildings.MaxRows(), 3);
    // The second column, the free count, is still empty: loading the list does not count free
    // stalls, only the opening of the panel does.
    EXPECT_EQ(Row(fpBuildings, 2), (QStringList{"East Barn", "", "4", "$30.00"}));
    Book(show, 1, 11, smith); // after the list was read: the opening counts it
    stalls->cmdStalls_Click();
    // A building without stalls gets a written 0, unlike the empty cell it had before the panel
    // opened.
    EXPECT_EQ(Row(fpBuildings, 1), (QStringList{"Annex", "0", "0", "$0.00"}));
    // The free count comes from the stall rows and not from the typed number: East Barn has 4
    // typed but one row, E1, and with that booked 1 - 1 = 0 are free.
    EXPECT_EQ(Row(fpBuildings, 2), (QStringList{"East Barn", "0", "4", "$30.00"}));
    // Ten stalls less A1, A2 and B1 leave 7. A3, booked at another show, still counts as free
    // here.
    EXPECT_EQ(Row(fpBuildings, 3), (QStringList{"North Barn", "7", "10", "$25.00"}));
    EXPECT_EQ(fpBuildings.TagValue(S::ColBuildingName, 3), 2);
}

TEST_F(StallAssignmentTest, TheMapShowsFreeStallsYellowAndThisShowsHoldersGreen)
{
    ShowNorthBarn();
    EXPECT_EQ(stalls->fields.lblBuildingId, "2");
    EXPECT_EQ(stalls->fields.lblStallCount, "3 filled out of 10 Stalls");
    EXPECT_EQ(fpStalls.MaxRows(), S::MapRows);
    EXPECT_EQ(fpStalls.MaxCols(), 7); // the widest map, East Barn's
    // Row 2 lies between the A and B rows and holds no stall, so its colour stands for an
    // untouched cell.
    const Grid::Bgr plain = fpStalls.BackColor(1, 2);
    const struct {
        int col, row;
        const char* text;
        Grid::Bgr colour;
    } cells[] = {
        {1, 1, "A1 - Smith, John", kGreen}, {2, 1, "A2 - Jones, Bob", kGreen}, {1, 3, "B1 - Brown, Al", kGreen},
        {3, 1, "A3", kYellow}, // Brown's at another show only
        {5, 3, "B5", kYellow},  {1, 2, "", plain},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(fpStalls.Text(c.col, c.row), c.text) << c.col << "," << c.row;
        EXPECT_EQ(fpStalls.BackColor(c.col, c.row), c.colour) << c.col << "," << c.row;
    }
    // Without this the empty cell's check above could pass even if the whole map were painted
    // yellow.
    EXPECT_NE(plain, kYellow);

    // A building without stalls.
    stalls->fpBuildings_Click(1, 1);
    // Row 1 is Annex. The empty first cell also shows that North Barn's A1 was wiped and not left
    // behind by the new map.
    EXPECT_EQ(stalls->fields.lblStallCount, "0 filled out of 0 Stalls");
    EXPECT_EQ(fpStalls.Text(1, 1), "");
}

// Each case clicks one cell and compares the stored holders, the cell and the count label. The
// label's spelling tells which step wrote it last: drawing the map ends in "Stalls", a booking in
// "stalls". So "4 filled out of 10 Stalls" after a No means that the click left the label alone.
TEST_F(StallAssignmentTest, AClickBooksAFreeStallAndReplacesAHolderOnlyOnYes)
{
    const struct {
        const char* what;
        // Stall 0 marks a cell without a stall, for which the holder and colour checks are
        // skipped.
        int col, row, stall;
        Ask::Answer answer; // to the replace question, when one is asked
        bool asked;
        QList<qint64> holders; // smith is 1, jones 2
        const char* text;
        const char* count;
    } cases[] = {
        {"a free stall", 4, 1, 4, Ask::Answer::No, false, {1}, "A4 - Smith, John", "4 filled out of 10 stalls"},
        {"Jones's, No", 2, 1, 2, Ask::Answer::No, true, {2}, "A2 - Jones, Bob", "4 filled out of 10 Stalls"},
        {"Jones's, Yes", 2, 1, 2, Ask::Answer::Yes, true, {1}, "A2 - Smith, John", "4 filled out of 10 stalls"},
        {"his own, Yes", 1, 1, 1, Ask::Answer::Yes, true, {1}, "A1 - Smith, John", "4 filled out of 10 stalls"},
        {"an empty cell", 1, 2, 0, Ask::Answer::No, false, {}, "", "4 filled out of 10 Stalls"},
    };
    // One after another: each case's map is drawn afresh on what the cases before it booked.
    Pick(smith);
    for (const auto& c : cases) {
        ShowNorthBarn();
        // An answer is pushed even where no question is expected. Clearing first keeps an unused
        // one from answering the next case's question, and lets the messages be counted case by
        // case.
        Ask::ClearScript();
        Ask::PushAnswer(c.answer);
        stalls->fpStalls_Click(c.col, c.row);
        EXPECT_EQ(Ask::ShownMessages().size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked && !Ask::ShownMessages().empty()) {
            EXPECT_EQ(Ask::ShownMessages()[0], "This stall is already assigned.  Do you want to replace?");
        }
        if (c.stall) {
            EXPECT_EQ(Holders(c.stall), c.holders) << c.what;
            EXPECT_EQ(fpStalls.BackColor(c.col, c.row), kGreen) << c.what;
        }
        EXPECT_EQ(fpStalls.Text(c.col, c.row), c.text) << c.what;
        EXPECT_EQ(stalls->fields.lblStallCount, c.count) << c.what;
    }
    // The free count of the list follows the one booking.
    EXPECT_EQ(fpBuildings.Text(S::ColAvailable, 3), "6");
    // Three bookings from SetUp plus A4. The two replacements changed who holds a stall without
    // adding a row.
    EXPECT_EQ(Count("ShowStalls", "ShowId = ?", {show}), 4);
}

TEST_F(StallAssignmentTest, AClickWithoutAContestantOrOnAnotherShowsMapBooksNothing)
{
    ShowNorthBarn();
    // Nobody is picked yet, so the click on the free A4 has no one to book it for.
    stalls->fpStalls_Click(4, 1);
    EXPECT_EQ(Holders(4), QList<qint64>());

    Pick(smith);
    const qint64 other = AddShow(QStringLiteral("Fall Show"));
    // SetUp booked A3 for Brown under this number before the show existed; with another id the map
    // checks below would be meaningless.
    ASSERT_EQ(other, show + 1); // where Brown holds A3
    cbxRace.Add(QStringLiteral("Fall Show"), other);
    // Changes the picked show without redrawing, which leaves Spring Show's map on the sheet.
    cbxRace.index = 1;
    stalls->fpStalls_Click(4, 1); // drawn for Spring Show: the map is drawn again for Fall Show
    // Counted without a show filter, so a booking made under either show would be caught.
    EXPECT_EQ(Count("ShowStalls", "StallId = 4"), 0);
    // A1 is Smith's only in Spring Show, so here it appears without a holder.
    EXPECT_EQ(fpStalls.Text(1, 1), "A1");
    EXPECT_EQ(fpStalls.Text(3, 1), "A3 - Brown, Al");
    EXPECT_EQ(stalls->fields.lblStallCount, "1 filled out of 10 Stalls");
    // The map now belongs to the picked show, so the same kind of click books.
    stalls->fpStalls_Click(1, 1);
    EXPECT_EQ(Count("ShowStalls", "ShowId = ? and StallId = 1", {other}), 1);
}

TEST_F(StallAssignmentTest, AStallAnotherWorkstationTookAfterTheMapWasDrawnIsNotBookedTwice)
{
    Pick(smith);
    ShowNorthBarn();
    {
        // The scope ends the other workstation's session before the click. By then the row is
        // stored, while this map still shows A5 as free.
        OtherWorkstation office(DbFile());
        office.Sql("insert into ShowStalls (ShowId, BuildingId, StallId, MemberId) values (?, ?, ?, ?)", {show, 2, 5, brown});
    }
    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::No);
    // The click has to look at the stored row and not at the yellow cell: it finds Brown, asks the
    // replace question, and on No reports that nothing was booked.
    EXPECT_FALSE(stalls->fpStalls_Click(5, 1).Ok);
    EXPECT_EQ(Holders(5), QList<qint64>{brown});
    EXPECT_EQ(fpStalls.Text(5, 1), "A5 - Brown, Al");
    EXPECT_EQ(fpStalls.BackColor(5, 1), kGreen);
    ASSERT_EQ(Ask::ShownMessages().size(), 1u);
    // The three bookings of SetUp plus Brown's new one: the label takes in the other workstation's
    // row although this click booked nothing.
    EXPECT_EQ(stalls->fields.lblStallCount, "4 filled out of 10 stalls");

    // Yes then takes it over.
    Ask::PushAnswer(Ask::Answer::Yes);
    stalls->fpStalls_Click(5, 1);
    EXPECT_EQ(Holders(5), QList<qint64>{smith});
}

TEST_F(StallAssignmentTest, TheContestantsStallsAreListedByStallNameWhenThePanelOpens)
{
    Book(show, 1, 11, smith);
    Pick(smith);
    stalls->cmdStalls_Click();
    EXPECT_TRUE(stalls->fields.fraStalls);
    ASSERT_EQ(fpAssigned.MaxRows(), 2);
    // A1 comes before E1 by stall name, although East Barn would come before North Barn by
    // building.
    EXPECT_EQ(Row(fpAssigned, 1), (QStringList{" North Barn", " A1"}));
    EXPECT_EQ(Row(fpAssigned, 2), (QStringList{" East Barn", " E1"}));
    EXPECT_EQ(fpBuildings.Text(S::ColAvailable, 2), "0");

    // An assignment does not refresh the list; the next opening does.
    ShowNorthBarn();
    stalls->fpStalls_Click(4, 1);
    EXPECT_EQ(fpAssigned.MaxRows(), 2);
    stalls->cmdCloseStall_Click();
    EXPECT_FALSE(stalls->fields.fraStalls);
    stalls->cmdStalls_Click();
    // A1 and E1 from before, and A4 booked while the panel was open.
    EXPECT_EQ(fpAssigned.MaxRows(), 3);
    Pick(brown);
    // With the panel open the pick's stalls are read at once, unlike in the next test where it is
    // hidden.
    stalls->LoadMemberStalls();
    EXPECT_EQ(Row(fpAssigned, 1), (QStringList{" North Barn", " B1"}));
}

TEST_F(StallAssignmentTest, WhileThePanelIsHiddenAContestantPickLeavesHisStallsUnreadUntilItOpens)
{
    Pick(smith);
    stalls->LoadMemberStalls();
    // Smith holds A1, so the empty sheet shows that the call read nothing while the panel was
    // hidden.
    EXPECT_EQ(fpAssigned.MaxRows(), 0);
    stalls->cmdStalls_Click();
    ASSERT_EQ(fpAssigned.MaxRows(), 1);
    EXPECT_EQ(Row(fpAssigned, 1), (QStringList{" North Barn", " A1"}));

    stalls->cmdCloseStall_Click();
    Pick(brown);
    stalls->LoadMemberStalls();
    // Smith's stall stays on the hidden sheet after Brown is picked. The rows are replaced only by
    // the reading that the next opening does.
    EXPECT_EQ(Row(fpAssigned, 1), (QStringList{" North Barn", " A1"}));
    stalls->cmdStalls_Click();
    ASSERT_EQ(fpAssigned.MaxRows(), 1);
    EXPECT_EQ(Row(fpAssigned, 1), (QStringList{" North Barn", " B1"}));
}

TEST_F(StallAssignmentTest, FreeStallsThatCannotBeCountedAsThePanelOpensAreSaidSo)
{
    ExpectSqlFailures();
    // Dropped after SetUp has loaded the building list, so only the counting on opening fails and
    // the buildings still have their rows.
    Sql("drop table Stalls");
    stalls->cmdStalls_Click();
    EXPECT_TRUE(stalls->fields.fraStalls);
    EXPECT_EQ(Ask::ShownMessages().value(0), "The stalls could not be read from the show database.");
    // The cell stays empty and does not become 0, which would read as a full building.
    EXPECT_EQ(fpBuildings.Text(S::ColAvailable, 3), "");
}
