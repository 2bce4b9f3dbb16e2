// "Create Go's" at its opening size: it opens over the main window beside the menu, and the ranked
// teams it loads show their names in view, in columns that fit their texts.
#include "AppFixture.h"
#include "app/frmMenu.h"

#include "core/Lookups.h"
#include "platform/grid/Spread.h"
#include "results/frmPenGo.h"
#include "support/ActiveWindow.h"
#include "support/OnView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using ResultsCreateGosWindowTest = AppTest;

// One roping event with two entries of two contestants, which makes four rows in the ranked list.
// "Montgomery-Whitfield, Alexandra" is by far the longest name and decides whether the contestant
// column is wide enough.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    // EventNoOfContestants is 2 and has to agree with the two EventDrawContestants rows given to
    // both entries below.
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventDate, EventStockReq) values "
                                    "(1, 1, 0, 'Team Roping', 'Roping', 1, 2, 'None', '2008-06-14', 'Contestant Horse')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'Montgomery-Whitfield', 'Alexandra'), "
                                    "(2, 'Ray', 'Bo'), (3, 'Fox', 'Cy'), (4, 'Day', 'Di')"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, DrawNumber, EntryNumber, GoRaceId, "
                                    "GoEventId, GoEventDrawId, RunStatus, FinalTime) values (1, 1, 1, 1, 1, '12', 1, 1, 1, 5, 15.5), "
                                    "(1, 1, 2, 2, 2, '14', 1, 1, 2, 5, 14.25)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description) "
                                    "values (1, 1, 1, 1, 1, 'Header'), (1, 1, 1, 2, 2, 'Heeler'), (1, 1, 2, 1, 3, 'Header'), "
                                    "(1, 1, 2, 2, 4, 'Heeler')"));
    Module1::SetLastShow(1);
}

// Gives the first visible window of this type, or null. A window left open by an earlier test
// would be found too, which is why the test below closes its own.
frmPenGo* OpenWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* pen = qobject_cast<frmPenGo*>(w); pen && pen->isVisible()) return pen;
    return nullptr;
}

// Measures the window at the size it opens with, so nothing here may resize it before the checks.
TEST_F(ResultsCreateGosWindowTest, OpensOverTheMainWindowWithTheTeamsNamesInView)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    ASSERT_TRUE(ActiveWindow::Show(f));
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdDraw")), Qt::LeftButton);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("cmdGo")), Qt::LeftButton);
    frmPenGo* pen = OpenWindow();
    ASSERT_TRUE(pen);
    // Position and size are dependable once the window system has put the window on screen, so the
    // measuring waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pen));

    // Beside the menu and under the header, within the main window.
    const QRect main(f.mapToGlobal(QPoint(0, 0)), f.size());
    // Taken the same way as the main rectangle, from the inner area without the title bar, so the
    // two can be compared in screen coordinates.
    const QRect opened(pen->mapToGlobal(QPoint(0, 0)), pen->size());
    // Just the top left corner has to lie inside; the window may reach past the main window's
    // right or bottom edge.
    EXPECT_TRUE(main.contains(opened.topLeft())) << opened.x() << "," << opened.y();
    // Takes the menu to stand at the left edge: with the main window at 100 and a menu 150 wide,
    // the window must start at 250 or later.
    EXPECT_GE(opened.left(), main.left() + f.Menu->width());
    EXPECT_LT(opened.width(), main.width());

    auto* teams = pen->findChild<Grid::Spread*>(QStringLiteral("fpSpread3"));
    pen->findChild<Grid::Spread*>(QStringLiteral("fpSpread4"))->Sheet().SetText(1, 1, QStringLiteral("1"));
    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("cmdSel")), Qt::LeftButton);
    // Two entries times two contestants. Asserted, since column checks on an empty grid would pass
    // without meaning.
    ASSERT_EQ(teams->Sheet().MaxRows(), 4);
    // Lets pending layout work finish before column positions are read.
    QApplication::processEvents();
    const QTableView* view = teams->View();
    for (int col : {5, 6}) { // "Contestant", "Stock"
        SCOPED_TRACE(col);
        // Sheet columns count from 1 and the view's from 0, so sheet column 5 is view column 4.
        EXPECT_FALSE(view->isColumnHidden(col - 1));
        // Position plus width is the column's right edge within the viewport. A column at 300 that
        // is 120 wide needs a viewport of at least 420 to be seen whole without scrolling.
        EXPECT_LE(view->columnViewportPosition(col - 1) + view->columnWidth(col - 1), view->viewport()->width());
    }
    EXPECT_EQ(OnView::CutColumns(*teams), QStringList{});
    EXPECT_EQ(OnView::CoveredControls(pen), QStringList{});
    // Leaves no visible window behind for a later OpenWindow to pick up.
    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
}

} // namespace
