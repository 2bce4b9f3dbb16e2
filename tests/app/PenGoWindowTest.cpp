// "Create Go's" from the draw page: its "Go's" button opens the window for the page's show, and one
// go is made through "Load Contestants", "Load" and "Create Go". From the run page, the go made is
// in the page's events tree once the window closes.
#include "RunPage.h"

#include "app/frmHeader.h"
#include "draw/frmDraw.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"
#include "results/frmPenGo.h"
#include "support/OnView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using PenGoWindowTest = AppTest;

// Handed to UseDatabase before Start, so the rows are there when the frame comes up. It holds one
// event with two entries that already have times, the smallest show in which a new go has an order
// to get right.
void Fill()
{
    // RaceId is left to the database, while the rows below name show 1, so this must be the first
    // show in the table.
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventDate) values (1, 1, 0, 'Barrels', 'Time', 1, 1, 'None', '2008-06-14')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'O''Neil', 'Al'), (2, 'Ray', 'Bo')"));
    // Entry 2 was stored second but has the lower time, 14.25 against 15.5, so stored order and
    // order of time give different lists. The three Go columns of both rows point back at the
    // row's own keys.
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, DrawNumber, EntryNumber, GoRaceId, "
                                    "GoEventId, GoEventDrawId, RunStatus, FinalTime) values (1, 1, 1, 1, 1, '12', 1, 1, 1, 5, 15.5), "
                                    "(1, 1, 2, 2, 2, '14', 1, 1, 2, 5, 14.25)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) values "
                                    "(1, 1, 1, 1, 1), (1, 1, 2, 1, 2)"));
    // The tests pick no show by hand, yet expect "Spring Show" to be the one in use.
    Module1::SetLastShow(1);
}

// A click on a Go's button returns no pointer to what it opened, so the window is looked up among
// the application's top-level widgets. The visibility test passes over a window that was closed
// but not yet destroyed. Null means nothing opened, and the callers assert on it.
frmPenGo* OpenWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* pen = qobject_cast<frmPenGo*>(w); pen && pen->isVisible()) return pen;
    return nullptr;
}

// Both entries of "Barrels" into a new go named so, through the window's own buttons.
void MakeGo(frmPenGo& pen, const QString& name)
{
    // Cells are addressed column first, then row: the 1 goes into the first column of the
    // "Barrels" row and marks it as chosen for cmdSel.
    pen.findChild<Grid::Spread*>(QStringLiteral("fpSpread4"))->Sheet().SetText(1, 1, QStringLiteral("1"));
    QTest::mouseClick(pen.findChild<QPushButton*>(QStringLiteral("cmdSel")), Qt::LeftButton);
    // Works on the contestants that cmdSel has just listed, so the two clicks can't change places.
    QTest::mouseClick(pen.findChild<QPushButton*>(QStringLiteral("cmdLoad")), Qt::LeftButton);
    QTest::keyClicks(pen.findChild<QLineEdit*>(QStringLiteral("txtGoName")), name);
    QTest::mouseClick(pen.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
}

// Counts the tree's "Finals" items at two moments, after the go is stored and after the window is
// closed, to show that it's the closing that refreshes the page.
TEST_F(PenGoWindowTest, TheRunPagesTreeTakesInTheGoWhenTheScreenCloses)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmRunRace* page = RunPage::Open(f);
    ASSERT_TRUE(page);
    QTreeWidget* tree = page->Controls().TreeView1;
    // Without MatchRecursive the search would stop at the top level, where the events stand, and
    // miss a go beneath one. The lambda holds the tree and not its items, so it still counts
    // rightly after the items are rebuilt.
    const auto listed = [tree] { return tree->findItems(QStringLiteral("Finals"), Qt::MatchExactly | Qt::MatchRecursive).size(); };
    QTest::mouseClick(page->Controls().cmdPenGo, Qt::LeftButton);
    frmPenGo* pen = OpenWindow();
    ASSERT_TRUE(pen);
    // Comes before the go is made, since the message list is compared whole below.
    Ask::ClearScript();
    MakeGo(*pen, QStringLiteral("Finals"));
    // Asserted, because without a stored go the two counts would prove nothing.
    ASSERT_EQ(Ask::ShownMessages(), QStringList{"Go 'Finals' Created"});
    EXPECT_EQ(listed(), 0); // while the window is open the page stays as it was

    // Closing through CancelButton doesn't undo the go made before it.
    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(f.Header->lblHeader->text(), "Run Event");
}

TEST_F(PenGoWindowTest, TheDrawPagesGoButtonOpensTheScreenAndAGoIsMade)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    // The other test gets this from RunPage::Open. Here the page is opened by hand, so the frame
    // has to be made active first.
    ASSERT_TRUE(ActiveWindow::Show(f));
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdDraw")), Qt::LeftButton);
    auto* page = qobject_cast<frmDraw*>(f.PageArea->currentWidget());
    ASSERT_TRUE(page);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdGo")), Qt::LeftButton);
    frmPenGo* pen = OpenWindow();
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->findChild<QLabel*>(QStringLiteral("lblShow"))->text(), "Spring Show");
    // Kept as a reference because the same sheet is read again once the go is made, when it must
    // have gained a row.
    Grid::SpreadSheet& events = pen->findChild<Grid::Spread*>(QStringLiteral("fpSpread4"))->Sheet();
    ASSERT_EQ(events.MaxRows(), 1);
    EXPECT_EQ(events.Text(2, 1), "Barrels");
    EXPECT_EQ(OnView::CoveredControls(pen), QStringList{});

    events.SetText(1, 1, QStringLiteral("1"));
    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("cmdSel")), Qt::LeftButton);
    EXPECT_EQ(pen->findChild<Grid::Spread*>(QStringLiteral("fpSpread3"))->Sheet().MaxRows(), 2);
    // Nothing is typed into this box: the selection fills it, and two entries give "2".
    EXPECT_EQ(pen->findChild<QLineEdit*>(QStringLiteral("txtNumber"))->text(), "2");
    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("cmdLoad")), Qt::LeftButton);
    // Bo Ray's 14.25 puts him in row 1, ahead of the 15.5 that was stored first.
    EXPECT_EQ(pen->findChild<Grid::Spread*>(QStringLiteral("fpSpread2"))->Sheet().Text(3, 1), "Ray, Bo");
    QTest::keyClicks(pen->findChild<QLineEdit*>(QStringLiteral("txtGoName")), QStringLiteral("Finals"));
    // The name reaches this grid as it is typed, before OKButton is pressed.
    EXPECT_EQ(pen->findChild<Grid::Spread*>(QStringLiteral("fpSpread1"))->Sheet().Text(2, 1), "Finals");
    Ask::ClearScript();
    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Go 'Finals' Created"});
    // The go is stored as an event of its own, with the number after that of "Barrels", and takes
    // over both entries.
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from EventDraw where RaceId = 1 and EventId = 2")).IntValue(0), 2);
    // The go is listed in the row below its event. The leading spaces are part of the cell's text
    // and set it in.
    EXPECT_EQ(events.Text(2, 2), "          Finals");
    EXPECT_TRUE(pen->findChild<QLineEdit*>(QStringLiteral("txtGoName"))->text().isEmpty());

    QTest::mouseClick(pen->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
    // The pointer is read after the close, so closing must hide the window without destroying it
    // on the spot.
    EXPECT_FALSE(pen->isVisible());
}

} // namespace
