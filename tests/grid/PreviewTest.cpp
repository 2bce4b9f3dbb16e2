// The print preview control and the zoom choices that the preview window's page setup applies.
#include "platform/grid/PreviewZoom.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPreview.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Grid;

namespace {

// Each test starts with a fresh grid and a shown preview, applies zoom choices through Module1,
// and reads back the view type, page rectangles and scale. Page steps go the other way too: the
// preview writes its current page into the grid. The target function given to Module1 is not part
// of the fixture, so a test that sets one must clear it again.
class Preview : public ::testing::Test {
protected:
    // Declared before the preview and so destroyed after it, because the preview works on this
    // grid through a pointer.
    Spread grid{nullptr, 3, 400};
    SpreadPreview preview;
    void SetUp() override
    {
        for (int r = 1; r <= 400; ++r) grid.Sheet().SetText(1, r, QStringLiteral("Row %1").arg(r));
        preview.setObjectName(QStringLiteral("fpSpreadPreview1"));
        preview.resize(800, 600);
        preview.SetSpread(&grid);
        preview.show();
        // Page sizes are compared with the viewport, so the window must be up first; a failed
        // ASSERT here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    QSizeF ViewportSize() const { return QSizeF(preview.viewport()->size()); }
};

TEST_F(Preview, ZoomChoicesSetTheViewTypeAndItsValues)
{
    // The cases run in order on one preview and build on each other: choice 6 sets 10 percent, and
    // choices 7 to 13 must leave that 10 in place.
    struct Case {
        int index;
        PageViewType type;
        int percentage, across, down;
    } cases[] = {
        {0, PageViewType::Percentage, 200, 1, 1}, {1, PageViewType::Percentage, 150, 1, 1},
        {2, PageViewType::Percentage, 100, 1, 1}, {3, PageViewType::Percentage, 75, 1, 1},
        {4, PageViewType::Percentage, 50, 1, 1},  {5, PageViewType::Percentage, 25, 1, 1},
        {6, PageViewType::Percentage, 10, 1, 1},  {7, PageViewType::PageWidth, 10, 1, 1},
        {8, PageViewType::PageHeight, 10, 1, 1},  {9, PageViewType::WholePage, 10, 1, 1},
        {10, PageViewType::Multiple, 10, 2, 1},   {11, PageViewType::Multiple, 10, 3, 1},
        {12, PageViewType::Multiple, 10, 2, 2},   {13, PageViewType::Multiple, 10, 3, 2},
    };
    ASSERT_EQ(Module1::PreviewZoomChoices().size(), 14);
    EXPECT_EQ(Module1::PreviewZoomChoices()[9], QStringLiteral("Whole Page"));
    for (const auto& c : cases) {
        if (c.index == 7) { // the several-pages counts stay as they were until a several-pages choice
            preview.SetPageMultiCntH(1);
            preview.SetPageMultiCntV(1);
        }
        Module1::SetPreviewZoom(preview, c.index);
        EXPECT_EQ(preview.ViewType(), c.type) << c.index;
        EXPECT_EQ(preview.PageViewPercentage(), c.percentage) << c.index;
        EXPECT_EQ(preview.PageMultiCntH(), c.across) << c.index;
        EXPECT_EQ(preview.PageMultiCntV(), c.down) << c.index;
        // One rectangle for each page on view: choice 13 shows 3 across and 2 down, so 6.
        EXPECT_EQ(int(preview.PageRects().size()), c.across * c.down) << c.index;
    }
    // These are the first indexes beyond either end of 0 to 13; the state left by choice 13 must
    // stand.
    for (int outside : {-1, 14}) {
        Module1::SetPreviewZoom(preview, outside);
        EXPECT_EQ(preview.ViewType(), PageViewType::Multiple);
        EXPECT_EQ(preview.PageMultiCntH(), 3);
    }
}

TEST_F(Preview, EachViewSizesThePageAsItsNameSays)
{
    const QSizeF page = LetterPageTwips(1);
    // At 100 percent an inch of paper takes the screen's logical dots per inch: at 96 dpi, 8.5
    // inches make 816 pixels, and 408 at half size.
    const double dpi = preview.logicalDpiX();
    Module1::SetPreviewZoom(preview, 2); // 100 %
    EXPECT_NEAR(preview.PageRects()[0].width(), 8.5 * dpi, 1);
    Module1::SetPreviewZoom(preview, 4); // 50 %
    EXPECT_NEAR(preview.PageRects()[0].width(), 4.25 * dpi, 1);
    Module1::SetPreviewZoom(preview, 7); // page width
    // Fitting to width or height leaves 24 pixels of the viewport free in that direction; the
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(preview.PageRects()[0].width(), ViewportSize().width() - 24, 1);
    Module1::SetPreviewZoom(preview, 8); // page height
    EXPECT_NEAR(preview.PageRects()[0].height(), ViewportSize().height() - 24, 1);
    Module1::SetPreviewZoom(preview, 9); // whole page: all of it inside the viewport
    const QRectF whole = preview.PageRects()[0];
    EXPECT_TRUE(QRectF(QPointF(0, 0), ViewportSize()).contains(whole));
    EXPECT_NEAR(whole.width() / whole.height(), page.width() / page.height(), 0.01);
    Module1::SetPreviewZoom(preview, 12); // four pages, two across and two down, side by side
    const auto four = preview.PageRects();
    ASSERT_EQ(four.size(), 4u);
    // Rectangles run left to right and then down, so index 2 lies below index 0; the strict
    // comparison demands a gap between pages.
    EXPECT_LT(four[0].right(), four[1].left());
    EXPECT_LT(four[0].bottom(), four[2].top());
    for (const auto& r : four) EXPECT_TRUE(QRectF(QPointF(0, 0), ViewportSize()).contains(r));
    EXPECT_FALSE(preview.grab().isNull()); // pages draw
}

TEST_F(Preview, PagesStepAndTheZoomSwitchToggles)
{
    QSignalSpy changed(&preview, &SpreadPreview::PageChange);
    const int count = preview.PageCount();
    // With fewer than four pages, the step to page 3 could not be told from stopping at the last
    // page.
    ASSERT_GE(count, 4);
    Module1::SetPreviewZoom(preview, 10);
    // Choice 10 shows two pages at a time, so the step goes from page 1 to page 3.
    preview.SetPageCurrent(preview.PageCurrent() + preview.PagesPerScreen());
    EXPECT_EQ(preview.PageCurrent(), 3);
    EXPECT_EQ(grid.PrintCurrentPage(), 3);
    preview.SetPageCurrent(count + 5);
    EXPECT_EQ(preview.PageCurrent(), count);
    preview.SetPageCurrent(-3);
    EXPECT_EQ(preview.PageCurrent(), 1);
    // One signal for each real change: 1 to 3, 3 to the last page, and back to 1. The two
    // out-of-range requests are limited first and still count.
    EXPECT_EQ(changed.count(), 3);

    Module1::SetPreviewZoom(preview, 9);
    const double whole = preview.Scale();
    // The same call enlarges the view and, made again, returns to exactly the earlier scale.
    preview.SetZoomState(3);
    EXPECT_GT(preview.Scale(), whole);
    preview.SetZoomState(3);
    EXPECT_DOUBLE_EQ(preview.Scale(), whole);
}

TEST_F(Preview, TheSharedProcedureReachesThePreviewWindowsControl)
{
    Module1::SetPreviewTarget(nullptr);
    Module1::SetPreviewZoom(9); // no preview window known: nothing happens
    EXPECT_EQ(preview.ViewType(), PageViewType::Percentage);
    int asked = 0;
    Module1::SetPreviewTarget([&] {
        ++asked;
        return &preview;
    });
    Module1::SetPreviewZoom(13);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(preview.ViewType(), PageViewType::Multiple);
    EXPECT_EQ(preview.PagesPerScreen(), 6);
    Module1::SetPreviewZoom(14);
    // Choice 14 is refused before the target is asked for, so the count stays at 1.
    EXPECT_EQ(asked, 1);
    // The lambda holds references to a local and to the fixture, so it must be gone before they
    // are.
    Module1::SetPreviewTarget(nullptr);
}

} // namespace
