// The run results view as the user meets it: opened over the main window from the run screen's call,
// its controls by name, Calculate, Print and Close driven with QTest.
#include "ResultsWindowFixture.h"

#include "app/frmFrame.h"
#include "app/frmHeader.h"
#include "app/frmMenu.h"
#include "core/Twips.h"
#include "platform/PageBrowser.h"
#include "platform/Settings.h"
#include "results/frmResultsView.h"
#include "run/frmRunRace.h"
#include "run/frmRunRaceControls.h"
#include "support/OnView.h"
#include "support/OutputFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Works with real windows: the view is opened through OpenRunResultsView or the run screen's
// button, its controls are found by object name, and mouse events drive them. Outcomes are read
// from the widgets, the settings store and the printed files.
class ResultsViewWindowTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        for (const char* key : {"RunViewL", "RunViewT", "RunViewW", "RunViewH"}) Settings::Save("FormSize", key, QString());
        show = AddShow("Spring Show");
        barrels = AddEvent(show, "Barrels");
        AddRun(show, barrels, 1, 15.25);
        // Forgets earlier output, so that the files counted in a test are its own.
        Printer::ClearWritten();
    }
    void TearDown() override
    {
        // The view goes before the main window, its parent. If a test has already closed it, the
        // pointer is null and the delete does nothing.
        delete view.data();
        frame.reset();
        ResultsWindowTest::TearDown();
    }
    // The main window, shown, with the view opened over it for that event.
    void OpenOver(int event, const QString& name)
    {
        // The main window is made once in a test. A second call therefore meets the same window,
        // and the view too if that is still open.
        if (!frame) {
            frame = std::make_unique<frmFrame>();
            frame->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        }
        view = OpenRunResultsView("Spring Show", show, event, name);
        ASSERT_TRUE(view);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.data()));
    }
    PageBrowser* Browser() const { return view->findChild<PageBrowser*>("WebBrowser1"); }
    QPushButton* Button(const char* name) const { return view->findChild<QPushButton*>(name); }

    qint64 show = 0;
    int barrels = 0;
    std::unique_ptr<frmFrame> frame;
    // Becomes null by itself when the view is destroyed, whoever deletes it. The closing tests
    // rely on that.
    QPointer<frmResultsView> view;
};

TEST_F(ResultsViewWindowTest, OpensOverTheMainWindowBesideItsStripsWithTheEventsPage)
{
    OpenOver(barrels, "Barrels");
    EXPECT_EQ(view->windowTitle(), "Run Results");
    EXPECT_EQ(view->parentWidget(), frame.get());
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::Tool)); // over the main window, not in the task bar
    for (const char* name : {"Label12", "lstShowItems", "cmdAddShowItems", "cmdRemoveShowDisplay", "Label11", "lstShowDisplay",
                             "chkUseOn", "cmdRecalc", "cmdPrint", "WebBrowser1", "cmdReturn", "lblShows", "lblRaceId",
                             "lblEventId", "lblEvent"})
        EXPECT_NE(view->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_TRUE(view->findChild<QCheckBox*>("chkUseOn")->text().startsWith("Check to use \"On gos\" as part of the ranking."));
    // No control may lie over another at the size the view opens with.
    EXPECT_TRUE(OnView::CoveredControls(view).isEmpty()) << OnView::CoveredControls(view).join("; ").toStdString();
    EXPECT_EQ(frame->Header->lblHeader->text(), "Results View");

    const QPoint origin = frame->mapToGlobal(QPoint(0, 0));
    // The menu's width and the header's height are the strips the view has to stay clear of,
    // turned into twips because the placement is reckoned in them.
    const int menu = Twips::FromPixels(frame->Menu->width()), header = Twips::FromPixels(frame->Header->height());
    EXPECT_EQ(view->pos() - origin, QPoint(Twips::ToPixels(menu + 3), Twips::ToPixels(header + 3)));
    // A pixel is 15 twips here, so the default size is 13125 / 15 = 875 by 10215 / 15 = 681
    // pixels.
    EXPECT_EQ(view->size(), QSize(Twips::ToPixels(13125), Twips::ToPixels(10215)));
    EXPECT_EQ(Settings::Get("FormSize", "RunViewW"), ""); // placing writes nothing back
    EXPECT_TRUE(Browser()->toPlainText().contains("Rider1, No1"));
    EXPECT_EQ(view->findChild<QLabel*>("lblEventId")->text(), QString::number(barrels));

    // The placing is over by now, so this resize is stored, in twips: 800 x 15 = 12000 and 600 x
    // 15 = 9000.
    view->resize(800, 600);
    EXPECT_EQ(Settings::Get("FormSize", "RunViewW"), "12000");
    EXPECT_EQ(Settings::Get("FormSize", "RunViewH"), "9000");
}

TEST_F(ResultsViewWindowTest, ASecondCallKeepsThePageUntilCalculate)
{
    const int poles = AddEvent(show, "Poles");
    AddRun(show, poles, 1, 21.5);
    OpenOver(barrels, "Barrels");
    const QPointer<frmResultsView> first = view;
    OpenOver(poles, "Poles");
    // The open view is used again; no second window appears.
    EXPECT_EQ(view, first);
    // The labels take the new event at once while the page still shows the old one, until
    // Calculate is pressed.
    EXPECT_EQ(view->findChild<QLabel*>("lblEvent")->text(), "Poles");
    EXPECT_FALSE(Browser()->toPlainText().contains("21.500"));

    auto* available = view->findChild<QListWidget*>("lstShowItems");
    QListWidgetItem* item = available->findItems("Status", Qt::MatchExactly).value(0);
    // The item's rectangle is relative to the visible part of the list, so it has to be scrolled
    // into view before the click is aimed.
    available->scrollToItem(item);
    const QRect status = available->visualItemRect(item);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, status.center());
    QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, status.center());
    // The double click has moved Status over to the five default columns.
    EXPECT_EQ(view->findChild<QListWidget*>("lstShowDisplay")->count(), 6);
    QTest::mouseClick(Button("cmdRecalc"), Qt::LeftButton);
    EXPECT_TRUE(Browser()->toPlainText().contains("21.500"));
    EXPECT_TRUE(Browser()->toHtml().contains("Status"));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << Ask::ShownMessages().join("; ").toStdString();
}

// Printing sends what the browser shows. A view opened without an event has a blank page, and that
// still prints as one sheet.
TEST_F(ResultsViewWindowTest, PrintSendsTheShownPageWithoutADialog)
{
    const struct {
        const char* name;
        int event;
        const char* text; // empty: a blank page
    } cases[] = {{"the event's page", barrels, "Rider1, No1"}, {"the blank page", 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOver(c.event, "Barrels");
        // Cleared again after the opening, so the single file expected below can only come from
        // the button.
        Printer::ClearWritten();
        QTest::mouseClick(Button("cmdPrint"), Qt::LeftButton);
        const QStringList written = Printer::Written();
        ASSERT_EQ(written.size(), 1);
        EXPECT_EQ(OutputFiles::PdfPages(written[0]), 1);
        const QString text = OutputFiles::PdfText(written[0]).trimmed();
        if (*c.text) {
            EXPECT_TRUE(text.contains("Spring Show"));
            EXPECT_TRUE(text.contains(c.text));
        } else {
            EXPECT_EQ(text, "");
        }
        EXPECT_TRUE(Ask::ShownLog().isEmpty());
        // The next case needs a new view. One left open would keep its page at the second call and
        // print the event again instead of the blank page.
        delete view.data();
    }
}

TEST_F(ResultsViewWindowTest, CloseAndTheMainWindowsEndStoreThePlace)
{
    Settings::Save("FormSize", "RunViewL", "4500");
    Settings::Save("FormSize", "RunViewT", "3000");
    OpenOver(barrels, "Barrels");
    // 20 pixels are 300 twips and 10 pixels are 150, so the view should be stored at 4800 and
    // 3150.
    view->move(view->pos() + QPoint(20, 10));
    QTest::mouseClick(Button("cmdReturn"), Qt::LeftButton);
    // The closed view is deleted later by an event, and no event loop is running here to deliver
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(Settings::Get("FormSize", "RunViewL"), QString::number(4500 + 20 * 15));
    EXPECT_EQ(Settings::Get("FormSize", "RunViewT"), QString::number(3000 + 10 * 15));

    // Opened afresh: the default columns again, and ended with the main window.
    OpenOver(barrels, "Barrels");
    EXPECT_EQ(view->findChild<QListWidget*>("lstShowDisplay")->count(), 5);
    // Starts from the 4800 stored above. Going 30 pixels left takes off 450 twips, which leaves
    // 4350.
    view->move(view->pos() + QPoint(-30, 0));
    // Ending the main window destroys the view as its child, without Close being pressed, and the
    // place must be stored on that way too.
    frame.reset();
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(Settings::Get("FormSize", "RunViewL"), QString::number(4800 - 30 * 15));
}

TEST_F(ResultsViewWindowTest, TheRunScreensViewResultsOpensTheViewOnItsEvent)
{
    // The run screen fills its tree from the last show, so this has to be set before the screen is
    // made.
    Module1::SetLastShow(show);
    frmRunRace page;
    page.show();
    QTreeWidget* tree = page.Controls().TreeView1;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    // The signal is sent directly, which picks the event without aiming a mouse click at the tree.
    emit tree->itemClicked(tree->topLevelItem(0), 0);
    ASSERT_TRUE(page.Logic().EventLoaded());
    QTest::mouseClick(page.Controls().cmdViewResults, Qt::LeftButton);
    // The run screen opens the view itself and hands nothing back, so it is looked up among the
    // open windows. Keeping it in the fixture's pointer lets TearDown delete it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<frmResultsView*>(w)) view = open;
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("lblEvent")->text(), "Barrels");
    EXPECT_TRUE(Browser()->toPlainText().contains("Rider1, No1"));
}

} // namespace
