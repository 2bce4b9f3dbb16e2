// The "Entry Reports" and "Entry Detail" tabs of the real screen, driven through their controls.
#include "EntrySheetsFixture.h"

#include "entry/frmShowEntry.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using ReportTabsTest = EntrySheetsTest;

template <typename W> W* Find(QWidget& w, const char* name)
{
    auto* found = w.findChild<W*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST_F(ReportTabsTest, TheTabsListPrintAndOpenTheOverviewThroughTheirControls)
{
    Module1::SetLastShow(show);
    frmShowEntry screen;
    const frmShowEntryControls& c = screen.Controls();
    auto* tree = Find<Grid::Spread>(screen, "fpSpread1");
    auto* list = Find<Grid::Spread>(screen, "grdRunOrder");
    auto* expand = Find<QPushButton>(screen, "cmdExpandAll");
    auto* working = Find<QLabel>(screen, "lblWorkinga");
    ASSERT_TRUE(tree && list && expand && working);
    EXPECT_TRUE(c.detailTab->isAncestorOf(tree));
    EXPECT_TRUE(c.reportsTab->isAncestorOf(list));
    EXPECT_EQ(list->Sheet().Text(1, 0), QStringLiteral("Draw #"));

    // Entry Detail: Team Roping with three entries, then Ribbon Roping with two.
    QTest::mouseClick(Find<QPushButton>(screen, "cmdLoadEvents"), Qt::LeftButton);
    ASSERT_EQ(tree->Sheet().MaxRows(), 7);
    EXPECT_TRUE(tree->ReDraw());
    EXPECT_TRUE(working->isHidden());
    EXPECT_TRUE(tree->Sheet().RowHidden(2));
    emit tree->Click(1, 1);
    EXPECT_FALSE(tree->Sheet().RowHidden(2));
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_EQ(expand->text(), QStringLiteral("Contract All"));
    EXPECT_TRUE(tree->Sheet().RowHidden(2));
    EXPECT_FALSE(tree->Sheet().RowHidden(6));
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_EQ(expand->text(), QStringLiteral("Expand All"));

    // Entry Reports for the event loaded on the Entries tab, then printed.
    emit c.fpSpread9->Click(1, 1);
    QTest::mouseClick(Find<QPushButton>(screen, "cmdEntryList"), Qt::LeftButton);
    EXPECT_EQ(list->Sheet().MaxCols(), 7);
    EXPECT_EQ(list->Sheet().Text(3, 1), QStringLiteral("Smith, John"));
    QTest::mouseClick(Find<QPushButton>(screen, "cmdByPosition"), Qt::LeftButton);
    EXPECT_EQ(list->Sheet().Text(2, 1), QStringLiteral("Brown, Bo"));
    Printer::ClearWritten();
    QTest::mouseClick(Find<QPushButton>(screen, "cmdPrintSheet"), Qt::LeftButton);
    EXPECT_EQ(Printer::Written().size(), 1);

    // The draw pot and the entry report are not wired yet: their buttons do nothing.
    QTest::mouseClick(c.cmdDrawPot, Qt::LeftButton);
    QTest::mouseClick(c.cmdPrintEntryList, Qt::LeftButton);
    EXPECT_EQ(screen.Logic().DrawPotStatus(), 0);
}
