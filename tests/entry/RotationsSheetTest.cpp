/*
 * Loads an event with two rotations into the entry grid and checks the second sheet cell by cell:
 * one header row per rotation, then two rows per entry. Build loads the fixture's event, with or
 * without the lock, and returns that sheet; Append puts a new entry into the logic's event and
 * then has the logic add its rows. ExpectBlock finds an entry's rows by the id tagged on column 1.
 * Rotations are counted from 0 while sheets and data rows are counted from 1, so rotation 0 starts
 * at row 1.
 */
#include "EntrySheetsFixture.h"

using namespace EntrySheets;

class RotationsSheetTest : public EntrySheetsTest {
protected:
    Grid::SpreadSheet& Build(bool locked = false)
    {
        Load(locked);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(grid.SheetName(2), QStringLiteral("Rotations"));
        return grid.SheetAt(2);
    }
    // Appends a new one-contestant entry to rotation i as the entry panel's add does.
    void Append(int i, int id, int sectionId)
    {
        // i is the rotation's position and sectionId its database id, so rotation 0 goes with
        // section 1.
        auto entry = NewEntry(show, event, id, sectionId, QStringLiteral("Added%1").arg(id));
        auto section = logic->Event().Section(i);
        section->AddEntryItem(*entry);
        // EntryCnt is read after AddEntryItem so that it reaches the new entry.
        logic->AddRotationGridEntries(i, section->EntryCnt);
    }
    static void ExpectBlock(Grid::SpreadSheet& s, int drawId, int first)
    {
        EXPECT_EQ(s.FindBlock(1, drawId).first, first) << drawId;
        EXPECT_EQ(s.FindBlock(1, drawId).count, 2) << drawId;
        // Asked for at the second row but expected to start at the first, which shows that one
        // join covers both rows of column 3.
        const Grid::Span* joined = s.SpanAt(3, first + 1);
        // Stops this helper before the null pointer is dereferenced below; the calling test goes
        // on.
        ASSERT_NE(joined, nullptr) << drawId;
        EXPECT_EQ(*joined, (Grid::Span{3, first, 1, 2})) << drawId;
    }
};

// Morning: header (row 1), entries 1 (rows 2-3) and 3 (rows 4-5); Evening: header (row 6), entry 2 (rows 7-8).
TEST_F(RotationsSheetTest, EachRotationOpensWithItsHeaderRowThenItsEntries)
{
    Grid::SpreadSheet& s = Build();
    // Two headers and three entries of two rows each: 2 + 3 * 2 = 8.
    ASSERT_EQ(s.MaxRows(), 8);
    EXPECT_TRUE(s.ColHidden(0));
    EXPECT_EQ(s.ColsFrozen(), 0);

    struct Header {
        int row;
        QString name, counts;
    };
    for (const Header& h : {Header{1, "Morning", "Entries Filled: 2  Max Entries: Unlimited"},
                            Header{6, "Evening", "Entries Filled: 1  Max Entries: 5"}}) {
        EXPECT_EQ(s.Text(1, h.row), h.name);
        EXPECT_EQ(s.Text(5, h.row), h.counts);
        // Each join is looked up from its last column: 1 + 4 - 1 = 4 here, and 5 + 12 - 1 = 16 for
        // the counts.
        EXPECT_EQ(*s.SpanAt(4, h.row), (Grid::Span{1, h.row, 4, 1}));
        EXPECT_EQ(*s.SpanAt(16, h.row), (Grid::Span{5, h.row, 12, 1}));
        EXPECT_TRUE(s.FontBold(1, h.row));
        EXPECT_EQ(s.FontSize(1, h.row), 12);
        EXPECT_EQ(s.ForeColor(1, h.row), kRotationName);
        EXPECT_EQ(s.BackColor(1, h.row), kRotationHeader);
        EXPECT_EQ(s.BackColor(16, h.row), kRotationHeader);
        EXPECT_EQ(s.HAlignOf(5, h.row), Grid::HAlign::Left);
        // With tag 0 a header row cannot be taken for an entry's row in a search by entry id.
        EXPECT_EQ(s.TagValue(1, h.row), 0);
    }
    ExpectBlock(s, 1, 2);
    ExpectBlock(s, 3, 4);
    ExpectBlock(s, 2, 7);

    // Entry numbers, " D" on the draw entry; "UA" until drawn, "CO" for the carry-over.
    EXPECT_EQ(s.Text(3, 2), QStringLiteral("1"));
    EXPECT_EQ(s.Text(3, 4), QStringLiteral("3 D"));
    EXPECT_EQ(s.Text(2, 2), QStringLiteral("UA"));
    EXPECT_EQ(s.Text(2, 7), QStringLiteral("CO"));
    EXPECT_EQ(s.Text(1, 2), QStringLiteral("UA")); // Morning is not drawn
    EXPECT_EQ(s.Text(1, 7), QStringLiteral("4"));  // Evening is
    EXPECT_EQ(s.Text(4, 3), QStringLiteral("Jones, Al"));
    EXPECT_EQ(s.Text(6, 2), QStringLiteral("Header"));
    EXPECT_EQ(s.Text(12, 3), QStringLiteral("4.5"));
    EXPECT_EQ(s.Text(13, 2), QStringLiteral("7.5"));
    EXPECT_EQ(s.Text(14, 2), QStringLiteral("Blue Team"));
    EXPECT_EQ(s.Text(15, 2), QStringLiteral("S1"));
    EXPECT_EQ(s.SpanAt(4, 3), nullptr);

    // Colours alternate within each rotation and start again in the next; the late entry is red.
    EXPECT_EQ(s.BackColor(4, 2), kEvenBlock);
    EXPECT_EQ(s.BackColor(4, 4), kOddBlock);
    EXPECT_EQ(s.BackColor(4, 7), kEvenBlock);
    EXPECT_EQ(s.ForeColor(4, 3), kLateText);
    EXPECT_EQ(s.ForeColor(4, 5), kText);

    // Morning ends at 1 + 2 * 2 = 5; Evening adds a header and one entry, 5 + 1 + 2 = 8.
    EXPECT_EQ(logic->GetRotationLastRow(0), 5);
    EXPECT_EQ(logic->GetRotationLastRow(1), 8);
}

TEST_F(RotationsSheetTest, ALockedEventShowsItsDrawNumbers)
{
    Grid::SpreadSheet& s = Build(true);
    EXPECT_EQ(s.Text(2, 2), QStringLiteral("2"));
    EXPECT_EQ(s.Text(2, 4), QStringLiteral("UA")); // not drawn: 0
    // The same cell reads "CO" while the event is not locked.
    EXPECT_EQ(s.Text(2, 7), QStringLiteral("9999"));
}

TEST_F(RotationsSheetTest, AnAppendGoesIntoItsRotationsBlockAndMovesTheRotationsBelow)
{
    Grid::SpreadSheet& s = Build();
    // The new rows go in at 6 and 7, right after Morning's last row 5, which pushes Evening's
    // header from 6 to 8 and entry 2 from 7 to 9.
    Append(0, 20, 1);
    ASSERT_EQ(s.MaxRows(), 10);
    ExpectBlock(s, 1, 2);
    ExpectBlock(s, 3, 4);
    ExpectBlock(s, 20, 6);
    EXPECT_EQ(s.Text(4, 6), QStringLiteral("Added20, New"));
    EXPECT_EQ(s.BackColor(4, 6), kEvenBlock); // the rotation's third entry
    EXPECT_EQ(s.Text(1, 8), QStringLiteral("Evening"));
    EXPECT_EQ(*s.SpanAt(4, 8), (Grid::Span{1, 8, 4, 1}));
    ExpectBlock(s, 2, 9);
    EXPECT_EQ(s.Text(4, 10), QStringLiteral("Brown, Bo"));
    EXPECT_EQ(logic->GetRotationLastRow(0), 7);
    EXPECT_EQ(logic->GetRotationLastRow(1), 10);
    EXPECT_EQ(s.Text(5, 1), QStringLiteral("Entries Filled: 2  Max Entries: Unlimited")); // the build's counts

    // Evening is the last rotation, so its new entry takes rows 11 and 12 at the end and no other
    // block moves.
    Append(1, 21, 2);
    ASSERT_EQ(s.MaxRows(), 12);
    ExpectBlock(s, 2, 9);
    ExpectBlock(s, 21, 11);
    EXPECT_EQ(s.BackColor(4, 11), kOddBlock);
    EXPECT_EQ(logic->GetRotationLastRow(1), 12);
}

TEST_F(RotationsSheetTest, OneRotationHasNoSheetAndNoAppend)
{
    // With section 2 gone a single rotation is left, and a lookup of the sheet by name gives 0 for
    // not found.
    Sql(QStringLiteral("delete from EventSections where SectionId = 2"));
    Load();
    EXPECT_EQ(grid.SheetByName(QStringLiteral("Rotations")), 0);
    Append(0, 20, 1);
    EXPECT_EQ(grid.SheetByName(QStringLiteral("Rotations")), 0);
    // Three entries of two rows; Append asks just for rotation rows, so the first sheet does not
    // grow either.
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 6);
}
