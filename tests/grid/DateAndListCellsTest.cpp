// Date cells and several-column drop-downs in the sheet model, without a widget.
#include "platform/grid/SpreadSheet.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Grid;

namespace {

TEST(DateCells, ShowTheShortFormAndStoreIso)
{
    struct Case {
        QVariant written;
        const char* stored;
        const char* shown;
    } cases[] = {
        {QStringLiteral("3/4/2024"), "2024-03-04", "3/4/2024"},
        {QStringLiteral("03/04/2024"), "2024-03-04", "3/4/2024"},
        {QStringLiteral("2024-12-25"), "2024-12-25", "12/25/2024"},
        {QStringLiteral("2024-12-25 08:30:00"), "2024-12-25", "12/25/2024"},
        {QDate(2023, 11, 5), "2023-11-05", "11/5/2023"},
        {QString(), "", ""},
        {QStringLiteral("N/A"), "N/A", "N/A"}, // code may write what is no date; it stays as written
    };
    SpreadSheet sheet(QString(), 2, 2);
    sheet.SetCellType(Block::Col(1), CellType::Date());
    for (const auto& c : cases) {
        sheet.SetValue(1, 1, c.written);
        EXPECT_EQ(sheet.Value(1, 1), QString::fromLatin1(c.stored)) << c.written.toString().toStdString();
        EXPECT_EQ(sheet.Text(1, 1), QString::fromLatin1(c.shown)) << c.written.toString().toStdString();
    }
    sheet.SetText(2, 1, QStringLiteral("3/4/2024")); // not a date cell: as written
    EXPECT_EQ(sheet.Value(2, 1), QStringLiteral("3/4/2024"));
}

TEST(DateCells, TypedTextThatIsNoDateIsRefused)
{
    const char* refused[] = {"3/4/24", "13/1/2024", "2/30/2024", "3/4/20245", "tomorrow", "3-4-2024"};
    for (const char* text : refused) {
        bool ok = true;
        EXPECT_EQ(DateToStore(QString::fromLatin1(text), &ok), QString::fromLatin1(text));
        EXPECT_FALSE(ok) << text;
    }
    bool ok = false;
    EXPECT_EQ(DateToStore(QStringLiteral(" 2/29/2024 "), &ok), QStringLiteral("2024-02-29"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(DateToStore(QStringLiteral("  "), &ok), QString()); // clearing a date is allowed
    EXPECT_TRUE(ok);
}

TEST(DateCells, SortInTimeOrderAcrossYears)
{
    SpreadSheet sheet(QString(), 1, 4);
    sheet.SetCellType(Block::Col(1), CellType::Date());
    const char* dates[] = {"12/1/2023", "3/4/2024", "11/15/2023", "1/2/2024"};
    for (int r = 1; r <= 4; ++r) sheet.SetText(1, r, QString::fromLatin1(dates[r - 1]));
    sheet.Sort(1, 4, {{1, true}});
    QStringList shown;
    for (int r = 1; r <= 4; ++r) shown << sheet.Text(1, r);
    EXPECT_EQ(shown, (QStringList{"11/15/2023", "12/1/2023", "1/2/2024", "3/4/2024"}));
}

// Members by name, with number and city; two members share a name.
class MemberList : public ::testing::Test {
protected:
    SpreadSheet sheet{QString(), 2, 3};
    void SetUp() override
    {
        sheet.SetCellType(Block::Col(1), CellType::ComboBoxColumns({QStringLiteral("Ann Lee\t101\tAbilene"),
                                                                    QStringLiteral("Bo Diaz\t102"),
                                                                    QStringLiteral("Ann Lee\t103\tTulsa")}));
    }
};

TEST_F(MemberList, TheShownColumnIsTheTextAndThePickedItemKeepsItsOtherColumns)
{
    const CellType& type = sheet.TypeOf(1, 1);
    EXPECT_EQ(type.items, (QStringList{"Ann Lee", "Bo Diaz", "Ann Lee"}));
    ASSERT_EQ(type.columns.size(), 3u);

    sheet.SetComboIndex(1, 1, 2); // the second Ann Lee
    EXPECT_EQ(sheet.Text(1, 1), QStringLiteral("Ann Lee"));
    EXPECT_EQ(sheet.ComboIndex(1, 1), 2);
    EXPECT_EQ(sheet.ComboColumnText(1, 1, 1), QStringLiteral("103"));
    EXPECT_EQ(sheet.ComboColumnText(1, 1, 2), QStringLiteral("Tulsa"));

    sheet.SetComboIndex(1, 2, 1);
    EXPECT_EQ(sheet.ComboColumnText(1, 2, 2), QString()); // an item without that column
    EXPECT_EQ(sheet.ComboColumnText(1, 2, 9), QString());

    sheet.Sort(1, 3, {{1, false}}); // the pick moves with its row
    EXPECT_EQ(sheet.ComboColumnText(1, 2, 1), QStringLiteral("103"));

    // Text written by code finds the first item of that text; text of no item finds none.
    const std::pair<const char*, int> written[] = {{"Ann Lee", 0}, {"Bo Diaz", 1}, {"Cy Ward", -1}, {"", -1}};
    for (const auto& [text, index] : written) {
        sheet.SetText(1, 3, QString::fromLatin1(text));
        EXPECT_EQ(sheet.ComboIndex(1, 3), index) << text;
        EXPECT_EQ(sheet.ComboColumnText(1, 3, 1), index < 0 ? QString() : type.columns[index][1]) << text;
    }
    sheet.SetComboIndex(1, 3, 7); // outside the list clears the cell
    EXPECT_EQ(sheet.Text(1, 3), QString());
}

TEST(DropDownItems, APlainListReadsItsItemAsColumnZero)
{
    SpreadSheet sheet(QString(), 2, 2);
    sheet.SetCellType(Block::Cell(1, 1), CellType::ComboBox(QStringLiteral("Unassigned\tRot 1\t")));
    sheet.SetText(1, 1, QStringLiteral("Rot 1"));
    EXPECT_EQ(sheet.ComboIndex(1, 1), 1);
    EXPECT_EQ(sheet.ComboColumnText(1, 1, 0), QStringLiteral("Rot 1"));
    EXPECT_EQ(sheet.ComboColumnText(1, 1, 1), QString());
    sheet.SetText(2, 1, QStringLiteral("Rot 1")); // an edit cell has no item
    EXPECT_EQ(sheet.ComboIndex(2, 1), -1);
}

TEST(FrozenRows, StayInsideTheSheetAsItShrinks)
{
    SpreadSheet sheet(QString(), 3, 10);
    sheet.SetRowsFrozen(4);
    EXPECT_EQ(sheet.RowsFrozen(), 4);
    sheet.InsertRows(1, 2); // the count of frozen rows is a count, not rows that move
    EXPECT_EQ(sheet.RowsFrozen(), 4);
    sheet.DeleteRows(1, 10);
    EXPECT_EQ(sheet.RowsFrozen(), 2);
    sheet.SetMaxRows(1);
    EXPECT_EQ(sheet.RowsFrozen(), 1);
    sheet.SetRowsFrozen(-3);
    EXPECT_EQ(sheet.RowsFrozen(), 0);
    sheet.SetRowsFrozen(50);
    EXPECT_EQ(sheet.RowsFrozen(), 1);
}

} // namespace
