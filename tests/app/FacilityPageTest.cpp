// The facility page as the menu opens it: its header, what the mouse reaches, and the mouse laying
// stalls out on the map of the building clicked.
#include "SetupPage.h"

#include "app/frmHeader.h"
#include "config/frmFacility.h"
#include "support/OnView.h"
#include "support/ShowDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

using FacilityPageTest = AppTest;

// Clicks the menu's own button instead of making the page directly, so the whole way from menu to
// page area is run. The result is null when the button is not found or when the page then in front
// is of another class, so callers assert it before use.
frmFacility* OpenFacilityPage(frmFrame& f)
{
    auto* button = f.Menu->findChild<QPushButton*>(QStringLiteral("cmdFacility"));
    EXPECT_TRUE(button);
    if (!button) return nullptr;
    EXPECT_EQ(button->text(), QStringLiteral("Facility"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    return qobject_cast<frmFacility*>(f.PageArea->currentWidget());
}

// The centre of a cell in the grid's viewport, scrolled into view.
QPoint At(Grid::Spread& grid, int col, int row)
{
    // Sheet columns and rows count from 1 and the model's from 0, so column 2, row 3 becomes
    // index(2, 1). The scroll has to come before the cell's rectangle is read, because scrolling
    // moves the cell.
    grid.View()->scrollTo(grid.View()->model()->index(row - 1, col - 1));
    QCoreApplication::processEvents();
    // The rectangle is in the grid's coordinates, while QTest takes a position within the widget
    // it is given, here the viewport.
    return grid.View()->viewport()->mapFrom(&grid, grid.CellRect(col, row).center());
}

// Gives the tests one building with none of its 10 stalls placed and one with a single stall of 4,
// at row 1, column 1. The doubled quote in SQL stores one apostrophe.
void FillBarns()
{
    Module1::ExecSql(QStringLiteral("insert into Buildings (BuildingId, BuildingName, StallCnt, Amount) values "
                                    "(1, 'Main Barn', 10, 35), (2, 'O''Neil Barn', 4, 40.5)"));
    Module1::ExecSql(QStringLiteral("insert into Stalls (BuildingId, StallId, StallName, \"row\", Col) values (2, 1, 'A1', 1, 1)"));
}

TEST_F(FacilityPageTest, TheMenuOpensThePageUnderItsHeaderWithEveryControlInReach)
{
    UseDatabase(FillBarns);
    frmFrame& f = Start();
    // Taken before the page opens, so a page that needs more room than the window has shows up as
    // a changed size.
    const QSize size = f.size();
    frmFacility* page = OpenFacilityPage(f);
    ASSERT_TRUE(page);
    EXPECT_EQ(f.Header->lblHeader->text(), QStringLiteral("Operations"));
    EXPECT_EQ(f.size(), size) << "the page fits the window";
    EXPECT_TRUE(page->fpSpread2->isVisible());
    EXPECT_TRUE(page->optAssignStalls->isChecked());
    EXPECT_FALSE(page->OptStallNumber->isChecked());
    EXPECT_FALSE(page->lblBuildingId->isVisible());
    EXPECT_FALSE(page->lblStallCnt->isVisible());
    EXPECT_EQ(page->fpSpread2->Sheet().Text(frmFacilityLogic::ColName, 1), QStringLiteral("Main Barn"));
    EXPECT_EQ(page->fpSpread2->Sheet().Text(frmFacilityLogic::ColName, 2), QStringLiteral("O'Neil Barn"));
    // The empty list is compared whole, so a failure prints the entries and not just their number.
    EXPECT_EQ(OnView::CoveredControls(page), QStringList());
    EXPECT_EQ(OnView::CutColumns(*page->fpSpread2), QStringList());
    EXPECT_EQ(page->fpSpread2->View()->horizontalScrollBar()->maximum(), 0) << "the buildings' three columns stand whole";

    // Another building's map, as the mouse picks it.
    QTest::mouseClick(page->fpSpread2->View()->viewport(), Qt::LeftButton, {}, At(*page->fpSpread2, frmFacilityLogic::ColName, 2));
    EXPECT_EQ(page->lblStallCount->text(), QStringLiteral("1 out of 4 Stalls"));
    EXPECT_EQ(page->fpSpread1->Sheet().Text(1, 1), QStringLiteral("A1"));
    // Asked again because the map and the stall count have changed since the first check.
    EXPECT_EQ(OnView::CoveredControls(page), QStringList());
}

TEST_F(FacilityPageTest, ADragOnTheMapOfTheClickedBuildingAddsItsStalls)
{
    UseDatabase(FillBarns);
    frmFrame& f = Start();
    frmFacility* page = OpenFacilityPage(f);
    ASSERT_TRUE(page);
    auto* map = page->findChild<Grid::Spread*>(QStringLiteral("fpSpread1"));
    ASSERT_TRUE(map);
    // An item view gets its mouse input through its viewport, so the events go there and not to
    // the grid.
    QWidget* cells = map->View()->viewport();

    // Before a building is chosen the map takes nothing.
    QTest::mouseClick(cells, Qt::LeftButton, {}, At(*map, 2, 2));
    // The one stall is the row FillBarns put in; the click at (2, 2) has added none.
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from Stalls")).Value(0).toInt(), 1);

    QTest::mouseClick(page->fpSpread2->View()->viewport(), Qt::LeftButton, {}, At(*page->fpSpread2, frmFacilityLogic::ColName, 1));
    EXPECT_EQ(page->lblStallCount->text(), QStringLiteral("0 out of 10 Stalls"));
    // Three columns by two rows, from (2, 2) to (4, 3).
    QTest::mousePress(cells, Qt::LeftButton, {}, At(*map, 2, 2));
    // The moves come one after the other between press and release, so the drag passes through (3,
    // 3) before it ends at (4, 3).
    QTest::mouseMove(cells, At(*map, 3, 3));
    QTest::mouseMove(cells, At(*map, 4, 3));
    QTest::mouseRelease(cells, Qt::LeftButton, {}, At(*map, 4, 3));
    QCoreApplication::processEvents();

    // The order makes the list comparable as a whole. Its texts are row first, the reverse of At's
    // arguments: column 4, row 2 reads "2,4".
    Recordset rs = Module1::ExecSql(QStringLiteral("select \"row\", Col from Stalls where BuildingId = 1 order by \"row\", Col"));
    QStringList placed;
    for (; !rs.Eof(); rs.MoveNext()) placed << rs.Text(0) + "," + rs.Text(1);
    EXPECT_EQ(placed, QStringList({"2,2", "2,3", "2,4", "3,2", "3,3", "3,4"}));
    EXPECT_EQ(page->lblStallCount->text(), QStringLiteral("6 out of 10 Stalls"));
    // A cell with a stall has a tag above 1; once the stall is taken away the tag is 0, as (3, 3)
    // shows below.
    for (int row = 2; row <= 3; ++row)
        for (int col = 2; col <= 4; ++col) EXPECT_GT(map->Sheet().TagValue(col, row), 1) << col << "," << row;
    EXPECT_EQ(map->Sheet().Selection(), Grid::Block::Cell(2, 2));
    // The map marks only the first cell, so the new stalls show yellow.
    const QModelIndexList marked = map->View()->selectionModel()->selectedIndexes();
    // Has to stop the test on failure, since marked[0] does not exist in an empty list.
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked[0], map->View()->model()->index(1, 1));
    EXPECT_EQ(map->View()->currentIndex(), map->View()->model()->index(1, 1));

    // A click on one of them takes it away again.
    QTest::mouseClick(cells, Qt::LeftButton, {}, At(*map, 3, 3));
    EXPECT_EQ(page->lblStallCount->text(), QStringLiteral("5 out of 10 Stalls"));
    EXPECT_EQ(map->Sheet().TagValue(3, 3), 0);

    // The layout done, the stalls are named: clicks then change nothing and typed names are stored.
    QTest::mouseClick(page->OptStallNumber, Qt::LeftButton);
    QTest::mouseClick(page->optAssignStalls, Qt::LeftButton);
    // After both clicks naming is the mode in force, and the rest of the test depends on it.
    EXPECT_TRUE(page->OptStallNumber->isChecked());
    EXPECT_FALSE(page->optAssignStalls->isChecked());
    // While laying out, this click would have taken the stall at (2, 2) away; the count of 5 at
    // the end shows it is still there.
    QTest::mouseClick(cells, Qt::LeftButton, {}, At(*map, 2, 2));
    QTest::mouseDClick(cells, Qt::LeftButton, {}, At(*map, 2, 2));
    QLineEdit* editor = nullptr;
    // Takes only an editor that is visible, as a hidden one would not be the one in use. With none
    // open the pointer stays null and the assert ends the test.
    for (auto* e : map->findChildren<QLineEdit*>(QStringLiteral("SpreadCellEditor")))
        if (e->isVisible()) editor = e;
    ASSERT_TRUE(editor);
    editor->selectAll();
    // The blanks at both ends must be gone in the stored name, and the apostrophe must come
    // through the SQL unharmed.
    QTest::keyClicks(editor, QStringLiteral(" O'Neil 1 "));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Row and column are enough to find the stall, because the other building's only stall is at
    // (1, 1).
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select StallName from Stalls where \"row\" = 2 and Col = 2")).Text(0), QStringLiteral("O'Neil 1"));
    EXPECT_EQ(page->lblStallCount->text(), QStringLiteral("5 out of 10 Stalls"));
}

TEST_F(FacilityPageTest, ChoosingAnotherBuildingKeepsTheMapsScrollAndCurrentCell)
{
    UseDatabase(FillBarns);
    frmFrame& f = Start();
    frmFacility* page = OpenFacilityPage(f);
    ASSERT_TRUE(page);
    Grid::Spread& map = *page->fpSpread1;
    QWidget* buildings = page->fpSpread2->View()->viewport();
    QTest::mouseClick(buildings, Qt::LeftButton, {}, At(*page->fpSpread2, frmFacilityLogic::ColName, 2));
    QTest::mouseClick(page->OptStallNumber, Qt::LeftButton); // clicks on the map then place nothing
    // At scrolls to column 30, row 40 first, which moves both scroll bars away from 0.
    QTest::mouseClick(map.View()->viewport(), Qt::LeftButton, {}, At(map, 30, 40));
    const QModelIndex current = map.View()->currentIndex();
    ASSERT_EQ(current, map.View()->model()->index(39, 29));
    const int across = map.View()->horizontalScrollBar()->value(), down = map.View()->verticalScrollBar()->value();
    // With an offset of 0 the comparisons below would also pass for a map that jumps back to its
    // first cell.
    ASSERT_GT(across, 0);
    ASSERT_GT(down, 0);

    // Row 1 changes to the other building and row 2 comes back, so the map is filled anew twice,
    // and the last map is the one with stall A1.
    for (const int row : {1, 2}) {
        QTest::mouseClick(buildings, Qt::LeftButton, {}, At(*page->fpSpread2, frmFacilityLogic::ColName, row));
        QCoreApplication::processEvents();
        EXPECT_EQ(map.View()->horizontalScrollBar()->value(), across) << row;
        EXPECT_EQ(map.View()->verticalScrollBar()->value(), down) << row;
        EXPECT_EQ(map.View()->currentIndex(), current) << row;
        EXPECT_TRUE(map.View()->selectionModel()->isSelected(current)) << row;
    }
    EXPECT_EQ(page->lblStallCount->text(), QStringLiteral("1 out of 4 Stalls"));
    EXPECT_EQ(map.Sheet().Text(1, 1), QStringLiteral("A1"));
    // The same cell read through the view's model, which is what the view paints from.
    EXPECT_EQ(map.View()->model()->index(0, 0).data().toString(), QStringLiteral("A1"));
}

} // namespace
