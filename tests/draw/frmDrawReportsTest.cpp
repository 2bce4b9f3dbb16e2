// The "Draw Reports" tab as the user meets it: columns moved by double click, Calc into the viewer,
// and a scope with nothing in it clearing the viewer with a message.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "platform/grid/Spread.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the reports tab with mouse events on an event of three entries, drawn 1 to 3, so that the
// wiring from the lists and buttons to the viewer is exercised. Both tests first fill the viewer
// through Calc and then make a second Calc yield nothing, since only a viewer that held a sheet
// can show that it was cleared.
class frmDrawReportsTest : public DrawPageTest {
protected:
    void SetUp() override
    {
        DrawPageTest::SetUp();
        show = AddShow("Spring Show");
        event = AddEvent(show, "Barrels");
        for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"DrawNumber", id}, {"EntryNumber", "0"}});
        OpenReportsTab(show, event);
    }
    // Item rectangles are in viewport coordinates, so the clicks go to the viewport and not to the
    // list itself. The function returns void because ASSERT_EQ needs that, and a failed assertion
    // leaves only this helper, not the calling test.
    static void DoubleClick(QListWidget* list, const QString& text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        const QPoint at = list->visualItemRect(items[0]).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList Items(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    qint64 show = 0;
    int event = 0;
};

TEST_F(frmDrawReportsTest, CalcShowsTheSheetAndAnEmptyScopeClearsIt)
{
    auto* selected = Find<QListWidget>("lstDisplay");
    DoubleClick(Find<QListWidget>("lstSource"), "Team #");
    EXPECT_EQ(Items(selected), QStringList({"Name", "Draw #", "Team #"}));
    // "Name" cannot be moved out of the chosen columns, so the double click changes nothing.
    DoubleClick(selected, "Name");
    EXPECT_EQ(Items(selected), QStringList({"Name", "Draw #", "Team #"}));

    auto* viewer = Find<Report::ReportViewer>("ARViewer21");
    OnView::ClickCell(*Find<Grid::Spread>("fpSpread4"), 1, 1);
    QTest::mouseClick(Find<QWidget>("cmdDrawCalc"), Qt::LeftButton);
    ASSERT_TRUE(viewer->Shown());
    EXPECT_TRUE(viewer->Shown()->pages.at(0).FindText("Rider2, No1"));
    EXPECT_FALSE(Find<QLabel>("lblWorking")->isVisible());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    // This option leaves no entry in scope. The sheet from the first Calc must go, and the message
    // tells why.
    QTest::mouseClick(Find<QRadioButton>("OptOdd"), Qt::LeftButton);
    QTest::mouseClick(Find<QWidget>("cmdDrawCalc"), Qt::LeftButton);
    EXPECT_FALSE(viewer->Shown());
    EXPECT_EQ(Ask::ShownMessages(), QStringList({"No entries to show for this selection."}));
}

TEST_F(frmDrawReportsTest, AFailedReadClearsTheViewerWithItsReason)
{
    auto* viewer = Find<Report::ReportViewer>("ARViewer21");
    OnView::ClickCell(*Find<Grid::Spread>("fpSpread4"), 1, 1);
    QTest::mouseClick(Find<QWidget>("cmdDrawCalc"), Qt::LeftButton);
    ASSERT_TRUE(viewer->Shown());

    ExpectSqlFailures();
    // The table is dropped only after one Calc has succeeded, so the second read fails while a
    // sheet is showing.
    Sql("drop table MemberRating");
    QTest::mouseClick(Find<QWidget>("cmdDrawCalc"), Qt::LeftButton);
    EXPECT_FALSE(viewer->Shown());
    EXPECT_FALSE(Find<QLabel>("lblWorking")->isVisible());
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    // Only the start of the message is fixed, because the rest is the reason for the failure.
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The draw sheet could not be read: ")) << Ask::ShownMessages()[0].toStdString();
}

} // namespace
