// Tags kept as numbers where they are a whole number's own text: what the screens read back
// (Tag, TagValue, rows found by tag) is what the stored text gives.
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The value a tag's text gives a screen: trimmed, its leading number, empty = 0.
qint64 ValueOfText(const QString& text) { return Values::ToLong(QVariant(text.trimmed())); }

const QString kTexts[] = {
    QStringLiteral("0"),           QStringLiteral("7"),          QStringLiteral("-7"),         QStringLiteral("2147483647"),
    QStringLiteral("-2147483647"), QStringLiteral("-2147483648"), QStringLiteral("2147483648"), QStringLiteral("99999999999"),
    QStringLiteral("007"),         QStringLiteral("-0"),         QStringLiteral("+5"),         QStringLiteral(" 12"),
    QStringLiteral("12 "),         QStringLiteral("12abc"),      QStringLiteral("abc"),        QStringLiteral("1.5"),
    QStringLiteral("-"),           QStringLiteral("2.5E3"),
};

TEST(CellTags, TextTagsReadBackAsWrittenAndAsTheirValue)
{
    Grid::SpreadSheet sheet(QString(), 2, 1);
    for (const QString& text : kTexts) {
        sheet.SetTag(1, 1, text);
        EXPECT_EQ(sheet.Tag(1, 1), text);
        EXPECT_EQ(sheet.TagValue(1, 1), ValueOfText(text)) << qPrintable(text);
    }
    sheet.SetTag(1, 1, QString());
    EXPECT_TRUE(sheet.Tag(1, 1).isEmpty());
    EXPECT_EQ(sheet.TagValue(1, 1), 0);
    EXPECT_TRUE(sheet.Tag(2, 1).isEmpty()); // never tagged
}

TEST(CellTags, NumberTagsReadBackAsTheirText)
{
    Grid::SpreadSheet sheet(QString(), 1, 1);
    const qint64 numbers[] = {0, 1, -1, 16384, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(),
                              qint64(std::numeric_limits<qint32>::max()) + 1, -5000000000LL, 123456789012345LL};
    for (const qint64 n : numbers) {
        sheet.SetTag(1, 1, QStringLiteral("a text before"));
        sheet.SetTag(1, 1, n);
        EXPECT_EQ(sheet.Tag(1, 1), QString::number(n));
        EXPECT_EQ(sheet.TagValue(1, 1), n);
    }
}

// A tag, a formula and a picked item share the cell's rare part: each comes and goes alone, and all
// move and copy with their row.
TEST(CellTags, RareTagFormulaAndPickedItemLiveTogether)
{
    Grid::SpreadSheet sheet(QString(), 2, 3);
    sheet.SetCellType(Grid::Block::Cell(1, 1), Grid::CellType::ComboBox(QStringLiteral("A\tB\tA\t")));
    sheet.SetComboIndex(1, 1, 2); // the second "A"
    sheet.SetTag(1, 1, QStringLiteral("x1"));
    sheet.SetFormula(2, 1, QStringLiteral("1+1"));
    sheet.SetTag(2, 1, QStringLiteral("y"));
    sheet.SetTag(1, 1, 5); // the text tag goes, the picked item stays
    EXPECT_EQ(sheet.ComboIndex(1, 1), 2);
    EXPECT_EQ(sheet.Tag(1, 1), QStringLiteral("5"));
    sheet.SetFormula(2, 1, QString());
    EXPECT_EQ(sheet.Tag(2, 1), QStringLiteral("y"));
    sheet.SetFormula(2, 1, QStringLiteral("2+2"));

    sheet.InsertRows(1, 1);
    EXPECT_EQ(sheet.ComboIndex(1, 2), 2);
    EXPECT_EQ(sheet.Tag(2, 2), QStringLiteral("y"));
    EXPECT_EQ(sheet.Formula(2, 2), QStringLiteral("2+2"));
    EXPECT_TRUE(sheet.Tag(2, 1).isEmpty());

    sheet.ClearRange(Grid::Block::Rows(2, 2));
    EXPECT_TRUE(sheet.Tag(1, 2).isEmpty());
    EXPECT_TRUE(sheet.Tag(2, 2).isEmpty());
    EXPECT_TRUE(sheet.Formula(2, 2).isEmpty());
}

// Rows found by tag, block walks and removals agree with a scan of the tags' texts.
TEST(CellTags, FindingRowsByTagMatchesTheTextsValues)
{
    Grid::SpreadSheet sheet(QString(), 2, 0);
    const QString texts[] = {QStringLiteral("3"), QStringLiteral(" 12"), QStringLiteral("12abc"), QStringLiteral("12"),
                             QString(),           QStringLiteral("0"),   QStringLiteral("-4"),    QStringLiteral("4000000000"),
                             QStringLiteral("4000000000"), QStringLiteral("012")};
    sheet.SetMaxRows(int(std::size(texts)));
    for (int r = 1; r <= sheet.MaxRows(); ++r) sheet.SetTag(1, r, texts[r - 1]);
    for (const qint64 tag : {qint64(3), qint64(12), qint64(0), qint64(-4), qint64(4000000000LL), qint64(99)})
        for (int from = 1; from <= sheet.MaxRows(); ++from) {
            int expected = -1;
            for (int r = from; r <= sheet.MaxRows() && expected < 0; ++r)
                if (ValueOfText(texts[r - 1]) == tag) expected = r;
            EXPECT_EQ(sheet.FindRowByTag(1, tag, from), expected) << tag << " from " << from;
        }
    // " 12", "12abc", "12" and "012" read as 12; the first three are one block, "012" stands apart.
    EXPECT_EQ(sheet.BlockAt(1, 3).first, 2);
    EXPECT_EQ(sheet.BlockAt(1, 3).count, 3);
    EXPECT_EQ(sheet.FindBlock(1, 4000000000LL).count, 2);
    EXPECT_EQ(sheet.NextBlock(1, 4).first, 7); // the empty and "0" rows hold no entry
    EXPECT_EQ(sheet.RemoveBlock(1, 12), 3);
    EXPECT_EQ(sheet.FindRowByTag(1, 12), sheet.MaxRows());
}

} // namespace
