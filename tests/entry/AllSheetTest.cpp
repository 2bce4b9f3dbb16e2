#include "EntrySheetsFixture.h"

#include <algorithm>

using namespace EntrySheets;

namespace {

struct Look {
    bool locked;
    QString draw1, draw3; // "Draw #" of the late entry and of the undrawn one
};

} // namespace

TEST_F(EntrySheetsTest, AllSheetShowsEachEntryAsABlockOfItsContestants)
{
    for (const Look& look : {Look{false, "UA", "UA"}, Look{true, "2", "0"}}) {
        SCOPED_TRACE(look.locked ? "locked" : "unlocked");
        logic = MakeLogic();
        clsEvent& e = Load(look.locked);
        EXPECT_EQ(grid.SheetName(1), QStringLiteral("All"));
        Grid::SpreadSheet& all = grid.SheetAt(1);
        ASSERT_EQ(all.MaxRows(), 6);
        EXPECT_EQ(F().lblWorking, QStringLiteral("Loading entries...3 out of 3, please wait..."));

        // Draw numbers: "CO" for the carry-over whatever the lock, with its source beside it.
        EXPECT_EQ(all.Text(2, 1), look.draw1);
        EXPECT_EQ(all.Text(2, 3), QStringLiteral("CO"));
        EXPECT_EQ(all.Text(2, 5), look.draw3);
        EXPECT_EQ(all.Text(25, 3), QStringLiteral("Ribbon Roping"));
        EXPECT_EQ(all.Text(26, 3), QStringLiteral("7"));
        EXPECT_EQ(all.Text(26, 4), QStringLiteral("7"));
        EXPECT_EQ(all.Text(25, 1), QString());

        // One block per entry: the entry's values joined over its two rows, the contestants' per row.
        const Grid::Span* joined = all.SpanAt(1, 4);
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(*joined, (Grid::Span{1, 3, 1, 2}));
        for (int col : {2, 3, 15, 21, 24, 25}) EXPECT_NE(all.SpanAt(col, 2), nullptr) << col;
        for (int col : {4, 5, 12, 14, 19, 26}) EXPECT_EQ(all.SpanAt(col, 2), nullptr) << col;
        EXPECT_EQ(all.Text(4, 1), QStringLiteral("Smith, John"));
        EXPECT_EQ(all.Text(4, 2), QStringLiteral("Jones, Al"));
        EXPECT_EQ(all.Text(4, 6), QStringLiteral(", ")); // the open slot
        EXPECT_EQ(all.Text(5, 1), QStringLiteral("Blue"));
        EXPECT_EQ(all.Text(6, 2), QStringLiteral("Heeler"));
        EXPECT_EQ(all.Text(12, 2), QStringLiteral("4.50"));
        EXPECT_EQ(all.Text(13, 1), QStringLiteral("7.50"));
        EXPECT_EQ(all.Text(14, 1), QStringLiteral("Blue Team"));
        EXPECT_EQ(all.Text(14, 2), QStringLiteral("None"));
        EXPECT_EQ(all.Text(15, 1), QStringLiteral("S1"));
        EXPECT_EQ(all.Text(19, 1), QStringLiteral("$50.00"));
        EXPECT_TRUE(all.IsChecked(24, 1));
        EXPECT_EQ(all.Text(3, 5), QStringLiteral("D"));
        EXPECT_EQ(all.Text(3, 1), QStringLiteral("P"));
        EXPECT_EQ(all.Text(21, 1), QStringLiteral("Morning"));
        EXPECT_EQ(all.Text(21, 3), QStringLiteral("Evening"));
        EXPECT_EQ(all.TypeOf(21, 1).items, (QStringList{"Unassigned", "Morning", "Evening"}));

        // The marks every handler finds the entry and contestant by, on every row of the block.
        for (int row = 3; row <= 4; ++row) {
            EXPECT_EQ(all.TagValue(1, row), 2);  // EventDrawId
            EXPECT_EQ(all.TagValue(2, row), 1);  // an entry row
            EXPECT_EQ(all.TagValue(3, row), 3);  // the block's first row
            EXPECT_EQ(all.TagValue(4, row), 1);  // the entry's position in the event
            EXPECT_EQ(all.TagValue(5, row), row - 3); // the contestant's slot
            EXPECT_EQ(all.TagValue(12, row), 2); // the rotation
        }
        EXPECT_EQ(all.FindBlock(1, 3).first, 5);
        EXPECT_EQ(e.Entry(2)->GRow, 5);

        // Colours: alternating blocks, red text for the late entry, the copies' mark, the saved cells.
        EXPECT_EQ(all.BackColor(4, 1), kEvenBlock);
        EXPECT_EQ(all.BackColor(0, 2), kEvenBlock);
        EXPECT_EQ(all.BackColor(4, 3), kOddBlock);
        EXPECT_EQ(all.BackColor(4, 6), kEvenBlock);
        EXPECT_EQ(all.ForeColor(4, 1), kLateText);
        EXPECT_EQ(all.ForeColor(26, 2), kLateText);
        EXPECT_EQ(all.ForeColor(4, 3), kText);
        EXPECT_EQ(all.BackColor(1, 5), kHasCopies);
        EXPECT_EQ(all.BackColor(1, 1), kEvenBlock);
        for (int col : {15, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(all.BackColor(col, 3), kEditable) << col;
        EXPECT_EQ(all.BackColor(2, 3), kOddBlock); // draw numbers are not typed at entry here
        EXPECT_TRUE(all.IsEditable(19, 1));
        EXPECT_FALSE(all.IsEditable(12, 1));
    }
}

TEST_F(EntrySheetsTest, AllSheetAppendsANewEntryAfterTheLastBlock)
{
    clsEvent& e = Load();
    auto added = NewEntry(show, event, 40, 2, QStringLiteral("Added"));
    added->DisplayOrder = 1; // appended at the end whatever its number
    e.AddEntryItem(*added);
    e.Entry(e.EntryCnt)->HasCarryOvers = true;
    logic->AddAllGridEntry(e.EntryCnt);

    Grid::SpreadSheet& all = grid.SheetAt(1);
    ASSERT_EQ(all.MaxRows(), 8);
    EXPECT_EQ(all.FindBlock(1, 40).first, 7);
    EXPECT_EQ(all.BlockAt(1, 7).count, 2);
    EXPECT_EQ(all.TagValue(4, 8), 3);
    EXPECT_EQ(all.Text(4, 7), QStringLiteral("Added, New"));
    EXPECT_EQ(all.Text(21, 7), QStringLiteral("Evening"));
    EXPECT_EQ(all.BackColor(4, 7), kOddBlock);
    EXPECT_EQ(all.BackColor(1, 7), kHasCopies);
    EXPECT_EQ(e.Entry(3)->GRow, 7);
    EXPECT_EQ(all.FindBlock(1, 3).first, 5); // the blocks before stay
}

TEST_F(EntrySheetsTest, AllSheetOfAnEventWithoutEntriesOrSlots)
{
    const int empty = AddEvent(show, QStringLiteral("Empty"), QStringLiteral("SCORE"), 0);
    AddEntryRow(show, empty, 50, {{"DisplayOrder", 1}});
    LoadEvent(empty);
    Grid::SpreadSheet& all = grid.SheetAt(1);
    EXPECT_EQ(all.MaxRows(), 0); // no slots: the entry adds no rows
    EXPECT_EQ(all.Text(9, 0), QStringLiteral("Score"));
    EXPECT_EQ(all.Text(10, 0), QStringLiteral("Final Score"));

    const int none = AddEvent(show, QStringLiteral("None yet"));
    LoadEvent(none);
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 0);
    EXPECT_EQ(F().lblWorking, QStringLiteral("Loading entries...0 out of 0, please wait..."));
}

TEST_F(EntrySheetsTest, SheetsHideTheColumnsOfTheirRules)
{
    clsEvent& e = Load();
    const Shape shape = Shape::Of(e);
    EXPECT_TRUE(shape.positions && shape.rotations && !shape.perfs && !shape.handicaps);
    const std::vector<int> allHidden = AllHiddenColumns(shape), rotHidden = RotationHiddenColumns(shape);
    for (int col = 1; col <= kAllCols; ++col)
        EXPECT_EQ(grid.SheetAt(1).ColHidden(col), std::count(allHidden.begin(), allHidden.end(), col) == 1) << col;
    for (int col = 1; col <= kRotationCols; ++col)
        EXPECT_EQ(RotationsSheet().ColHidden(col), std::count(rotHidden.begin(), rotHidden.end(), col) == 1) << col;
    EXPECT_EQ(grid.SheetAt(1).ColsFrozen(), 4);
    EXPECT_EQ(grid.SheetAt(1).RowHeight(0), 20);
}
