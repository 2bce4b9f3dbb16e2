// The run page's entry panel at the size the main window opens with: OK, N/T and "Next up" in view
// before and after an event loads, and the ranking summary's columns whole within its width.
#include "RunFixture.h"

#include "core/Twips.h"
#include "platform/grid/Spread.h"
#include "run/frmRunRace.h"
#include "support/OnView.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using RunPanelOnViewTest = RunTest;

// The page area of the main window at its first size (15360 x 10935 twips): less the menu strip
// at its left, the header strip above it and the status bar below.
QSize DefaultPageArea() { return {Twips::ToPixels(15360 - 2160), Twips::ToPixels(10935 - 600) - QStatusBar().sizeHint().height()}; }

// The buttons the scrolled panel does not show whole.
QStringList OutOfView(const frmRunRaceControls& c)
{
    auto* scroll = qobject_cast<QScrollArea*>(c.cmdRunOk->parentWidget()->parentWidget()->parentWidget());
    if (!scroll) return {"no scrolled panel"};
    QStringList out;
    for (QPushButton* b : {c.cmdRunNoTime, c.cmdRunOk, c.cmdNextUp}) {
        const QRect r(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
        if (!scroll->viewport()->rect().contains(r)) out << b->objectName();
    }
    return out;
}

// The ranking summary's shown columns that reach past its view's right edge.
QStringList PastTheEdge(Grid::Spread& grid)
{
    QTableView* view = grid.View();
    QStringList past;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c) && view->columnViewportPosition(c) + view->columnWidth(c) > view->viewport()->width())
            past << grid.SheetAt(grid.ActiveSheet()).Text(c + 1, 0);
    return past;
}

// The page of that show at the main window's first page size, shown.
std::unique_ptr<frmRunRace> ShownPage(qint64 show)
{
    Module1::SetLastShow(show);
    auto page = std::make_unique<frmRunRace>();
    page->resize(DefaultPageArea());
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    return page;
}

TEST_F(RunPanelOnViewTest, TheRunButtonsAndTheRankingSummaryAreWholeInViewBeforeAndAfterALoad)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Barrels", "Pen", 1);
    Set(show, event, "EventStockReq", "Contestant Horse"); // the stock list stays shown
    AddEntry(show, event, 1, {{"DrawNumber", 1}});
    const auto shown = ShownPage(show);
    frmRunRace& page = *shown;
    const frmRunRaceControls& c = page.Controls();
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "an event loaded" : "no event loaded");
        if (loaded) {
            QTreeWidgetItem* node = c.TreeView1->topLevelItem(0);
            QTest::mouseClick(c.TreeView1->viewport(), Qt::LeftButton, {}, c.TreeView1->visualItemRect(node).center());
            ASSERT_TRUE(c.lstStock->isVisible());
        }
        QApplication::processEvents();
        EXPECT_EQ(OutOfView(c), QStringList());
        EXPECT_EQ(c.fpRank->Sheet().Text(1, 0), "") << "no column letter in the corner";
        EXPECT_EQ(OnView::CutColumns(*c.fpRank), QStringList());
        EXPECT_EQ(PastTheEdge(*c.fpRank), QStringList());
    }
    EXPECT_EQ(page.size(), DefaultPageArea()) << "the panel asks for no more room than the page has";
}

// The "Perfs" tab clicked in the window: its rows (read then) are what the grid shows, spans and
// all, and another event's load starts again on "All" with "Perfs" waiting.
TEST_F(RunPanelOnViewTest, ThePerfsTabShowsItsRowsTheFirstTimeItIsClicked)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Team Roping", "Time", 2);
    const int other = AddEvent(show, "Ribbon Roping", "Time", 2);
    for (int e : {event, other}) AddPerf(show, e, 1, "Friday", 1);
    for (int id = 1; id <= 3; ++id)
        for (int e : {event, other}) AddEntry(show, e, id, {{"DrawNumber", id}, {"PerfId", 1}, {"PerfEventId", e}, {"PerfDraw", id}}, 2);
    const auto page = ShownPage(show);
    const frmRunRaceControls& c = page->Controls();
    auto* tabs = c.fpSpread10->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QTreeWidgetItem* node = c.TreeView1->topLevelItem(i);
        QTest::mouseClick(c.TreeView1->viewport(), Qt::LeftButton, {}, c.TreeView1->visualItemRect(node).center());
        QApplication::processEvents();
        ASSERT_EQ(c.fpSpread10->SheetCount(), 2);
        EXPECT_EQ(c.fpSpread10->ActiveSheet(), 1);
        EXPECT_EQ(c.fpSpread10->SheetAt(2).MaxRows(), 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QApplication::processEvents();
        Grid::SpreadSheet& perfs = c.fpSpread10->SheetAt(2);
        ASSERT_EQ(perfs.MaxRows(), 1 + 3 * 2);
        QTableView* view = c.fpSpread10->View();
        EXPECT_EQ(view->model()->rowCount(), perfs.MaxRows());
        const int first = perfs.FindRowByTag(frmRunRaceLogic::TagId, 2);
        EXPECT_EQ(view->model()->index(first - 1, frmRunRaceLogic::PerfEventDraw - 1).data().toString(), "2");
        EXPECT_EQ(view->rowSpan(first - 1, frmRunRaceLogic::PerfDraw - 1), 2);
        EXPECT_TRUE(c.fpSpread10->isVisible());
        EXPECT_TRUE(c.TreeView1->isEnabled());
    }
}

} // namespace
