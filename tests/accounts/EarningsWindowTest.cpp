// The earnings controls of the real screen's "Fees && Payments" tab: the credits' buttons, the
// Earnings Detail tab's Calc, selection and cheque run, every control on view reachable.
#include "entry/EntrySheetsFixture.h"

#include "accounts/EarningsDetail.h"
#include "entry/frmShowEntry.h"
#include "accounts/frmShowEntryAccounts.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "support/OnView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using EarningsWindowTest = EntrySheetsTest;

// The lookup matches on object name and class together, so a control of the right name but another
// type also counts as missing. A missing one is reported by its name and returned as null; ASSERT
// cannot be used here because the function returns a value.
template <typename W> W* Find(QWidget& w, const char* name)
{
    auto* found = w.findChild<W*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST_F(EarningsWindowTest, TheEarningsButtonsCreditCalcTickAndPrintThroughTheirControls)
{
    Ask::SetScripted(true);
    Printer::SetPdfFolder(Folder() + QStringLiteral("/pdf"));
    Printer::ClearWritten();
    MemberListOps::Load(*Module1::MemberList, nullptr);
    Module1::SetLastShow(show);
    // Smith won $80.00 in Team Roping and $25.00 in his rotation; Jones $80.00.
    Sql("update EventDrawContestants set Earnings = 80, REarnings = ? where RaceId = ? and EventDrawId = 1 and EntryOrder = ?", {25.0, show, 1});
    // Slot 1 is Smith and slot 2 is Jones. Only slot 1 has rotation money, which gives the three
    // earnings rows and three cheques expected further down.
    Sql("update EventDrawContestants set Earnings = 80 where RaceId = ? and EventDrawId = 1 and EntryOrder = 2", {show});
    // The office has set its cheque layout: without one no cheque prints.
    Sql("update ShowConfig set CheckNameX = 1, CheckNameY = 0.5, CheckAmtX = 6.5, CheckAmtY = 1");
    frmShowEntry screen;
    screen.resize(1200, 800);
    screen.show();
    const frmShowEntryControls& c = screen.Controls();
    QWidget& fees = *c.feesTab;
    c.tabs->setCurrentWidget(&fees);
    auto* tabs = Find<QTabWidget>(fees, "vaTabPro3");
    ASSERT_TRUE(tabs);

    // The page must be current before its controls are checked: index 1 holds the credit buttons,
    // index 3 the earnings detail.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(OnView::CoveredControls(tabs->currentWidget()), QStringList());
    auto* progress = Find<QLabel>(fees, "lblCalc");
    QTest::mouseClick(Find<QPushButton>(fees, "cmdApplyEarn"), Qt::LeftButton);
    EXPECT_FALSE(progress->isVisible());
    // One credit for each slot of the entry, Smith's $80.00 and Jones's $80.00.
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from ShowPayments where Type = 'Credit - Earnings' and Notes = 'Team Roping'")), 2);
    // The credits must go before the cheque run. Select All passes over credited event money, so
    // with them in place just Smith's rotation row would be ticked and one cheque printed instead
    // of three.
    QTest::mouseClick(Find<QPushButton>(fees, "cmdRemoveEarn"), Qt::LeftButton);
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from ShowPayments where Type = 'Credit - Earnings'")), 0);

    tabs->setCurrentIndex(3);
    QWidget* page = tabs->currentWidget();
    EXPECT_EQ(OnView::CoveredControls(page), QStringList());
    QTest::mouseClick(Find<QPushButton>(*page, "cmdEarningsDetail"), Qt::LeftButton);
    auto* grid = Find<Grid::Spread>(*page, "fpSpread7");
    EXPECT_EQ(grid->Sheet().MaxRows(), 8); // Jones 1 row and Smith 2, each with subtotal and empty row, the total
    // 80 + 80 + 25 = 185.
    EXPECT_EQ(Find<QLineEdit>(*page, "txtEarnBal")->text(), "$185.00");
    EXPECT_EQ(OnView::CutColumns(*grid), QStringList());
    QTest::mouseClick(Find<QPushButton>(*page, "cmdSelectAll"), Qt::LeftButton);
    auto* start = Find<QLineEdit>(*page, "txtCheckNum");
    // Selecting the text first makes the typed number replace what the box holds instead of
    // joining it.
    start->selectAll();
    QTest::keyClicks(start, "2001");
    QTest::mouseClick(Find<QPushButton>(*page, "cmdPrintCheck"), Qt::LeftButton);
    // The three ticked rows take 2001, 2002 and 2003; between includes both ends.
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from CheckAudit where CheckNumber between 2001 and 2003")), 3);
    // Jones sorts before Smith, so his row is first and gets the starting number.
    EXPECT_EQ(grid->Sheet().Text(EarningsDetail::ColCheckNumber, 1), "2001");
    // The three cheques go out as one print job, hence one file.
    EXPECT_EQ(Printer::Written().size(), 1);
    EXPECT_EQ(start->text(), "2001");
    Printer::SetPdfFolder(QString());
}

} // namespace
