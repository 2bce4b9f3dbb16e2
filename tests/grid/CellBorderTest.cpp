// Solid cell edges: kept by the sheet with their cells, drawn by the view and by the grid's print.
#include "GridWidget.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Grid;

namespace {

constexpr Bgr kRed = RGB(255, 0, 0);

TEST(CellBorder, EdgesAddUpOnTheBlocksCellsAndMoveWithThem)
{
    SpreadSheet s(QString(), 4, 5);
    s.SetCellBorder({2, 1, 2, 5}, Edge::Left);
    s.SetCellBorder(Block::Row(3), Edge::Bottom, kRed);
    s.SetCellBorder({9, 9, 9, 9}, Edge::Top); // outside: nothing
    struct Case {
        int col, row;
        CellBorder border;
    } cases[] = {
        {2, 1, {Edge::Left, kBlack}}, {2, 3, {Edge::Left | Edge::Bottom, kRed}}, {4, 3, {Edge::Bottom, kRed}},
        {1, 1, {}},                   {3, 4, {}},                                  {9, 9, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(s.BorderOf(c.col, c.row), c.border) << c.col << "," << c.row;

    s.InsertRows(1, 2);
    EXPECT_EQ(s.BorderOf(4, 5).edges, Edge::Bottom);
    EXPECT_EQ(s.BorderOf(2, 1).edges, 0);
    s.DeleteRows(1, 3);
    EXPECT_EQ(s.BorderOf(2, 2).edges, Edge::Left | Edge::Bottom);
    s.ClearCellBorder(Block::Col(2));
    EXPECT_EQ(s.BorderOf(2, 2).edges, 0);
    EXPECT_EQ(s.BorderOf(3, 2).edges, Edge::Bottom);
    // An emptied sheet starts again without edges.
    s.SetMaxRows(0);
    s.SetMaxRows(5);
    EXPECT_EQ(s.BorderOf(3, 2).edges, 0);
}

// The red pixels of an image, as their bounding box; empty when there are none.
QRect RedPixels(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) box |= QRect(x, y, 1, 1);
        }
    return box;
}

using GridTest::GridWidget;

TEST_F(GridWidget, TheViewDrawsEdgesUnbrokenOnTheGridLinesOfTheCells)
{
    SpreadSheet& s = grid->Sheet();
    struct Case {
        const char* name;
        int edges, frozenCols;
        Block block;
    } cases[] = {
        {"left", Edge::Left, 0, {2, 2, 2, 3}},
        {"right", Edge::Right, 0, {2, 2, 2, 3}},
        {"bottom", Edge::Bottom, 0, {2, 3, 3, 3}},
        {"left, in frozen columns", Edge::Left, 3, {2, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.ClearCellBorder(Block::All());
        s.SetColsFrozen(c.frozenCols);
        s.SetCellBorder(c.block, c.edges, kRed);
        QCoreApplication::processEvents();
        // The cells' outline, grid lines included: the line left of a column is the one before it.
        const QRect cells = grid->CellRect(c.block.col, c.block.row) | grid->CellRect(c.block.col2, c.block.row2);
        QRect line;
        if (c.edges == Edge::Left) line = QRect(cells.left() - 1, cells.top(), 1, cells.height());
        if (c.edges == Edge::Right) line = QRect(cells.right(), cells.top(), 1, cells.height());
        if (c.edges == Edge::Bottom) line = QRect(cells.left(), cells.bottom(), cells.width(), 1);
        const QRect red = RedPixels(grid->grab().toImage());
        // Within a pixel at the ends, where the crossing grid line is the neighbour's.
        EXPECT_LE(std::abs(red.left() - line.left()) + std::abs(red.right() - line.right()), 2) << red.x() << " " << line.x();
        EXPECT_LE(std::abs(red.top() - line.top()) + std::abs(red.bottom() - line.bottom()), 2) << red.y() << " " << line.y();
        // Unbroken: every pixel of the line is red.
        const QImage image = grid->grab().toImage();
        int gaps = 0;
        for (int y = red.top(); y <= red.bottom(); ++y)
            for (int x = red.left(); x <= red.right(); ++x) gaps += image.pixelColor(x, y) != ToQColor(kRed);
        EXPECT_EQ(gaps, 0);
    }
}

TEST(CellBorderPrint, ThePrintDrawsTheEdgesWhereTheCellsStand)
{
    SpreadSheet s(QString(), 3, 4);
    for (int r = 1; r <= 4; ++r) s.SetText(1, r, QStringLiteral("Rider %1").arg(r));
    s.SetCellBorder({2, 2, 2, 3}, Edge::Left, kRed);
    PrintSettings ps;
    ps.rowHeaders = ps.colHeaders = ps.gridLines = ps.border = false;
    ps.useDataMax = false;
    ps.color = true;
    const PageLayout layout = Paginate(s, ps, LetterPageTwips(1));
    ASSERT_EQ(layout.PageCount(), 1);
    // One pixel a line: 15 twips.
    QImage page(816, 1056, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.scale(1 / 15.0, 1 / 15.0);
        RenderPage(p, s, ps, layout, 0);
    }
    const QRect red = RedPixels(page);
    const double x = ps.marginLeft / 15.0 + s.ColWidthPixels(1), y = ps.marginTop / 15.0 + s.RowHeightPixels(1);
    EXPECT_NEAR(red.left(), x, 1);
    EXPECT_LE(red.width(), 2);
    EXPECT_NEAR(red.top(), y, 1);
    EXPECT_NEAR(red.height(), s.RowHeightPixels(2) + s.RowHeightPixels(3), 1);
}

} // namespace
