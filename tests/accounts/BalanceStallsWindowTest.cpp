// The Balance Detail and Payment Detail tabs and the Stalls panel in the real screen: their buttons
// reach their logic, the buildings list is filled as the screen loads, and every control stays in reach.
#include "entry/EntrySheetsFixture.h"

#include "entry/frmShowEntry.h"
#include "accounts/frmShowEntryAccounts.h"
#include "platform/grid/Spread.h"
#include "support/OnView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using BalanceStallsWindowTest = EntrySheetsTest;

// A missing control is reported by its name and comes back as null. EXPECT lets the test run on
// after a failure, so a pointer that is used several times gets its own ASSERT_TRUE in the test.
template <typename W> W* Find(QWidget& w, const char* name)
{
    auto* found = w.findChild<W*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST_F(BalanceStallsWindowTest, TheDetailTabsCalcThroughTheirButtonsAndTheStallsPanelOpensOverTheTabsLowerHalf)
{
    Ask::SetScripted(true);
    MemberListOps::Load(*Module1::MemberList, nullptr);
    Module1::SetLastShow(show);
    // These rows must exist before the screen is built: the buildings list is filled while the
    // screen loads, and the test later reads North Barn from it without pressing a button first.
    Insert("Buildings", {{"BuildingId", 1}, {"BuildingName", QStringLiteral("North Barn")}, {"StallCnt", 2}, {"Amount", 25.0}});
    for (int s = 1; s <= 2; ++s)
        Insert("Stalls", {{"BuildingId", 1}, {"StallId", s}, {"StallName", QStringLiteral("A%1").arg(s)}, {"Row", 1}, {"Col", s}});
    Insert("ShowPayments", {{"RaceId", show}, {"MemberId", 1}, {"Amount", 20.0}, {"Type", QStringLiteral("Cash")}});
    frmShowEntry screen;
    screen.resize(1200, 800);
    // A Qt widget counts as visible only while its parents are shown, so the isVisible checks
    // below depend on this call.
    screen.show();
    const frmShowEntryControls& c = screen.Controls();
    QWidget& fees = *c.feesTab;
    c.tabs->setCurrentWidget(&fees);
    auto* tabs = Find<QTabWidget>(fees, "vaTabPro3");
    ASSERT_TRUE(tabs);

    // Balance Detail: Smith owes $50 less $20; Jones and Brown owe nothing.
    tabs->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(fees, "cmdCalcIt"), Qt::LeftButton);
    auto* balance = Find<Grid::Spread>(fees, "fpSpread3");
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->Sheet().MaxRows(), 3);
    EXPECT_EQ(Find<QLineEdit>(fees, "txtBal")->text(), "$30.00");
    EXPECT_EQ(Find<QLabel>(fees, "lblContestBal")->text(), "1");
    EXPECT_FALSE(Find<QLabel>(fees, "lblCalc")->isVisible());
    EXPECT_TRUE(Find<QPushButton>(fees, "cmdPrintAllReceipt")->isEnabled());
    // After the calc the label is hidden again, printing is enabled and the grid is back to
    // redrawing itself.
    EXPECT_TRUE(balance->ReDraw());
    // Only the page of the current tab is examined, which is why this check is repeated after each
    // tab change and again once the panel is open.
    EXPECT_EQ(OnView::CoveredControls(tabs->currentWidget()), QStringList());

    tabs->setCurrentIndex(2);
    QTest::mouseClick(Find<QPushButton>(fees, "cmdPayDetail"), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>(fees, "txtPayBal")->text(), "$20.00");
    EXPECT_EQ(Find<Grid::Spread>(fees, "fpSpread6")->Sheet().MaxRows(), 4);
    EXPECT_EQ(OnView::CoveredControls(tabs->currentWidget()), QStringList());

    // The contestant tab: the buildings list was filled as the screen loaded.
    tabs->setCurrentIndex(0);
    auto* buildings = Find<Grid::Spread>(fees, "fpBuildings");
    auto* panel = Find<QWidget>(fees, "fraStalls");
    ASSERT_TRUE(buildings && panel);
    EXPECT_EQ(buildings->Sheet().Text(1, 1), "North Barn");
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(Find<QPushButton>(fees, "cmdStalls"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    // A widget's geometry is relative to its parent. The top edge only has to lie below the first
    // third of the page, so small layout changes do not break the test.
    EXPECT_GT(panel->geometry().top(), tabs->currentWidget()->height() / 3);
    EXPECT_EQ(OnView::CoveredControls(tabs->currentWidget()), QStringList());
    // The grid's signal is raised directly, so the test does not depend on where the cell is
    // drawn.
    emit buildings->Click(1, 1);
    EXPECT_EQ(Find<QLabel>(fees, "lblStallCount")->text(), "0 filled out of 2 Stalls");
    // Text takes the column first: stall 2 was inserted with Row 1 and Col 2, so A2 is found at
    // (2, 1).
    EXPECT_EQ(Find<Grid::Spread>(fees, "fpStalls")->Sheet().Text(2, 1), "A2");
    QTest::mouseClick(Find<QPushButton>(fees, "cmdCloseStall"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}
