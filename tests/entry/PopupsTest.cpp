// The carry-over and position-count popups over the entries grid.
#include "EntrySheetsFixture.h"

using Col = frmShowEntryLogic::AllCol;

// Each test prepares rows in the database, loads the event, calls the handler behind a
// double-click or button, and compares the popup's grid with the expected rows of text. The entry
// popup is opened through CarryOverOf, which finds the entry by id, while the position popup is
// opened by cmdPosCnt_Click. Rows turns either grid into text without its heading row 0, so
// headings are checked separately. Changes made by Sql or AddEntryRow have to come before Load,
// because the popups are tested on the loaded event.
class PopupsTest : public EntrySheetsTest {
protected:
    void SetUp() override
    {
        EntrySheetsTest::SetUp();
        Ask::SetScripted(true);
        // Ask is used without an object of its own, so anything an earlier test left in the script
        // is dropped here.
        Ask::ClearScript();
    }
    // The popup opened by a double-click on the entry's row, as rows of its three columns.
    std::vector<QStringList> CarryOverOf(int drawId)
    {
        const int row = grid.SheetAt(1).FindRowByTag(Col::AllEntryId, drawId);
        logic->fpSpread10_DblClick(Col::AllTeam, row);
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void and this one returns the rows.
        EXPECT_TRUE(F().fraCarryOverVisible);
        return Rows(carryOver);
    }
    static std::vector<QStringList> Rows(const Grid::SpreadSheet& s)
    {
        std::vector<QStringList> rows;
        for (int row = 1; row <= s.MaxRows(); ++row) {
            QStringList cells;
            for (int col = 1; col <= s.MaxCols(); ++col) cells << s.Text(col, row);
            rows.push_back(cells);
        }
        return rows;
    }
    using Rows_ = std::vector<QStringList>;
};

TEST_F(PopupsTest, AnEntryWithoutCopiesShowsBothTitlesAndItsOtherEventsWithoutItself)
{
    Load();
    const Rows_ rows = CarryOverOf(1);
    EXPECT_EQ(rows, (Rows_{{"Carry Overs from this entry", "", ""}, {"", "", ""}, {"All Events entered in this show", "", ""}}));
    EXPECT_EQ(carryOver.Text(1, 0), QStringLiteral("Event Name"));
    EXPECT_EQ(carryOver.Text(2, 0), QStringLiteral("Draw #"));
    EXPECT_EQ(carryOver.Text(3, 0), QStringLiteral("Entry Id"));
    EXPECT_EQ(carryOver.ColWidth(1), 21.12);
    EXPECT_EQ(carryOver.BackColor(1, 1), Grid::RGB(153, 204, 238));
    // Row 3 is the second title, after the first title and the blank row; only the title cell in
    // column 1 is shaded, not its neighbour.
    EXPECT_EQ(carryOver.BackColor(1, 3), Grid::RGB(153, 204, 238));
    EXPECT_NE(carryOver.BackColor(2, 1), Grid::RGB(153, 204, 238));

    logic->fpSpread12_LostFocus();
    EXPECT_FALSE(F().fraCarryOverVisible);
}

TEST_F(PopupsTest, CopiesShowTheirRealDrawNumbersAndAParkedOneShowsZero)
{
    const int third = AddEvent(show, QStringLiteral("Slack Roping"), QStringLiteral("ROPING"), 2);
    Sql(QStringLiteral("update EventDraw set DrawNumber = 6 where EventDrawId = 11"));
    // CarryOver and CarryOverEvent tie this copy to entry 3 of the first event. The popup's last
    // column shows the display order, 5, and not the id 12.
    AddEntryRow(show, third, 12, {{"DisplayOrder", 5}, {"DrawNumber", 9999}, {"CarryOver", 3}, {"CarryOverEvent", event}});
    Load();
    const Rows_ rows = CarryOverOf(3);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1], (QStringList{"Ribbon Roping", "6", "2"}));
    EXPECT_EQ(rows[2], (QStringList{"Slack Roping", "0", "5"}));
    EXPECT_EQ(rows[3], (QStringList{"", "", ""}));
}

TEST_F(PopupsTest, OtherEventsOfTheSameTeamLeaveOutTheSelectedEntryWhereverItComes)
{
    // Jones and Brown (entry 2 of the first event) in two more entries; another team with Jones only.
    const int jones = 2, brown = 3, smith = 1;
    AddEntryRow(show, source, 12, {{"DisplayOrder", 3}, {"DrawNumber", 9999}});
    // Brown comes first here and Jones second, the reverse of entry 2, and it still counts as the
    // same team.
    AddContestantRow(show, source, 12, 1, brown);
    AddContestantRow(show, source, 12, 2, jones);
    AddEntryRow(show, source, 13, {{"DisplayOrder", 4}, {"DrawNumber", 8}});
    AddContestantRow(show, source, 13, 1, jones);
    AddContestantRow(show, source, 13, 2, smith);
    const int single = AddEvent(show, QStringLiteral("Breakaway"), QStringLiteral("TIME"), 1);
    AddEntryRow(show, single, 14, {{"DisplayOrder", 1}, {"DrawNumber", 1}});
    AddContestantRow(show, single, 14, 1, jones);

    Load();
    Rows_ rows = CarryOverOf(2);
    // The first three rows are the title, the blank row and the second title, as neither entry has
    // copies.
    EXPECT_EQ(Rows_(rows.begin() + 3, rows.end()), (Rows_{{"Ribbon Roping", "0", "3"}}));

    // From the later event: the first event's entry is listed, the selected one is not.
    LoadEvent(source);
    rows = CarryOverOf(12);
    EXPECT_EQ(Rows_(rows.begin() + 3, rows.end()), (Rows_{{"Team Roping", "0", "2"}}));
}

TEST_F(PopupsTest, PositionsAreCountedWithCaseAndBlanksMergedUnassignedFirst)
{
    // Lower case with a trailing blank must join entry 1's "Header", giving 2.
    Sql(QStringLiteral("update EventDrawContestants set Description = 'header ' where EventDrawId = 2 and EntryOrder = 1"));
    // Blanks alone count as unassigned, together with Brown's empty position in entry 3.
    Sql(QStringLiteral("update EventDrawContestants set Description = '  ' where EventDrawId = 2 and EntryOrder = 2"));
    Load();
    logic->cmdPosCnt_Click();
    EXPECT_TRUE(F().fraPosCountVisible);
    // Entry 3's open second slot is not counted.
    EXPECT_EQ(Rows(positionCount), (Rows_{{"Unassigned", "2"}, {"Header", "2"}, {"Heeler", "1"}}));
    EXPECT_EQ(positionCount.Text(1, 0), QStringLiteral("Position"));
    EXPECT_EQ(positionCount.Text(2, 0), QStringLiteral("#"));
    EXPECT_EQ(positionCount.ColWidth(2), 4.25);
    logic->fpSpread11_LostFocus();
    EXPECT_FALSE(F().fraPosCountVisible);

    // Without entries "Unassigned" with 0; without a loaded event nothing.
    const int empty = AddEvent(show, QStringLiteral("Empty"), QStringLiteral("TIME"), 1);
    LoadEvent(empty);
    logic->cmdPosCnt_Click();
    EXPECT_EQ(Rows(positionCount), (Rows_{{"Unassigned", "0"}}));
    // The new logic has no event, while positionCount is still the fixture's grid that held the
    // "Unassigned" row.
    logic = MakeLogic();
    logic->cmdPosCnt_Click();
    EXPECT_EQ(positionCount.MaxRows(), 0);
}
