// The "Fees && Payments" tab of the real screen: the Entries tab's calls reach the balance page,
// and what the page stores reaches the Entries tab.
#include "entry/EntrySheetsFixture.h"

#include "entry/frmShowEntry.h"
#include "accounts/frmShowEntryAccounts.h"
#include "platform/grid/Spread.h"
#include "support/OnView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using AccountsWindowTest = EntrySheetsTest;
using A = frmShowEntryAccountsLogic;
using E = frmShowEntryLogic;

template <typename W> W* Find(QWidget& w, const char* name)
{
    auto* found = w.findChild<W*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST_F(AccountsWindowTest, AnAllSheetClickPutsTheContestantOnThePageAndTheInformationBoxShowsItsTotals)
{
    Ask::SetScripted(true);
    MemberListOps::Load(*Module1::MemberList, nullptr);
    Module1::SetLastShow(show);
    SetColumn("ShowEvents", "EventReceipt", 1, show, event);
    frmShowEntry screen;
    screen.resize(1200, 800);
    screen.show();
    const frmShowEntryControls& c = screen.Controls();
    QWidget& fees = *c.feesTab;
    auto* entries = Find<Grid::Spread>(fees, "fpSpread2");
    auto* picker = Find<QComboBox>(fees, "cbxName1");
    auto* balance = Find<QLabel>(fees, "lblBalance");
    ASSERT_TRUE(entries && picker && balance);
    EXPECT_EQ(picker->count(), 3); // the active members, no "--None--"

    emit c.fpSpread9->Click(1, 1);
    // Team Roping is a roping event: the partners' column is headed "Riding with".
    EXPECT_EQ(entries->Sheet().Text(A::ColPerf, 0), "Riding with");
    Grid::SpreadSheet& all = c.fpSpread10->SheetAt(1);
    const int smithRow = all.FindRowByTag(E::AllEntryId, 1);
    all.PickCell(E::AllContestant, smithRow);
    emit c.fpSpread10->Click(E::AllContestant, smithRow);
    EXPECT_EQ(screen.Accounts().Logic().ContestantId(), 1);
    EXPECT_EQ(picker->currentText(), "Smith, John");
    ASSERT_GE(entries->Sheet().MaxRows(), 2);
    EXPECT_EQ(entries->Sheet().Text(A::ColEvent, 1), "Team Roping");
    EXPECT_EQ(entries->Sheet().Text(A::ColPerf, 2), "with Jones, Al");
    EXPECT_EQ(balance->text(), "($50.00)");

    Ask::ClearScript();
    emit c.fpSpread10->DblClick(E::AllContestant, smithRow);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].endsWith("Fees   : $50.00\r\nPymts  : $0.00\r\nBalance: ($50.00)")) << Ask::ShownMessages()[0].toStdString();

    // On the page: a payment through its controls, then a fee that reaches the loaded entry.
    c.tabs->setCurrentWidget(&fees);
    EXPECT_EQ(OnView::CoveredControls(&fees), QStringList());
    QTest::mouseClick(Find<QRadioButton>(fees, "optCash"), Qt::LeftButton);
    QTest::keyClicks(Find<QLineEdit>(fees, "mskAmt2"), "20");
    QTest::mouseClick(Find<QPushButton>(fees, "cmdAddPayment"), Qt::LeftButton);
    EXPECT_EQ(Find<Grid::Spread>(fees, "fpSpread4")->Sheet().MaxRows(), 1);
    EXPECT_EQ(balance->text(), "($30.00)");

    entries->Sheet().SetText(A::ColAmount, 1, "75");
    emit entries->EditMode(A::ColAmount, 1, 0, true);
    EXPECT_EQ(screen.Logic().Event().Entry(0)->Contestants(0)->EventFee, 75.0);
    EXPECT_EQ(all.Text(E::AllFees, smithRow), "$75.00");
    EXPECT_EQ(balance->text(), "($55.00)");
}

TEST_F(AccountsWindowTest, AStoredFeeAndPaidMarkReachTheLoadedEntryAndThePanelsLine)
{
    clsEvent& e = Load();
    Grid::SpreadSheet& all = grid.SheetAt(1);
    const int row = all.FindRowByTag(E::AllEntryId, 1);
    all.PickCell(E::AllContestant, row);
    F().fpSpread10ActiveSheet = 1;
    logic->fpSpread10_Click(E::AllContestant, row);
    ASSERT_EQ(logic->LoadedEventDrawId(), 1);

    // Another show's or event's slot changes nothing here.
    logic->SlotStored(show, source, 1, 1, 99.0, std::nullopt);
    logic->SlotStored(show + 1, event, 1, 1, 99.0, std::nullopt);
    EXPECT_EQ(e.Entry(0)->Contestants(0)->EventFee, 50.0);

    logic->SlotStored(show, event, 1, 1, 75.0, false);
    EXPECT_EQ(e.Entry(0)->Contestants(0)->EventFee, 75.0);
    EXPECT_FALSE(e.Entry(0)->Contestants(0)->Paid);
    EXPECT_EQ(all.Text(E::AllFees, row), "$75.00");
    EXPECT_FALSE(all.IsChecked(E::AllPaid, row));
    const EntryLine line = logic->GetEntryLine(1);
    EXPECT_EQ(line.fee, 75.0);
    EXPECT_FALSE(line.paid);
    // The rotation's record of the entry holds the same.
    for (int i = 0; i <= e.SectionCount; ++i)
        for (int j = 0; j <= e.Section(i)->EntryCnt; ++j)
            if (e.Section(i)->Entry(j)->EventDrawId == 1) {
                EXPECT_EQ(e.Section(i)->Entry(j)->Contestants(0)->EventFee, 75.0);
            }
}

TEST_F(AccountsWindowTest, TheEntryPanelsContestantReachesTheBalancePage)
{
    std::vector<std::pair<QString, qint64>> synced;
    frmShowEntryLogic::Host host;
    host.SyncBalanceContestant = [&synced](const QString& name, qint64 memberId) { synced.emplace_back(name, memberId); };
    logic = MakeLogic(host);
    MemberListOps::Load(*Module1::MemberList, nullptr);
    logic->SetupLineGrid();
    logic->LoadMembers();
    Load();

    // A click on a line's contestant cell, then a member chosen in the picker.
    EntryLine line;
    line.memberId = 1;
    line.memberName = "Smith, John";
    int row = 1;
    logic->SetEntryLine(row, line);
    logic->fpSpread8_Click(E::ColLineContestant, 1);
    F().cbxName.index = F().cbxName.FindData(3);
    logic->cbxName_Click();
    EXPECT_EQ(synced, (std::vector<std::pair<QString, qint64>>{{"Smith, John", 1}, {"Brown, Bo", 3}}));
}

TEST_F(AccountsWindowTest, TheOtherFeesColumnsAreWholeOnViewBesideTheTotals)
{
    Module1::SetLastShow(show);
    Insert("ShowFees", {{"RaceId", show}, {"FeeId", 1}, {"FeeDesc", QStringLiteral("Stall")}, {"FeeAmt", 25.0}});
    frmShowEntry screen;
    screen.resize(934, 665); // the page area of the main window at its first-start size
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QWidget& fees = *screen.Controls().feesTab;
    screen.Controls().tabs->setCurrentWidget(&fees);
    auto* other = Find<Grid::Spread>(fees, "fpOther");
    ASSERT_TRUE(other);
    ASSERT_EQ(other->Sheet().MaxRows(), 1);
    QCoreApplication::processEvents();
    // The quantity is typed on the line: no column of it lies past the grid's edge, under the totals.
    const QWidget* port = other->View()->viewport();
    const QRect onView(port->mapTo(other, QPoint(0, 0)), port->size());
    for (int col = A::ColDesc; col <= A::ColTotal; ++col)
        EXPECT_TRUE(onView.contains(other->CellRect(col, 1))) << "column " << col << " of " << other->Sheet().Text(col, 0).toStdString();
    EXPECT_EQ(OnView::CoveredControls(&fees), QStringList());
}
