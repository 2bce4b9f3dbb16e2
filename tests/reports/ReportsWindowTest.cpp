/*
 * Drives the reports page as a user would, from its entry in the page list to a report in the
 * viewer. One rider's run goes into the test database first; then the page is shown, a top-N
 * number is typed and removed, and a button click runs the calculation. Controls are found by
 * object name, so renaming one in the form breaks the test.
 */
#include "StandingsFixture.h"

#include "app/Pages.h"
#include "platform/report/ReportViewer.h"
#include "reports/frmReports.h"
#include "support/OnView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class ReportsWindow : public StandingsDb {};

TEST_F(ReportsWindow, TheMenuOpensThePageAndCalculateFillsTheViewer)
{
    const int e = AddClassEvent(spring, "Barrels", "Open", "2024-04-01 00:00:00");
    AddRun(spring, e, ann, "Header", 10, 100);
    std::unique_ptr<Page> made(FindPage("Reports")->create());
    auto* page = qobject_cast<frmReports*>(made.get());
    ASSERT_TRUE(page);
    page->resize(1300, 900);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    auto* tabs = page->findChild<QTabWidget*>("vaTabPro1");
    ASSERT_TRUE(tabs);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Standings", "Standard", "Fees", "Team", "Individual"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(OnView::CoveredControls(tabs->widget(0)).isEmpty());

    auto* topn = page->findChild<QLineEdit*>("txtTopn");
    // Selecting the old text makes the typed 2 replace it. The Backspace below then leaves the box
    // empty, which turns the filters on again.
    topn->selectAll();
    QTest::keyClicks(topn, "2");
    EXPECT_FALSE(page->findChild<QComboBox*>("cbxStandAssoc")->isEnabled());
    EXPECT_FALSE(page->findChild<QLineEdit*>("txtEarningsNo")->isEnabled());
    QTest::keyClick(topn, Qt::Key_Backspace);
    EXPECT_TRUE(page->findChild<QComboBox*>("cbxStandAssoc")->isEnabled());
    EXPECT_EQ(page->findChild<QComboBox*>("cbxStandCategory")->currentText(), "All");

    auto* viewer = page->findChild<Report::ReportViewer*>("ARViewer21");
    ASSERT_TRUE(viewer);
    // Nothing is shown before the click, so the next check proves that the click itself delivered
    // the document.
    EXPECT_FALSE(viewer->Shown());
    QTest::mouseClick(page->findChild<QPushButton*>("cmdEventStandings"), Qt::LeftButton);
    ASSERT_TRUE(viewer->Shown());
    EXPECT_TRUE(viewer->Shown()->pages[0].FindText("Adams"));
}
