// The grid control on screen (offscreen): found by its control name, driven with the mouse and keys.
#include "GridWidget.h"

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>

using namespace Grid;

namespace {

using GridTest::GridWidget;
using GridTest::Key;

// The rows of red ink inside a cell.
int InkedRows(const QImage& image, const QRect& cell)
{
    int rows = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        bool ink = false;
        for (int x = cell.left(); x <= cell.right() && !ink; ++x) {
            const QColor c = image.pixelColor(x, y);
            // White fails on green and blue, since all three channels are 255. A letter's edge
            // blended half with white, about (255, 128, 128), fails too, so only clearly red
            // pixels count. Once a pixel matches, the inner loop stops, as one is enough for its
            // row.
            ink = c.red() > 150 && c.green() < 120 && c.blue() < 120;
        }
        // The bool adds 0 or 1, so the sum is the height of the ink in pixels, with the blank gaps
        // between lines of text left out.
        rows += ink;
    }
    return rows;
}

// A tall narrow wrapped cell shows its lines and a long text broken at words, as the print does,
// and leaves its column's width alone.
TEST_F(GridWidget, WrappedTextOfSeveralLinesAndLongTextBreaksInItsCell)
{
    SpreadSheet& s = grid->Sheet();
    s.SetCellType(Block::All(), CellType::WrappedText());
    s.SetForeColor(Block::All(), RGB(255, 0, 0));
    // The narrow column makes the long text wrap, and the tall row leaves room for the further
    // lines. In a low row they would be cut off, and their ink could not be counted.
    s.SetColWidth(2, 10);
    s.SetRowHeight(2, 60);
    const int oneLine = QFontMetrics(s.FontOf(2, 2)).height();
    struct Case {
        const char* name;
        QString text;
    } cases[] = {
        {"one short line", QStringLiteral("Smith")},
        {"two lines", QStringLiteral("Smith\nJones")},
        {"a long line", QStringLiteral("Smith Jones Brown")},
    };
    for (const Case& c : cases) {
        s.SetText(2, 2, c.text);
        QCoreApplication::processEvents();
        const int rows = InkedRows(grid->grab().toImage(), grid->CellRect(2, 2));
        // One line of text should ink no more pixel rows than the font is high. More than one and
        // a half times that height proves a second line: with a font height of 16, at least 25
        // inked rows are needed.
        if (c.text == QStringLiteral("Smith")) EXPECT_LE(rows, oneLine) << c.name;
        else EXPECT_GT(rows, oneLine * 3 / 2) << c.name;
        EXPECT_EQ(grid->CellRect(2, 2).width(), grid->CellRect(2, 1).width()) << c.name;
    }
}

// Click and DblClick carry the column and the row as their first two arguments. RightClick has
// another argument before them, so its column is read from [1] and its row from [2].
TEST_F(GridWidget, ClicksReportTheCellInTheGridsNumbers)
{
    QSignalSpy click(grid, &Spread::Click), dbl(grid, &Spread::DblClick), right(grid, &Spread::RightClick);
    grid->Sheet().SetCellType(Block::All(), CellType::StaticText());
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(2, 3));
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toInt(), 2);
    EXPECT_EQ(click[0][1].toInt(), 3);
    EXPECT_EQ(grid->Sheet().ActiveRow(), 3);
    EXPECT_EQ(grid->Sheet().SelectedRow(), 3);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, At(4, 5));
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl[0][0].toInt(), 4);
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, At(1, 6));
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right[0][1].toInt(), 1);
    EXPECT_EQ(right[0][2].toInt(), 6);
}

// An edit sends EditMode twice: with 1 in the third argument when the editor opens, and with 0
// when it closes, where the fourth argument says whether the text changed. Change is sent only in
// the first of these cases.
TEST_F(GridWidget, EditEndReportsWhetherTheTextChanged)
{
    QSignalSpy mode(grid, &Spread::EditMode), change(grid, &Spread::Change);
    grid->Sheet().SetText(2, 2, QStringLiteral("Old"));
    struct Case {
        const char* typed;
        bool changed;
    } cases[] = {{"New", true}, {"New", false}};
    // The order of the cases matters. The first turns "Old" into "New"; the second types "New"
    // over the "New" left by the first, which must not count as a change.
    for (const auto& c : cases) {
        mode.clear();
        change.clear();
        QLineEdit* editor = OpenEditor(2, 2);
        ASSERT_NE(editor, nullptr);
        // Selecting all makes the typed keys replace what the editor holds. Otherwise they could
        // be added to the old text, and the second case would no longer end with the text it began
        // with.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        Key(editor, Qt::Key_Return);
        ASSERT_EQ(mode.count(), 2) << c.typed;
        EXPECT_EQ(mode[0][2].toInt(), 1);
        EXPECT_EQ(mode[1][2].toInt(), 0);
        EXPECT_EQ(mode[1][3].toBool(), c.changed);
        EXPECT_EQ(change.count(), c.changed ? 1 : 0);
        EXPECT_EQ(grid->Sheet().Text(2, 2), QStringLiteral("New"));
    }
    // Escape leaves the cell as it was and reports no change.
    mode.clear();
    QLineEdit* editor = OpenEditor(2, 2);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    Key(editor, Qt::Key_Escape);
    ASSERT_EQ(mode.count(), 2);
    EXPECT_FALSE(mode[1][3].toBool());
    EXPECT_EQ(grid->Sheet().Text(2, 2), QStringLiteral("New"));
}

// The test never turns protection on, so it relies on starting with a protected sheet. The lock on
// column 1 stops editing only while that protection holds: after SetProtect(false) the same cell
// (1, 1) opens, although it is still locked.
TEST_F(GridWidget, LockedCellsUnderProtectionDoNotEditWhileUnlockedOnesDo)
{
    QSignalSpy mode(grid, &Spread::EditMode);
    SpreadSheet& s = grid->Sheet();
    s.SetLock(Block::Col(1), true);
    s.SetCellType(Block::Cell(3, 1), CellType::Edit(4));
    EXPECT_EQ(OpenEditor(1, 1), nullptr);
    // A refused attempt must not announce an edit either, so no EditMode may have been sent by
    // now.
    EXPECT_EQ(mode.count(), 0);
    QLineEdit* editor = OpenEditor(3, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("abcdef"));
    Key(editor, Qt::Key_Return);
    EXPECT_EQ(s.Text(3, 1), QStringLiteral("abcd")); // the maximum length holds
    s.SetProtect(false);
    editor = OpenEditor(1, 1);
    ASSERT_NE(editor, nullptr);
    Key(editor, Qt::Key_Escape);
}

TEST_F(GridWidget, CheckBoxesAndButtonsReportTheirClick)
{
    QSignalSpy clicked(grid, &Spread::ButtonClicked);
    SpreadSheet& s = grid->Sheet();
    s.SetCellType(Block::Col(1), CellType::CheckBox());
    s.SetCellType(Block::Cell(4, 2), CellType::Button(QStringLiteral("Remove")));
    s.SetLock(Block::Cell(1, 3), true);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 2));
    EXPECT_TRUE(s.IsChecked(1, 2));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 2));
    EXPECT_FALSE(s.IsChecked(1, 2));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(1, 3)); // locked: stays clear, no event
    EXPECT_FALSE(s.IsChecked(1, 3));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(4, 2));
    // Four clicks give three events: ticking (1, 2), clearing it again and pressing the button at
    // (4, 2). The third argument is the new state of the box, 1 and then 0.
    ASSERT_EQ(clicked.count(), 3);
    EXPECT_EQ(clicked[0][2].toInt(), 1);
    EXPECT_EQ(clicked[1][2].toInt(), 0);
    EXPECT_EQ(clicked[2][0].toInt(), 4);
    EXPECT_EQ(clicked[2][1].toInt(), 2);
}

TEST_F(GridWidget, DropDownCellOffersItsItems)
{
    // Tabs separate the items. The tab at the end adds no empty fourth item, so the combo box must
    // hold exactly three.
    grid->Sheet().SetCellType(Block::Cell(2, 4), CellType::ComboBox(QStringLiteral("Unassigned\tRot 1\tRot 2\t")));
    DoubleClick(2, 4);
    auto* combo = grid->findChild<QComboBox*>(QStringLiteral("SpreadCellEditor"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Rot 2"));
    // Combo indexes start at 0, so 1 picks "Rot 1". Return then ends the edit and brings the
    // choice into the cell.
    combo->setCurrentIndex(1);
    Key(combo, Qt::Key_Return);
    EXPECT_EQ(grid->Sheet().Text(2, 4), QStringLiteral("Rot 1"));
}

TEST_F(GridWidget, AddressedSheetIsApartFromTheShownOne)
{
    QSignalSpy changed(grid, &Spread::SheetChanged);
    grid->SetSheetCount(3);
    grid->SetSheetName(1, QStringLiteral("All"));
    grid->SetSheetName(2, QStringLiteral("Rotations"));
    grid->SetSheetName(3, QStringLiteral("Perfs"));
    EXPECT_EQ(grid->SheetByName(QStringLiteral("Perfs")), 3);
    EXPECT_EQ(grid->SheetByName(QStringLiteral("Alpha")), 0);
    // SetSheet chooses the sheet that Sheet() hands out, while SetActiveSheet chooses the one on
    // screen. The text therefore goes to sheet 2 while the view still shows sheet 1, whose first
    // cell is empty.
    grid->SetSheet(2);
    grid->Sheet().SetText(1, 1, QStringLiteral("on rotations"));
    EXPECT_EQ(grid->ActiveSheet(), 1);
    EXPECT_EQ(grid->View()->model()->index(0, 0).data().toString(), QString());
    grid->SetActiveSheet(2); // in code: no event
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid->View()->model()->index(0, 0).data().toString(), QStringLiteral("on rotations"));
    // Tabs count from 0 and sheets from 1, so tab 2 is sheet 3. The event carries the sheet left,
    // 2, and then the sheet entered, 3.
    grid->findChild<QTabBar*>()->setCurrentIndex(2); // the user's choice of tab
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 2);
    EXPECT_EQ(changed[0][1].toInt(), 3);
}

TEST_F(GridWidget, DraggingOverCellsReportsTheBlockAndFrozenColumnsStayInView)
{
    QSignalSpy block(grid, &Spread::BlockSelected);
    grid->Sheet().SetCellType(Block::All(), CellType::StaticText());
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, At(1, 1));
    QTest::mouseMove(Viewport(), At(2, 3));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, At(2, 3));
    ASSERT_EQ(block.count(), 1);
    // The block is given as first column, first row, last column, last row: dragging from (1, 1)
    // to (2, 3) gives 1, 1, 2, 3.
    EXPECT_EQ(block[0], (QVariantList{1, 1, 2, 3}));
    EXPECT_EQ(grid->Sheet().Selection(), (Block{1, 1, 2, 3}));

    grid->Sheet().SetColsFrozen(2);
    // Widening column 3 gives the view something to scroll. Without a scroll range the frozen cell
    // would stay in view even if freezing did nothing.
    grid->Sheet().SetColWidth(3, 80);
    grid->View()->horizontalScrollBar()->setValue(grid->View()->horizontalScrollBar()->maximum());
    const QRect frozen = grid->CellRect(1, 1);
    EXPECT_TRUE(grid->rect().contains(frozen.center()));
    auto* overlay = grid->findChild<QTableView*>(QStringLiteral("SpreadFrozenView"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isHidden());
    // The overlay shows just the frozen columns. Its index 2 is grid column 3, the first one that
    // scrolls, and has to be hidden there.
    EXPECT_TRUE(overlay->isColumnHidden(2));
}

TEST_F(GridWidget, SpansHiddenColumnsAndRedrawReachTheView)
{
    SpreadSheet& s = grid->Sheet();
    // The changes below are made with redrawing off, and the view is read straight after it is
    // turned on again, with no event processing between. SetReDraw(true) itself must therefore
    // bring the view up to date.
    grid->SetReDraw(false);
    s.SetText(1, 1, QStringLiteral("Merged"));
    s.AddCellSpan(1, 1, 1, 3);
    s.SetColHidden(4, true);
    s.SetRowHidden(5, true);
    grid->SetReDraw(true);
    QTableView* view = grid->View();
    // The view counts from 0 and takes the row first, while the sheet counts from 1 and takes the
    // column first. The sheet's cell (1, 1) is (0, 0) here, column 4 is 3 and row 5 is 4.
    EXPECT_EQ(view->rowSpan(0, 0), 3);
    EXPECT_TRUE(view->isColumnHidden(3));
    EXPECT_TRUE(view->isRowHidden(4));
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("Merged"));
    s.InsertRows(1, 1);
    QCoreApplication::processEvents();
    // The row inserted at the top moves the span from rows 1..3 to rows 2..4, so the view finds it
    // at row index 1, still three rows high.
    EXPECT_EQ(grid->View()->rowSpan(1, 0), 3);
}

// Each frozen part holds the spans that reach into it; the rows take the sheet's heights, the
// default ones too, as the sheet grows and after a sheet of another font is shown.
TEST_F(GridWidget, FrozenPartsHoldTheirSpansAndRowsTakeTheSheetsHeights)
{
    SpreadSheet& s = grid->Sheet();
    s.SetMaxRows(12);
    s.SetColsFrozen(1);
    s.SetRowsFrozen(2);
    s.AddCellSpan(1, 3, 1, 2); // in the frozen column
    s.AddCellSpan(2, 1, 2, 2); // in the frozen rows
    s.AddCellSpan(3, 5, 2, 3); // in neither
    s.SetRowHeight(4, 30);
    QCoreApplication::processEvents();
    auto* columns = grid->findChild<QTableView*>(QStringLiteral("SpreadFrozenView"));
    auto* rows = grid->findChild<QTableView*>(QStringLiteral("SpreadFrozenRowsView"));
    ASSERT_TRUE(columns && rows);
    // Read as row, column from 0: the first span, at column 1 and row 3, is (2, 0) here, and the
    // second, at column 2 and row 1, is (0, 1) below.
    EXPECT_EQ(columns->rowSpan(2, 0), 2);
    EXPECT_EQ(rows->columnSpan(0, 1), 2);
    // The third span starts at column 3, row 5, outside both frozen parts. Only the main view
    // joins its three rows; in the two overlays the cell stays single.
    for (QTableView* v : {grid->View(), columns, rows}) EXPECT_EQ(v->rowSpan(4, 2), v == grid->View() ? 3 : 1) << v->objectName().toStdString();

    auto heights = [&](QTableView* v, int last) {
        // Adding 0.5 before the cut to int rounds to the nearest pixel: 17.4 becomes 17 and 17.5
        // becomes 18.
        for (int r = 1; r <= last; ++r) EXPECT_EQ(v->rowHeight(r - 1), int(s.RowHeightPixels(r) + 0.5)) << r;
    };
    heights(grid->View(), 12);
    heights(columns, 12);
    {
        // The hold lasts until the closing brace, so the added rows and the height of row 38 are
        // both set under it. The heights are read only after it has ended.
        const Spread::HeldReDraw held(*grid);
        s.SetMaxRows(40);
        s.SetRowHeight(38, 9);
    }
    QCoreApplication::processEvents();
    heights(grid->View(), 40);
    grid->SetSheetCount(2);
    SpreadSheet& other = grid->SheetAt(2);
    QFont big = other.DefaultFont();
    // Doubling the font gives the second sheet other default row heights than the first. Going
    // back to sheet 1 below then shows whether its own heights return.
    big.setPointSizeF(big.pointSizeF() * 2);
    other.SetDefaultFont(big);
    other.SetMaxRows(5);
    other.SetRowHeight(2, 12);
    grid->SetActiveSheet(2);
    QCoreApplication::processEvents();
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid->View()->rowHeight(r - 1), int(other.RowHeightPixels(r) + 0.5)) << r;
    grid->SetActiveSheet(1);
    QCoreApplication::processEvents();
    heights(grid->View(), 40);
}

// A grid that is a window of its own (a report's grid shown alone) closes without touching the
// sheets it is taking down.
TEST(SpreadWindow, AShownGridWithFrozenPartsIsDeletedCleanly)
{
    for (int frozen : {0, 2}) {
        auto* grid = new Spread(nullptr, 8, 40);
        grid->Sheet().SetColsFrozen(frozen);
        grid->Sheet().SetRowsFrozen(frozen);
        grid->resize(400, 300);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
        // The second size and the event round let the shown window lay itself out again, frozen
        // parts included, before it is taken down.
        grid->resize(300, 200);
        QCoreApplication::processEvents();
        // With no parent, nothing else owns the grid. No expectation follows: the test passes if
        // the destructor gets through while the window is still open.
        delete grid;
    }
}


// The headers take the sizes the sheet gives them, the cells start beside them, and a row caption
// wider than the row header still widens the grid's whole width.
TEST_F(GridWidget, HeadersTakeTheSheetsSizesAndWideCaptionsStillCount)
{
    SpreadSheet& s = grid->Sheet();
    // Column 0 and row 0 are the headers, sized with the same calls as ordinary columns and rows.
    s.SetColWidth(0, 6);
    s.SetRowHeight(0, 30);
    QTest::qWait(50);
    QTableView* v = grid->View();
    const int headerWidth = int(s.ColWidthPixels(0) + 0.5), headerHeight = int(s.RowHeightPixels(0) + 0.5);
    EXPECT_EQ(v->verticalHeader()->width(), headerWidth);
    EXPECT_EQ(v->horizontalHeader()->height(), headerHeight);
    EXPECT_EQ(v->viewport()->geometry().left(), v->frameWidth() + headerWidth);
    EXPECT_EQ(v->viewport()->geometry().top(), v->frameWidth() + headerHeight);

    const int before = grid->WholeWidth();
    s.SetText(0, 3, QStringLiteral("A row caption far wider than its header"));
    QCoreApplication::processEvents();
    EXPECT_EQ(v->verticalHeader()->width(), headerWidth);
    // Only the width of a part of the caption is demanded as growth, since the header already has
    // room for some of the text and the exact margins should not matter.
    EXPECT_GT(grid->WholeWidth(), before + QFontMetrics(v->font()).horizontalAdvance(QStringLiteral("far wider than")));
}

} // namespace
