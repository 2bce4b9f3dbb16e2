// The sheet model without a widget: tags, spans, kinds, locking, blocks, sorting, formulas.
#include "platform/grid/SpreadSheet.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Grid;

namespace {

// Five entries of one row each; column 1 holds the entry id as tag and text, column 2 a name.
class TaggedSheet : public ::testing::Test {
protected:
    // The numbers are columns and then rows; the rows are added in SetUp.
    SpreadSheet sheet{QStringLiteral("All"), 5, 0};
    void SetUp() override
    {
        const char* names[] = {"Eve", "bob", "Dan", "alice", "Carl"};
        sheet.SetMaxRows(5);
        for (int r = 1; r <= 5; ++r) {
            // Text, tag and colour all come from the one row number: row 3 has the text 30, the
            // tag 30 and a red part of 3. A row that loses one of them in a move no longer matches
            // itself.
            sheet.SetText(1, r, QString::number(r * 10));
            sheet.SetTag(1, r, r * 10);
            sheet.SetText(2, r, QString::fromLatin1(names[r - 1]));
            sheet.SetBackColor(Block::Row(r), RGB(r, 0, 0));
        }
    }
    // Every row still carries its own tag, text and colour together.
    void ExpectRowsIntact()
    {
        for (int r = 1; r <= sheet.MaxRows(); ++r) {
            // Inserted rows have no text and nothing to compare.
            if (sheet.Text(1, r).isEmpty()) continue;
            const qint64 id = sheet.TagValue(1, r);
            EXPECT_EQ(sheet.Text(1, r), QString::number(id)) << "row " << r;
            EXPECT_EQ(sheet.BackColor(2, r), RGB(int(id / 10), 0, 0)) << "row " << r;
        }
    }
    std::vector<qint64> Tags()
    {
        std::vector<qint64> tags;
        for (int r = 1; r <= sheet.MaxRows(); ++r) tags.push_back(sheet.TagValue(1, r));
        return tags;
    }
};

TEST_F(TaggedSheet, TagsMoveWithTheirRowsThroughInsertDeleteAndSort)
{
    // Two empty rows go in before row 2. Their tags read as 0, and ids 20 to 50 move down to rows
    // 4 to 7.
    sheet.InsertRows(2, 2);
    EXPECT_EQ(Tags(), (std::vector<qint64>{10, 0, 0, 20, 30, 40, 50}));
    ExpectRowsIntact();

    sheet.DeleteRows(5, 2); // rows of 30 and 40
    EXPECT_EQ(Tags(), (std::vector<qint64>{10, 0, 0, 20, 50}));
    ExpectRowsIntact();

    sheet.DeleteRows(2, 2);
    // A sort key is a column and whether it ascends. The names left are Eve, bob and Carl; a plain
    // comparison of characters would put bob last, after the capitals.
    sheet.Sort(1, sheet.MaxRows(), {{2, true}}); // names without regard to case
    EXPECT_EQ(Tags(), (std::vector<qint64>{20, 50, 10}));
    ExpectRowsIntact();

    sheet.Sort(1, sheet.MaxRows(), {{1, false}}); // numbers as numbers
    EXPECT_EQ(Tags(), (std::vector<qint64>{50, 20, 10}));
    ExpectRowsIntact();
}

TEST(SheetSort, TwoKeysAreStableAndCompareNumbersAsNumbers)
{
    SpreadSheet sheet(QString(), 3, 6);
    const char* rows[][2] = {{"B", "10"}, {"a", "9"}, {"b", "2"}, {"A", "100"}, {"a", "9"}, {"C", "x"}};
    for (int r = 1; r <= 6; ++r) {
        sheet.SetText(1, r, QString::fromLatin1(rows[r - 1][0]));
        sheet.SetText(2, r, QString::fromLatin1(rows[r - 1][1]));
        // The tag records the row's first position, so the order after the sort can be read from
        // column 3.
        sheet.SetTag(3, r, r);
    }
    sheet.Sort(1, 6, {{1, true}, {2, true}});
    std::vector<qint64> order;
    for (int r = 1; r <= 6; ++r) order.push_back(sheet.TagValue(3, r));
    // Under "a" the values are 9, 100 and 9: the two nines keep their order as rows 2 and 5, and
    // 100 follows. Compared as text, 100 would come before 9 and row 4 would lead.
    EXPECT_EQ(order, (std::vector<qint64>{2, 5, 4, 3, 1, 6}));
}

TEST(SheetSort, MixedKeysSortInOneOrderWhateverTheRowsOrder)
{
    // Empty first, then numbers by value (money as its amount), then texts without regard to case.
    const char* keys[] = {"10", "9", "1a", "nan", "Inf", "", "$2.50"};
    // The order starts sorted, which next_permutation needs to reach every arrangement: 7! = 5040
    // sheets.
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
    do {
        SpreadSheet sheet(QString(), 2, 7);
        for (int r = 1; r <= 7; ++r) {
            sheet.SetText(1, r, QString::fromLatin1(keys[order[r - 1]]));
            sheet.SetTag(2, r, order[r - 1]);
        }
        sheet.Sort(1, 7, {{1, true}});
        std::vector<qint64> sorted;
        for (int r = 1; r <= 7; ++r) sorted.push_back(sheet.TagValue(2, r));
        // The tags are indexes into the keys, so this reads: empty, $2.50, 9, 10, 1a, Inf, nan.
        // The last two must sort as texts; as a number nan compares as neither less nor greater
        // than anything, and the result would depend on the starting order.
        ASSERT_EQ(sorted, (std::vector<qint64>{5, 6, 1, 0, 2, 4, 3})) << testing::PrintToString(order);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(SheetSpans, SurviveRowChangesAboveInsideAndOver)
{
    SpreadSheet sheet(QString(), 5, 10);
    // The arguments are column, row, number of columns and number of rows, the same order as in
    // Span.
    sheet.AddCellSpan(2, 4, 1, 3); // rows 4..6
    sheet.InsertRows(2, 2);        // above: moves down
    ASSERT_EQ(sheet.Spans().size(), 1u);
    EXPECT_EQ(sheet.Spans()[0], (Span{2, 6, 1, 3}));
    // SpanAt answers for any covered cell, here the last of rows 6 to 8, with the address of the
    // stored span itself; row 5 lies just above it.
    EXPECT_EQ(sheet.SpanAt(2, 8), &sheet.Spans()[0]);
    EXPECT_EQ(sheet.SpanAt(2, 5), nullptr);

    sheet.InsertRows(7, 1); // inside: grows
    EXPECT_EQ(sheet.Spans()[0], (Span{2, 6, 1, 4}));
    // The span covers rows 6 to 9 and rows 5 to 7 go, so the old rows 8 and 9 are left and become
    // rows 5 and 6.
    sheet.DeleteRows(5, 3); // over its first two rows: shrinks, anchor moves up to the deletion
    EXPECT_EQ(sheet.Spans()[0], (Span{2, 5, 1, 2}));
    sheet.DeleteRows(1, 1);
    EXPECT_EQ(sheet.Spans()[0], (Span{2, 4, 1, 2}));
    sheet.DeleteRows(4, 1); // left with one cell: no span any more
    EXPECT_TRUE(sheet.Spans().empty());
}

TEST(SheetBounds, AnIndexOutsideTheSheetChangesNothingAndReadsEmpty)
{
    SpreadSheet sheet(QString(), 3, 3);
    // Pairs of column and row. Index 0 is missing because it is valid: it addresses the headers.
    const std::pair<int, int> outside[] = {{-1, 1}, {1, -1}, {4, 1}, {1, 4}, {100, 100}};
    for (const auto& [c, r] : outside) {
        sheet.SetText(c, r, QStringLiteral("x"));
        sheet.SetTag(c, r, 7);
        sheet.SetBackColor(Block::Cell(c, r), RGB(255, 0, 0));
        // From column -1 a span of two columns would reach the header column, yet a span that
        // starts outside is not added at all, not even in part.
        sheet.AddCellSpan(c, r, 2, 2);
        EXPECT_EQ(sheet.Text(c, r), QString()) << c << "," << r;
        EXPECT_EQ(sheet.TagValue(c, r), 0);
        EXPECT_EQ(sheet.Number(c, r), 0.0);
        EXPECT_FALSE(sheet.IsEditable(c, r));
    }
    EXPECT_EQ(sheet.MaxRows(), 3);
    EXPECT_EQ(sheet.MaxCols(), 3);
    EXPECT_EQ(sheet.DataRowCnt(), 0);
    EXPECT_TRUE(sheet.Spans().empty());
    // Row 9 lies beyond the three rows; neither call may remove a row or extend the sheet to reach
    // it.
    sheet.DeleteRows(9, 1);
    sheet.InsertRows(9, 1);
    EXPECT_EQ(sheet.MaxRows(), 3);
}

TEST(SheetKinds, ShownTextFollowsTheCellKind)
{
    // Three readings of one cell are compared. Text is formatted by the cell type, Value gives
    // back exactly what was stored, and Number is taken from the stored text: 2.4 with no decimals
    // shows as 2 but still counts as 2.4. Text that is no number, such as abc, is shown as it is
    // and counts as 0.
    struct Case {
        CellTypePtr type;
        const char* stored;
        const char* shown;
        double number;
    } cases[] = {
        {CellType::Number(3), "12.5", "12.500", 12.5},
        {CellType::Number(0), "2.4", "2", 2.4},
        {CellType::Integer(), "7", "7", 7},
        {CellType::Currency(), "-5", "($5.00)", -5},
        {CellType::Currency(), "1234.5", "$1,234.50", 1234.5},
        {CellType::Currency(), "$1,234.50", "$1,234.50", 1234.5},
        {CellType::Percent(), "10", "10%", 10},
        {CellType::Number(2), "", "", 0},
        {CellType::Number(2), "abc", "abc", 0},
        {CellType::Edit(4), "12.5", "12.5", 12.5},
    };
    SpreadSheet sheet(QString(), 1, 1);
    for (const auto& c : cases) {
        // The same cell serves every case, so a new type and a new text must fully replace the
        // ones before.
        sheet.SetCellType(Block::Cell(1, 1), c.type);
        sheet.SetText(1, 1, QString::fromLatin1(c.stored));
        EXPECT_EQ(sheet.Text(1, 1), QString::fromLatin1(c.shown)) << c.stored;
        EXPECT_EQ(sheet.Value(1, 1), QString::fromLatin1(c.stored));
        EXPECT_DOUBLE_EQ(sheet.Number(1, 1), c.number) << c.stored;
    }
}

TEST(SheetKinds, DropDownOffersItsTabSeparatedItemsAndCheckBoxReadsTrueOrFalse)
{
    const auto combo = CellType::ComboBox(QStringLiteral("Unassigned\tRot 1\tRot 2\t"));
    // The tab at the end of the list does not add an empty item.
    EXPECT_EQ(combo->items, (QStringList{"Unassigned", "Rot 1", "Rot 2"}));
    EXPECT_FALSE(combo->editable);

    SpreadSheet sheet(QString(), 2, 3);
    sheet.SetCellType(Block::Col(2), CellType::CheckBox());
    const std::pair<QVariant, bool> values[] = {{QStringLiteral("1"), true}, {QStringLiteral("0"), false},
                                                {QString(), false}, {true, true}, {false, false}};
    for (const auto& [value, checked] : values) {
        sheet.SetValue(2, 3, value);
        EXPECT_EQ(sheet.IsChecked(2, 3), checked) << value.toString().toStdString();
    }
    sheet.SetValue(2, 3, true);
    // A boolean is stored as the text 1, the same form that a text value would have.
    EXPECT_EQ(sheet.Value(2, 3), QStringLiteral("1"));
}

TEST(SheetLocking, ALockedCellRefusesEditingOnlyUnderProtection)
{
    SpreadSheet sheet(QString(), 3, 3);
    sheet.SetCellType(Block::Col(3), CellType::StaticText());
    sheet.SetLock(Block::Col(2), true);
    sheet.SetLock(Block::Cell(2, 2), false);
    // A cell is not locked unless a lock is set on it or its column.
    EXPECT_TRUE(sheet.IsEditable(1, 1));
    EXPECT_FALSE(sheet.IsEditable(2, 1));
    EXPECT_TRUE(sheet.IsEditable(2, 2)); // the cell's own setting wins over its column's
    EXPECT_FALSE(sheet.IsEditable(3, 1)); // static text never edits
    // Without protection the lock stays set but no longer counts, so the same cell becomes
    // editable.
    sheet.SetProtect(false);
    EXPECT_TRUE(sheet.IsEditable(2, 1));
    sheet.SetProtect(true);
    // Locking the whole sheet also replaces the unlocked setting that cell 2,2 had of its own.
    sheet.SetLock(Block::All(), true);
    EXPECT_FALSE(sheet.IsEditable(2, 2));
    EXPECT_FALSE(sheet.IsEditable(1, 3));
}

TEST(SheetLook, CellOverColumnOverSheetAndBlocksReachEveryCell)
{
    // The most specific colour wins: the cell's own, then its column's, then the sheet's white.
    // Setting a block removes more specific settings inside it, which is why the green at the end
    // also reaches cell 2,3.
    SpreadSheet sheet(QString(), 4, 4);
    sheet.SetBackColor(Block::Col(2), 0xC0FFFF);
    sheet.SetBackColor(Block::Cell(2, 3), 0xFFC0C0);
    sheet.SetFontBold(Block::Row(4), true);
    EXPECT_EQ(sheet.BackColor(1, 1), kWhite);
    EXPECT_EQ(sheet.BackColor(2, 1), 0xC0FFFF);
    EXPECT_EQ(sheet.BackColor(2, 3), 0xFFC0C0);
    // The lowest byte is red: 0xC0FFFF has red FF, green FF and blue C0, which is 192.
    EXPECT_EQ(ToQColor(0xC0FFFF), QColor(255, 255, 192)); // &H00BBGGRR
    // 153, 204 and 238 are 0x99, 0xCC and 0xEE, written with blue first.
    EXPECT_EQ(RGB(153, 204, 238), 0xEECC99);
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(sheet.FontBold(c, 4));
    EXPECT_FALSE(sheet.FontBold(1, 3));
    sheet.SetBackColor(Block::Col(2), 0x00FF00); // a whole column again clears the cells' own colours
    EXPECT_EQ(sheet.BackColor(2, 3), 0x00FF00);
}

TEST(SheetLook, CellsOfOneLookEachKeepTheirOwnWhenOneOfThemChanges)
{
    SpreadSheet sheet(QString(), 4, 4);
    // All sixteen cells start with an identical look, so whatever they may share has to come apart
    // when one of them changes.
    sheet.SetBackColor(Block{1, 1, 4, 4}, 0x0000FF);
    sheet.SetLock(Block{1, 1, 4, 4}, true);
    sheet.SetBackColor(Block::Cell(2, 2), 0xFF0000);
    sheet.SetCellBorder(Block::Cell(3, 3), Edge::Left);
    // Adds the top edge to the left edge that cell 3,3 already has; its whole border then takes
    // the new colour.
    sheet.SetCellBorder(Block{3, 3, 4, 3}, Edge::Top, 0x00FF00);
    sheet.SetFontBold(Block::Row(4), true);
    // Cell 1,1 loses both its colour and its lock, which makes it the one exception in the checks
    // below.
    sheet.ClearRange(Block::Cell(1, 1), false);
    sheet.SetBackColor(Block::Col(4), 0x00FFFF); // clears the column's own colours, nothing else of theirs
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) {
            const bool first = c == 1 && r == 1;
            // Later settings win, so the order of the tests matters: the cleared cell, then column
            // 4, then cell 2,2, and the first colour for the rest.
            const Bgr back = first ? kWhite : c == 4 ? 0x00FFFF : c == 2 && r == 2 ? 0xFF0000 : 0x0000FF;
            const CellBorder border = c == 3 && r == 3   ? CellBorder{Edge::Left | Edge::Top, 0x00FF00}
                                      : c == 4 && r == 3 ? CellBorder{Edge::Top, 0x00FF00}
                                                         : CellBorder{};
            EXPECT_EQ(sheet.BackColor(c, r), back) << c << "," << r;
            EXPECT_EQ(sheet.Locked(c, r), !first) << c << "," << r;
            EXPECT_EQ(sheet.BorderOf(c, r), border) << c << "," << r;
            EXPECT_EQ(sheet.FontBold(c, r), r == 4) << c << "," << r;
        }
}

TEST(SheetLook, ASheetOfEverNewLooksKeepsEachCellsOwnAsItsUnusedLooksGo)
{
    // A check box with its own caption on every row, each in its own colour: hundreds of looks, most
    // of them given up again as the rows change, so the sheet drops those no cell holds.
    constexpr int rows = 1000;
    SpreadSheet sheet(QString(), 2, rows);
    for (int r = 1; r <= rows; ++r) {
        sheet.SetCellType(Block::Cell(1, r), CellType::CheckBox(QString::number(r)));
        // The row number is split over two parts so that every row differs: row 300 gets RGB(44,
        // 1, 0).
        sheet.SetBackColor(Block::Cell(1, r), RGB(r % 256, r / 256, 0));
    }
    // The even rows give up their check boxes, which leaves 500 captions that no cell uses.
    for (int r = 2; r <= rows; r += 2) sheet.SetCellType(Block::Cell(1, r), CellType::Edit());
    // The steps of 2, 3 and 5 overlap on purpose: row 30 changes its type, its colour and its
    // lock, and each change must leave the other two alone.
    for (int r = 3; r <= rows; r += 3) sheet.SetBackColor(Block::Cell(1, r), RGB(0, 0, r % 256));
    for (int r = 5; r <= rows; r += 5) sheet.SetLock(Block::Cell(1, r), false);
    sheet.SetLock(Block::Col(1), true); // every cell's own lock cleared at once, whatever its look
    for (int r = 1; r <= rows; ++r) {
        const CellType& type = sheet.TypeOf(1, r);
        if (r % 2 == 0) {
            EXPECT_EQ(type.kind, CellKind::Edit) << r;
        } else {
            EXPECT_EQ(type.kind, CellKind::CheckBox) << r;
            EXPECT_EQ(type.caption, QString::number(r)) << r;
        }
        // The colour depends on the step of 3 alone, whether or not the row also changed its type.
        EXPECT_EQ(sheet.BackColor(1, r), r % 3 == 0 ? RGB(0, 0, r % 256) : RGB(r % 256, r / 256, 0)) << r;
        EXPECT_TRUE(sheet.Locked(1, r)) << r;
        EXPECT_EQ(sheet.BackColor(2, r), kWhite) << r;
    }
}

TEST(SheetBlocks, FindWalkInsertAndRemoveBlocksByTag)
{
    SpreadSheet sheet(QString(), 3, 0);
    // Three entries of two rows each, tagged by entry id in column 1.
    for (qint64 id : {7, 8, 9}) {
        // The arguments are the row to insert at, the number of rows, and the tags by column. The
        // sheet starts without rows, so the first block lands on row 1 and the next ones on rows 3
        // and 5.
        const RowBlock b = sheet.InsertBlock(sheet.MaxRows() + 1, 2, {{1, QString::number(id)}, {2, QStringLiteral("1")}});
        sheet.SetText(3, b.first, QStringLiteral("entry %1").arg(id));
    }
    EXPECT_EQ(sheet.MaxRows(), 6);
    const RowBlock eight = sheet.FindBlock(1, 8);
    EXPECT_EQ(eight.first, 3);
    EXPECT_EQ(eight.count, 2);
    // Row 4 is the second row of entry 8; asking from there still gives the block's first row.
    EXPECT_EQ(sheet.BlockAt(1, 4).first, 3);
    EXPECT_FALSE(sheet.FindBlock(1, 99).IsValid());

    std::vector<int> firsts;
    // Starting from 0, before the first row, each step goes on after the last row of the block
    // just found: 0, 2, 4, 6. After row 6 there is none, and the block returned is not valid.
    for (RowBlock b = sheet.NextBlock(1, 0); b.IsValid(); b = sheet.NextBlock(1, b.Last())) firsts.push_back(b.first);
    EXPECT_EQ(firsts, (std::vector<int>{1, 3, 5}));

    // The result is the number of rows removed, so asking again for the same entry gives 0.
    EXPECT_EQ(sheet.RemoveBlock(1, 8), 2);
    EXPECT_EQ(sheet.FindBlock(1, 9).first, 3);
    EXPECT_EQ(sheet.Text(3, 3), QStringLiteral("entry 9"));
    EXPECT_EQ(sheet.RemoveBlock(1, 8), 0);

    sheet.InsertBlock(3, 2, {{1, QStringLiteral("10")}}); // between 7 and 9
    EXPECT_EQ(sheet.FindBlock(1, 10).first, 3);
    EXPECT_EQ(sheet.FindBlock(1, 9).first, 5);
    // Entry 9 was pushed down to row 5 and must still have its second tag in column 2.
    EXPECT_EQ(sheet.TagValue(2, 5), 1);
}

TEST(SheetFormulas, FormulaCellsFollowTheirInputsWithPercentsAsFractions)
{
    SpreadSheet sheet(QString(), 9, 21);
    sheet.SetCellType(Block::Cell(2, 2), CellType::Percent());
    sheet.SetCellType(Block::Cell(5, 8), CellType::Percent());
    for (int r = 11; r <= 20; ++r) sheet.SetCellType(Block::Cell(2, r), CellType::Percent());
    sheet.SetCellType(Block::Cell(4, 3), CellType::Currency());
    // Letters are columns and numbers are rows, so D2 is column 4, row 2. B2 is a percent cell: 80
    // counts as 0.8, and (10 * 50 - 10 * 5) * 0.8 = 360.
    sheet.SetFormula(4, 3, QStringLiteral("((B1 * B3) - (B1 * D2)) * B2"));
    sheet.SetFormula(2, 21, QStringLiteral("SUM(B11:B20)"));
    sheet.SetFormula(5, 8, QStringLiteral("(B8 * A8) + C8 + D8"));
    sheet.SetText(2, 1, QStringLiteral("10"));
    sheet.SetText(2, 3, QStringLiteral("$50.00"));
    sheet.SetText(4, 2, QStringLiteral("5"));
    sheet.SetText(2, 2, QStringLiteral("80"));
    EXPECT_EQ(sheet.Text(4, 3), QStringLiteral("$360.00"));
    sheet.SetText(2, 11, QStringLiteral("40"));
    sheet.SetText(2, 12, QStringLiteral("60"));
    // 40 and 60 percent add up as 0.4 + 0.6. The sum's own cell is not a percent cell, so it holds
    // plain 1.
    EXPECT_DOUBLE_EQ(sheet.Number(2, 21), 1.0);
    sheet.SetText(1, 8, QStringLiteral("2"));
    sheet.SetText(2, 8, QStringLiteral("0.25"));
    sheet.SetText(3, 8, QStringLiteral("0.5"));
    // 0.25 * 2 + 0.5 is 1, with the empty D8 counting as 0. The result cell is a percent cell, so
    // the fraction 1 shows as 100%.
    EXPECT_EQ(sheet.Text(5, 8), QStringLiteral("100%"));

    sheet.SetAutoCalc(false);
    sheet.SetText(2, 1, QStringLiteral("20"));
    EXPECT_EQ(sheet.Text(4, 3), QStringLiteral("$360.00"));
    // Switching calculation on again catches up at once with the change made meanwhile: (20 * 50 -
    // 20 * 5) * 0.8 = 720.
    sheet.SetAutoCalc(true);
    EXPECT_EQ(sheet.Text(4, 3), QStringLiteral("$720.00"));
}

TEST(SheetWidths, FitToWidestGrowsForLongTextAndHiddenColumnsTakeNoRoom)
{
    SpreadSheet sheet(QString(), 3, 3);
    sheet.SetText(1, 2, QStringLiteral("A much longer contestant name"));
    sheet.SetText(2, 2, QStringLiteral("ab"));
    EXPECT_GT(sheet.MaxTextColWidth(1), 20.0);
    EXPECT_LT(sheet.MaxTextColWidth(2), 5.0);
    // The measured width is in the unit SetColWidth takes, so it can be passed on directly.
    sheet.SetColWidth(1, sheet.MaxTextColWidth(1));
    EXPECT_GT(sheet.ColWidthPixels(1), sheet.ColWidthPixels(2) * 2);
    sheet.SetColHidden(2, true);
    EXPECT_EQ(sheet.ColWidthPixels(2), 0.0);
}

// The measured widths follow what the cells show: a colour leaves them, a font or an emptied text does not.
TEST(SheetWidths, MeasuresFollowEmptiedTextsAndFontsButNotColours)
{
    SpreadSheet sheet(QString(), 3, 3);
    const QString longText = QStringLiteral("A much longer contestant name"), shortText = QStringLiteral("Bo");
    sheet.SetText(1, 2, longText);
    sheet.SetText(1, 3, shortText);
    sheet.SetText(2, 2, shortText);
    sheet.SetText(3, 0, QStringLiteral("A long header text"));
    // Header texts are measured apart from the cells below them, so each has its own starting
    // value.
    const double longPx = sheet.WidestTextPixels(1), shortPx = sheet.WidestTextPixels(2), headerPx = sheet.HeaderTextPixels(3);
    // The two texts must differ clearly, or a measure that was not renewed could pass for the
    // right one.
    ASSERT_GT(longPx, shortPx * 4);
    sheet.SetBackColor(Block::Cell(1, 2), RGB(255, 255, 0));
    sheet.SetForeColor(Block::Cell(1, 2), RGB(255, 0, 0));
    // Exactly equal, not merely close: colours play no part in the measure.
    EXPECT_EQ(sheet.WidestTextPixels(1), longPx);
    sheet.SetFontBold(Block::Cell(1, 2), true);
    EXPECT_GT(sheet.WidestTextPixels(1), longPx);
    // This removes the text together with the bold font, so the widest text in column 1 is now the
    // same short one as in column 2.
    sheet.ClearRange(Block::Cell(1, 2), false);
    EXPECT_EQ(sheet.WidestTextPixels(1), shortPx); // the short text is left
    EXPECT_EQ(sheet.BackColor(1, 2), kWhite);
    sheet.ClearRange(Block::Cell(3, 0));
    EXPECT_LT(sheet.HeaderTextPixels(3), headerPx / 4); // the column's letter again
    sheet.ClearRange(Block::All());
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(sheet.WidestTextPixels(c), 0.0) << c;
    EXPECT_EQ(sheet.DataRowCnt(), 0);
}

// Both colours in one pass leave every cell, header and column as the two setters one after the other.
TEST(SheetColors, BothColoursInOnePassAreTheTwoSettersOneAfterTheOther)
{
    // One block of each shape, from a single cell to the whole sheet; rows 5 to 9 run past the
    // sheet's six rows and must be cut off alike in both ways.
    const Block blocks[] = {Block::Cell(2, 3), {1, 2, 3, 4}, Block::Row(2), Block::Col(2), Block::Rows(5, 9), Block::All()};
    for (const Block& b : blocks)
        for (const std::optional<Bgr> back : {std::optional<Bgr>{}, std::optional<Bgr>{RGB(1, 2, 3)}}) {
            SCOPED_TRACE(testing::Message() << b.col << "," << b.row << "," << b.col2 << "," << b.row2 << (back ? " back" : ""));
            SpreadSheet one{QStringLiteral("One"), 4, 6}, two{QStringLiteral("Two"), 4, 6};
            // Both sheets start with colours set on a cell, a row and a column, so a difference in
            // which of the older settings get cleared would show.
            for (SpreadSheet* s : {&one, &two}) {
                s->SetText(1, 1, QStringLiteral("x"));
                s->SetBackColor(Block::Cell(2, 3), RGB(9, 9, 9));
                s->SetForeColor(Block::Row(4), RGB(8, 8, 8));
                s->SetBackColor(Block::Col(3), RGB(7, 7, 7));
            }
            // An absent background means that SetColors must leave the backgrounds alone, so the
            // first sheet skips that setter.
            if (back) one.SetBackColor(b, *back);
            one.SetForeColor(b, RGB(4, 5, 6));
            two.SetColors(b, back, RGB(4, 5, 6));
            // Counting starts at 0 so that the header row and header column are compared too.
            for (int r = 0; r <= 6; ++r)
                for (int c = 0; c <= 4; ++c) {
                    EXPECT_EQ(one.BackColor(c, r), two.BackColor(c, r)) << c << "," << r;
                    EXPECT_EQ(one.ForeColor(c, r), two.ForeColor(c, r)) << c << "," << r;
                }
        }
}
} // namespace
