/*
 * Drives the real reports window through its tabs with mouse clicks and list choices, and checks
 * that the page logic reaches the controls. SetUp redirects output, printing and messages before
 * it creates the window, so that clicks neither open dialogs nor write outside the test folder. A
 * test opens a tab, picks a show, clicks the buttons and reads what the viewer, browser or grid
 * shows. Controls are looked up by object name, so renaming one breaks the tests.
 */
#include "ShowTotalsFixture.h"

#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/PageBrowser.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "platform/report/ReportViewer.h"
#include "reports/frmReports.h"
#include "support/OnView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

class ReportsTabsWindow : public ShowTotalsDb {
protected:
    // Held by pointer so that TearDown can destroy the window before the base class takes the
    // database down.
    std::unique_ptr<frmReports> page;
    // Owned by the window, as Qt children are, and not valid once the page has been reset.
    QTabWidget* tabs = nullptr;

    void SetUp() override
    {
        ShowTotalsDb::SetUp();
        Module1::OutputPath = Folder();
        Printer::SetPdfFolder(Folder());
        Printer::ClearWritten();
        Ask::SetScripted(true);
        page = std::make_unique<frmReports>();
        // A fixed size keeps the checks for covered controls and cut columns from depending on the
        // default window size.
        page->resize(1300, 900);
        page->show();
        // A fatal failure here ends SetUp, and the test body is then not run, so it never meets
        // the null tabs pointer.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        tabs = page->findChild<QTabWidget*>("vaTabPro1");
    }
    void TearDown() override
    {
        page.reset();
        Printer::SetPdfFolder(QString());
        Clock::Set({});
        ShowTotalsDb::TearDown();
    }
    template <typename W> W* Get(const char* name)
    {
        W* w = page->findChild<W*>(name);
        // The fatal ASSERT form can't be used in a function that returns a value, so a missing
        // control is reported here and null is returned.
        EXPECT_TRUE(w) << name;
        return w;
    }
    void Open(int tab)
    {
        tabs->setCurrentIndex(tab);
        // The tab's layout has to settle before the positions of its controls can be compared.
        QApplication::processEvents();
        EXPECT_TRUE(OnView::CoveredControls(tabs->widget(tab)).isEmpty())
            << OnView::CoveredControls(tabs->widget(tab)).join('\n').toStdString();
    }
    void Pick(QComboBox* box, qint64 show)
    {
        // Spring has its own name here, and any other id selects the Fall Show.
        const int i = box->findText(show == spring ? "Spring Show" : "Fall Show");
        box->setCurrentIndex(i);
        // Qt emits activated only when a user chooses an entry, not for setCurrentIndex, so the
        // signal is sent by hand to run the page's handler.
        emit box->activated(i);
    }
};

TEST_F(ReportsTabsWindow, StandardTreeClickAndGo)
{
    Open(1);
    // The guide labels, top to bottom, as the page gives them.
    QStringList guide;
    // Looking at direct children only keeps labels that belong to nested controls out of the list.
    for (const QLabel* label : tabs->widget(1)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) guide << label->text();
    EXPECT_EQ(guide, (QStringList{"1. Select a Report", "2. Select a Show (if enabled)", "Select an Event (if enabled)",
                                  "4. Press Go to generate report"}));
    auto* tree = Get<QTreeWidget>("TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    QTreeWidgetItem* shows = tree->topLevelItem(0);
    // The first category is selected and open from the start, so its reports can be clicked
    // without expanding it.
    EXPECT_EQ(tree->currentItem(), shows);
    EXPECT_TRUE(shows->isExpanded());
    ASSERT_EQ(shows->childCount(), 3);
    EXPECT_FALSE(shows->icon(0).isNull());
    EXPECT_FALSE(shows->child(0)->icon(0).isNull());

    auto* events = Get<QComboBox>("cbxRptEvents");
    Pick(Get<QComboBox>("cbxRptShows"), spring);
    EXPECT_EQ(events->count(), 3);
    QTreeWidgetItem* points = shows->child(2);
    // The rectangle of a tree item is given in the viewport's coordinates, so the click goes to
    // the viewport and not to the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(points).center());
    EXPECT_FALSE(events->isEnabled());
    EXPECT_EQ(events->currentText(), "All");
    QTest::mouseClick(Get<QPushButton>("cmdCreateReport"), Qt::LeftButton);
    auto* viewer = Get<Report::ReportViewer>("ARV");
    ASSERT_TRUE(viewer->Shown());
    EXPECT_TRUE(viewer->Shown()->pages[0].FindText("Points Report for: "));
    EXPECT_TRUE(viewer->Shown()->pages[0].FindText("Spring Show"));
}

TEST_F(ReportsTabsWindow, FeeReportShowsThePageAndPrintsItWithoutADialog)
{
    Clock::Set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    AddFee(spring, 4, "Stall", 30);
    Charge(spring, ann, 4, 2);
    Open(2);
    Pick(Get<QComboBox>("cbxShows2"), spring);
    auto* fees = Get<Grid::Spread>("fpFees");
    // The one fee added above gives one row, whose first cell is set before the report is
    // requested.
    ASSERT_EQ(fees->Sheet().MaxRows(), 1);
    fees->Sheet().SetValue(1, 1, 1);
    QTest::mouseClick(Get<QPushButton>("cmdFees"), Qt::LeftButton);
    auto* browser = Get<PageBrowser>("WebBrowser3");
    // The file name carries the date set on the clock, with dashes because slashes would split the
    // path.
    EXPECT_EQ(browser->ShownFile(), QDir(Folder()).filePath("Fee Report 3-5-2024.htm"));
    EXPECT_TRUE(browser->toPlainText().contains("Adams, Ann"));
    QTest::mouseClick(Get<QPushButton>("cmdPrintStd"), Qt::LeftButton);
    EXPECT_EQ(Printer::Written().size(), 1);
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
}

TEST_F(ReportsTabsWindow, TeamAndIndividualCalcAndPrint)
{
    struct Case {
        int tab;
        const char *shows, *calc, *print, *grid, *firstName;
        // The team grid has 6 rows for Red Team, an empty one and 5 for Blue Team, 12 in all. The
        // member grid has 4 + 4 + 3 + 2 = 13.
        int rows;
    } cases[] = {{3, "cbxTeamRace", "cmdTeam", "cmdPrintTeam", "fpSpread2", "Red Team", 12},
                 {4, "cbxIndivRace", "cmdCalcIndiv", "cmdPrintIndiv", "fpSpread3", "Adams, Ann", 13}};
    for (const Case& c : cases) {
        Open(c.tab);
        Pick(Get<QComboBox>(c.shows), spring);
        // Ordering by name puts Ann in the first row; without this click Dee would lead with her
        // three valid runs.
        if (c.tab == 4) QTest::mouseClick(Get<QCheckBox>("chkByName"), Qt::LeftButton);
        QTest::mouseClick(Get<QPushButton>(c.calc), Qt::LeftButton);
        auto* grid = Get<Grid::Spread>(c.grid);
        EXPECT_EQ(grid->Sheet().MaxRows(), c.rows) << c.grid;
        EXPECT_EQ(grid->Sheet().Text(1, 1), c.firstName) << c.grid;
        EXPECT_TRUE(OnView::CutColumns(*grid).isEmpty()) << OnView::CutColumns(*grid).join('\n').toStdString();
        QTest::mouseClick(Get<QPushButton>(c.print), Qt::LeftButton);
    }
    // One file from each of the two print buttons.
    EXPECT_EQ(Printer::Written().size(), 2);
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
}
