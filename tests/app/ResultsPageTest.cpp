// The results window as the user meets it: opened from the menu's "Results", its pages and controls
// by name, and a show and an event clicked through to the page with the contestant's name.
#include "AppFixture.h"
#include "app/frmMenu.h"

#include "core/Lookups.h"
#include "platform/PageBrowser.h"
#include "results/frmResults.h"
#include "support/ActiveWindow.h"
#include "support/OnView.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using ResultsPageTest = AppTest;

// One event with a single entry that has a time, enough for a results page with one name on it.
// The last show isn't set here; the test does that itself after calling this.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType) values (1, 1, 0, 'Barrels', 'Time', 1, 1, 'None')"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'O''Neil', 'Al')"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, EntryNumber, FinalTime, "
                                    "TimeStatus, RunStatus) values (1, 1, 1, 1, '12', 15.25, 'OK', 5)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) "
                                    "values (1, 1, 1, 1, 1)"));
}

// Null has two causes: the frame did not become active, or the click left a page of another type
// in front. The page is read right after the click, so the menu has to switch pages before the
// click returns.
frmResults* OpenResults(frmFrame& f)
{
    if (!ActiveWindow::Show(f)) return nullptr;
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdResults")), Qt::LeftButton);
    return qobject_cast<frmResults*>(f.PageArea->currentWidget());
}

// Gives the texts in tab order and as they are stored, with ampersands still doubled, so expected
// lists must be written the same way.
QStringList Tabs(const QTabWidget* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
}

// Goes from the menu to the finished page in the order a user would. The tab has to be changed
// before the tree can be clicked, and the tree clicked before the browser has anything to show.
TEST_F(ResultsPageTest, TheResultsButtonOpensThePageAndAnEventShowsItsResults)
{
    UseDatabase([] {
        Fill();
        Module1::SetLastShow(1);
    });
    frmFrame& frame = Start();
    frmResults* page = OpenResults(frame);
    ASSERT_TRUE(page);
    // The lookup goes through nested children, so it doesn't matter which tab holds a control. A
    // missing name is reported and the loop goes on, so one run lists them all.
    for (const char* name :
         {"vaTabPro1", "vaTabPro2", "lstShows", "trvEvents", "lblLoading", "lstShowItems", "cmdAddShowItems", "cmdRemoveShowDisplay",
          "lstShowDisplay", "optRank", "optDraw", "chkGoReport", "chkUseOn", "txtTitle", "cmdRecalc", "cmdPrint", "cmdExportResults",
          "WebBrowser1", "vaspread2", "fpSpread6", "UpDown1", "txtNoOfDivisions", "lblSelectDivision", "fpPp", "cmdPrintPP",
          "cmdApply", "cmdExportOFX", "fpSpread1", "cbxRace", "cbxRRShow", "fpSpread3", "fpSpread4", "dtPicker1", "lblEvent",
          "lblFormat", "lblAmt", "lblNoOfContest", "lblNoOfJudges", "lblNoOfEntries", "lblMaxDiv"})
        EXPECT_NE(page->findChild<QWidget*>(name), nullptr) << name;
    auto* outer = page->findChild<QTabWidget*>("vaTabPro1");
    auto* inner = page->findChild<QTabWidget*>("vaTabPro2");
    EXPECT_EQ(Tabs(outer), (QStringList{"Results", "Average", "Round Robin"}));
    // The doubled ampersand is how Qt writes a plain one in a tab text; a single one would mark a
    // shortcut key.
    EXPECT_EQ(Tabs(inner), (QStringList{"Results", "Payouts && Points", "Payoffs"}));
    // The page opens on its second tab, so the test has to bring "Results" forward itself.
    EXPECT_EQ(outer->tabText(outer->currentIndex()), "Average");
    // Checked here with "Average" in front and again at the end with "Results" in front and
    // filled.
    EXPECT_TRUE(OnView::CoveredControls(page).isEmpty()) << OnView::CoveredControls(page).join("; ").toStdString();

    outer->setCurrentIndex(0);
    auto* shows = page->findChild<QListWidget*>("lstShows");
    ASSERT_EQ(shows->count(), 1);
    // The show is already selected without a click, which follows from the last show set in the
    // database.
    EXPECT_EQ(shows->currentRow(), 0);
    auto* tree = page->findChild<QTreeWidget*>("trvEvents");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* event = tree->topLevelItem(0);
    const QRect box = tree->visualItemRect(event);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport. Sent to
    // the tree itself, it would be off by the frame and heading.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    auto* browser = page->findChild<PageBrowser*>("WebBrowser1");
    // Compared as plain text, so the markup around the name plays no part. The apostrophe must
    // come through both the database and the page unchanged.
    EXPECT_TRUE(browser->toPlainText().contains("O'Neil, Al")) << browser->toPlainText().toStdString();
    // The check stops after "Results " because the rest of the file name is left open.
    EXPECT_TRUE(QFileInfo(browser->ShownFile()).fileName().startsWith("Results ")) << browser->ShownFile().toStdString();
    EXPECT_TRUE(OnView::CoveredControls(page).isEmpty()) << OnView::CoveredControls(page).join("; ").toStdString();
}

} // namespace
