// The results window's "Average" and "Round Robin" pages as the user meets them: opened on the last
// show, controls by name and on view, and one averaged event and one round-robin event made by clicks.
#include "AverageFixture.h"

#include "core/Lookups.h"
#include "platform/Desktop.h"
#include "platform/grid/Spread.h"
#include "results/frmResults.h"
#include "support/OnView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Puts the real window on top of the show that the base fixture builds. The base's own logic and
// standalone sheets are not tied to this window, so the tests read the window's grids and the
// database instead.
class AveragePageTest : public AverageTest {
protected:
    void SetUp() override
    {
        AverageTest::SetUp();
        Desktop::SetEnabled(false);
        AddPositionRow(show, a, "Header");
        // Makes the first rider of each run in A a Header, so that the Round Robin page has riders
        // who hold the position it offers.
        Sql("update EventDrawContestants set Description = 'Header' where RaceId = ? and EventId = ? and EntryOrder = 1", {show, a});
        // Must come before the window is built: the tests expect "Spring Show" in the show boxes
        // without ever choosing it.
        Module1::SetLastShow(show);
        window = std::make_unique<frmResults>();
        window->resize(1600, 1000);
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, the reverse of SetUp, so that it never outlives what the base
        // fixture set up.
        window.reset();
        AverageTest::TearDown();
    }
    // Gives null when no child has both this name and the type W. The loops over control names
    // check for that; other callers use the pointer at once.
    template <typename W = QWidget> W* Find(const char* name) { return window->findChild<W*>(QLatin1String(name)); }
    void Page(const char* tab)
    {
        auto* tabs = Find<QTabWidget>("vaTabPro1");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(tab)) tabs->setCurrentIndex(i);
    }

    std::unique_ptr<frmResults> window;
};

TEST_F(AveragePageTest, AnAveragedEventIsMadeByClicks)
{
    Page("Average");
    for (const char* name : {"cbxRace", "fpSpread4", "fpSpread5", "chkStock", "chkPosition", "chkEntry", "chkStatus", "chkInEachEvent",
                             "optTopN", "optPercent", "txtNumber", "cmdSel", "fpSpread3", "cmdLoad", "fpSpread2", "cmdExport",
                             "txtGoName", "dtPicker1", "OKButton", "lblLoading3"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Find<QComboBox>("cbxRace")->currentText(), "Spring Show");
    // A reference to the grid's live sheet, so the later count sees the reload: A, G1 and G2 make
    // 3 rows, and the created average makes 4.
    Grid::SpreadSheet& list = Find<Grid::Spread>("fpSpread4")->Sheet();
    ASSERT_EQ(list.MaxRows(), 3);
    EXPECT_EQ(OnView::CoveredControls(window.get()), QStringList{});

    // Rows 1 and 2 are A and G1. Their runs belong to three teams of two riders, hence 3 x 2 = 6
    // averaged rows and a 3 in the number box.
    list.SetText(1, 1, "1");
    list.SetText(1, 2, "1");
    QTest::mouseClick(Find<QPushButton>("cmdSel"), Qt::LeftButton);
    auto* averagedGrid = Find<Grid::Spread>("fpSpread3");
    EXPECT_EQ(averagedGrid->Sheet().MaxRows(), 6);
    EXPECT_EQ(Find<QLineEdit>("txtNumber")->text(), "3");
    EXPECT_EQ(OnView::CutColumns(*averagedGrid), QStringList{});
    QTest::mouseClick(Find<QPushButton>("cmdLoad"), Qt::LeftButton);
    EXPECT_EQ(Find<Grid::Spread>("fpSpread2")->Sheet().MaxRows(), 6);
    QTest::keyClicks(Find<QLineEdit>("txtGoName"), "Average");
    Ask::ClearScript();
    QTest::mouseClick(Find<QPushButton>("OKButton"), Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Average 'Average' Created"});
    EXPECT_EQ(list.MaxRows(), 4);
    EXPECT_EQ(Find<QLineEdit>("txtGoName")->text(), "");
    EXPECT_EQ(Find<Grid::Spread>("fpSpread2")->Sheet().MaxRows(), 0);
}

TEST_F(AveragePageTest, ARoundRobinEventIsMadeByClicks)
{
    Page("Round Robin");
    for (const char* name : {"cbxRRShow", "cbxRREvents", "cbxPositions", "txtEventName", "cmdCreate"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Find<QComboBox>("cbxRRShow")->currentText(), "Spring Show");
    EXPECT_EQ(Find<QComboBox>("cbxRREvents")->count(), 3);
    EXPECT_EQ(Find<QComboBox>("cbxPositions")->currentText(), "Header");
    EXPECT_EQ(OnView::CoveredControls(window.get()), QStringList{});
    QTest::keyClicks(Find<QLineEdit>("txtEventName"), "Headers");
    Ask::ClearScript();
    QTest::mouseClick(Find<QPushButton>("cmdCreate"), Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Event: Headers created. "});
    // The count of the show's events serves as the newest event's id, which holds while ids run
    // from 1 without gaps. A has four runs but only three different first riders, 1002, 1004 and
    // 1006, because team 3 ran twice.
    EXPECT_EQ(Scalar("select count(*) from EventDraw where RaceId = ? and EventId = ?", {show, Events()}).toInt(), 3);
}

} // namespace
