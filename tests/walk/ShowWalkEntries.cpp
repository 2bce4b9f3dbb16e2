// The walk on the Show Entry screen: entries through the line grid's pickers and the roping panel,
// then the Fees & Payments tab, whose contestant list must close after a pick and on Escape.
#include "ShowWalk.h"
#include "XInput.h"

#include "entry/frmShowEntry.h"
#include "accounts/frmShowEntryAccountsLogic.h"
#include "entry/frmShowEntryControls.h"
#include "platform/grid/Spread.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace X = XInput;

namespace {

// Picks the member on the entry line's contestant cell, from the list the cell opens.
void PickOnLine(const frmShowEntryControls& c, int line, qint64 member)
{
    X::ClickCell(*c.fpSpread8, frmShowEntryLogic::ColLineContestant, line);
    // A click that closes another stop's open list is taken by that list, as on any desktop.
    if (!c.cbxName->isVisible()) X::ClickCell(*c.fpSpread8, frmShowEntryLogic::ColLineContestant, line);
    ASSERT_TRUE(c.cbxName->isVisible());
    // The list the picker opens with the cell's click is gone once the click ends (see the report);
    // the user opens it with the picker's arrow.
    if (!X::WaitFor([&] { return c.cbxName->view()->isVisible(); }, 800))
        X::Click(c.cbxName, QPoint(c.cbxName->width() - 6, c.cbxName->height() / 2));
    ASSERT_TRUE(X::ClickListRow(*c.cbxName, c.cbxName->findData(member)));
    EXPECT_TRUE(X::WaitFor([&] { return !c.cbxName->view()->isVisible(); }));
}

} // namespace

void ShowWalk::EnterContestants()
{
    auto* page = qobject_cast<frmShowEntry*>(Open("cmdRaceEntry"));
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    EXPECT_EQ(c.cbxRace->currentText(), QStringLiteral("Spring Classic"));
    ASSERT_EQ(c.fpSpread9->Sheet().MaxRows(), 2);
    const qint64 adams = Sql(QStringLiteral("select MemberId from Members where LastName = 'Adams'")).toLongLong();
    const qint64 baker = Sql(QStringLiteral("select MemberId from Members where LastName = 'Baker'")).toLongLong();
    const qint64 cole = Sql(QStringLiteral("select MemberId from Members where LastName = 'Cole'")).toLongLong();
    const QString entries = QStringLiteral("select count(*) from EventDraw d join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                                           "where e.EventName = ?");
    // One click on Add Entry after the line's name is picked ends the pick and adds.
    auto add = [&](const char* event, int expected) {
        X::Click(c.cmdAdd);
        EXPECT_EQ(Count(entries, {QLatin1String(event)}), expected) << event << ": one click on Add Entry";
    };

    // The keyboard leaves the events grid: Ctrl+Tab to the next control of the page, Ctrl+Shift+Tab
    // back to the show picker before it.
    X::ClickCell(*c.fpSpread9, 1, 1);
    const auto inGrid = [&](QWidget* w) { return w && (w == c.fpSpread9 || c.fpSpread9->isAncestorOf(w)); };
    X::Key(QStringLiteral("ctrl+Tab"));
    EXPECT_TRUE(X::WaitFor([&] { return !inGrid(QApplication::focusWidget()); })) << "Ctrl+Tab leaves the grid";
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget())) << "and stays on the page";
    X::ClickCell(*c.fpSpread9, 1, 1);
    X::Key(QStringLiteral("ctrl+shift+Tab"));
    EXPECT_TRUE(X::WaitFor([&] { return QApplication::focusWidget() == c.cbxRace; })) << "Ctrl+Shift+Tab goes back to the show";

    X::ClickCell(*c.fpSpread9, 1, 1);
    for (qint64 member : {adams, baker, cole}) {
        ASSERT_NO_FATAL_FAILURE(PickOnLine(c, 1, member));
        add("Open Barrels", member == adams ? 1 : member == baker ? 2 : 3);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants")), 3);
    EXPECT_EQ(Count(QStringLiteral("select sum(EventFee) from EventDrawContestants")), 3 * 50) << "the event's entry fee";
    EXPECT_EQ(c.fpSpread9->Sheet().Text(frmShowEntryLogic::ColEventEntries, 1).trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    // The roping event: a header and a heeler picked on the roping panel make one team.
    X::ClickCell(*c.fpSpread9, 1, 2);
    ASSERT_TRUE(X::WaitFor([&] { return c.grpRoping->isVisible(); })) << "the roping panel shows for a roping event";
    const qint64 ropers[2] = {adams, cole};
    for (int h = 0; h < 2; ++h) {
        QComboBox& picker = *c.roper[h].cbxRoper;
        // The amount due is typed before the roper is picked: the pick puts it on his line.
        X::Retype(c.roper[h].txtAmt, QStringLiteral("40"));
        // The box takes typing; its arrow opens the list.
        if (!picker.view()->isVisible()) X::Click(&picker, QPoint(picker.width() - 6, picker.height() / 2));
        ASSERT_TRUE(X::ClickListRow(picker, picker.findData(ropers[h]))) << "the roper list opens";
        EXPECT_TRUE(X::WaitFor([&] { return !picker.view()->isVisible(); }));
    }
    X::Click(c.cmdAddRoper);
    if (c.roper[0].cbxRoper->view()->isVisible()) X::Key(QStringLiteral("Escape")); // the panel opens the header list for the next team
    const QString team = QStringLiteral("select group_concat(c.Description || ':' || m.LastName, ' ') from (select * from EventDrawContestants "
                                        "order by EntryOrder) c join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                                        "join Members m on m.MemberId = c.MemberId where e.EventName = 'Team Roping'");
    EXPECT_EQ(Count(entries, {QStringLiteral("Team Roping")}), 1);
    EXPECT_EQ(Sql(team).toString(), QStringLiteral("Header:Adams Heeler:Cole"));
    EXPECT_EQ(Sql(QStringLiteral("select sum(c.EventFee) from EventDrawContestants c join ShowEvents e on e.RaceId = c.RaceId and "
                                 "e.EventId = c.EventId where e.EventName = 'Team Roping'")).toDouble(), 80.0) << "each roper's amount due";
    EXPECT_EQ(c.fpSpread9->Sheet().Text(frmShowEntryLogic::ColEventEntries, 2).trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

namespace {

// The contestant list, open: closed again by the walk when the program does not close it, so a
// fault fails the walk instead of holding it.
bool StaysClosed(QComboBox& list)
{
    X::Settle(600);
    if (!list.view()->isVisible()) return true;
    list.hidePopup();
    return false;
}

} // namespace

void ShowWalk::FeesAndPayments()
{
    auto* page = qobject_cast<frmShowEntry*>(m_frame->PageArea->currentWidget());
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    X::ClickTab(*c.tabs, QStringLiteral("Fees && Payments"));
    QWidget* fees = c.feesTab;
    ASSERT_EQ(c.tabs->tabText(c.tabs->currentIndex()), QStringLiteral("Fees && Payments"));
    auto* picker = Find<QComboBox>(fees, "cbxName1");
    auto* eventFees = Find<QLabel>(fees, "lblEventFees");
    auto* otherFees = Find<QLabel>(fees, "lblOtherFees");
    auto* balance = Find<QLabel>(fees, "lblBalance");
    auto* other = Find<Grid::Spread>(fees, "fpOther");
    ASSERT_TRUE(picker && eventFees && otherFees && balance && other);
    const qint64 baker = Sql(QStringLiteral("select MemberId from Members where LastName = 'Baker'")).toLongLong();
    const int entered = Count(QStringLiteral("select sum(EventFee) from EventDrawContestants where MemberId = ?"), {baker});
    ASSERT_GT(entered, 0);

    // The list opens as the user clicks into the box; a pick closes it and loads the balance.
    X::Click(picker);
    ASSERT_TRUE(X::WaitFor([&] { return picker->view()->isVisible(); })) << "the list opens as the box gets the focus";
    ASSERT_TRUE(X::ClickListRow(*picker, picker->findData(baker)));
    ASSERT_TRUE(StaysClosed(*picker)) << "the contestant list opened again after the pick";
    EXPECT_TRUE(picker->currentText().startsWith(QStringLiteral("Baker, Bob")));
    EXPECT_EQ(eventFees->text(), QStringLiteral("$%1.00").arg(entered));
    EXPECT_EQ(balance->text(), QStringLiteral("($%1.00)").arg(entered));

    // The page's other controls work after the pick: the show's fees are listed, a cash payment is taken.
    EXPECT_EQ(other->Sheet().Text(frmShowEntryAccountsLogic::ColDesc, 1), QStringLiteral("Stall"));
    EXPECT_EQ(otherFees->text(), QStringLiteral("$0.00"));
    // Two stalls: the quantity typed into the fee's line is stored for the contestant at once.
    X::TypeInCell(*other, frmShowEntryAccountsLogic::ColQty, 1, QStringLiteral("2"));
    EXPECT_EQ(Count(QStringLiteral("select FeeQty from ContestantShowFees where MemberId = ?"), {baker}), 2);
    EXPECT_EQ(other->Sheet().Text(frmShowEntryAccountsLogic::ColTotal, 1), QStringLiteral("$50.00"));
    EXPECT_EQ(otherFees->text(), QStringLiteral("$50.00"));
    X::Click(Find<QRadioButton>(fees, "optCash"));
    X::Retype(Find<QLineEdit>(fees, "mskAmt2"), QStringLiteral("20"), QString());
    X::Click(Find<QPushButton>(fees, "cmdAddPayment"));
    EXPECT_EQ(Count(QStringLiteral("select sum(Amount) from ShowPayments where MemberId = ?"), {baker}), 20);
    EXPECT_EQ(Find<Grid::Spread>(fees, "fpSpread4")->Sheet().MaxRows(), 1);
    EXPECT_EQ(balance->text(), QStringLiteral("($%1.00)").arg(entered + 50 - 20));

    // Back into the box the list opens once more, and Escape closes it for good.
    X::Click(picker);
    ASSERT_TRUE(X::WaitFor([&] { return picker->view()->isVisible(); }));
    X::Key(QStringLiteral("Escape"));
    EXPECT_TRUE(StaysClosed(*picker)) << "Escape did not close the contestant list";
    X::ClickTab(*c.tabs, QStringLiteral("Entries"));
    EXPECT_EQ(c.tabs->currentIndex(), 0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}
