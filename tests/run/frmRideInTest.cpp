// The ride-in window on the run page: "Ride In" opens it on the loaded event, an add shows on the
// run grid, and Tab or Enter walks the pickers over the contestant grid.
#include "RideInFixture.h"

#include "platform/grid/Spread.h"
#include "run/frmRideIn.h"
#include "run/frmRunRace.h"
#include "support/ActiveWindow.h"
#include "support/OnView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace EntryLines;

// One timed event whose entries take two contestants, and one member to enter in it. The run page
// is given no show when it is built, so SetUp names the show as the last one before any test opens
// the page.
class frmRideInTest : public RideInTest {
protected:
    void SetUp() override
    {
        RideInTest::SetUp();
        event = AddEvent(show, "Team Sorting", "Time", 2);
        Set(show, event, "EventStockReq", "Contestant Horse");
        smith = Member("Smith", "John");
        Module1::SetLastShow(show);
    }
    // The run page with the event loaded, as a click on its node loads it.
    std::unique_ptr<frmRunRace> RunPage()
    {
        // The click is emitted by hand, and only when the tree has a node. With an empty tree the
        // page comes back with no event loaded, so a test that depends on the event should check
        // EventLoaded first.
        auto page = std::make_unique<frmRunRace>();
        page->show();
        QTreeWidget* tree = page->Controls().TreeView1;
        if (tree->topLevelItemCount() > 0) emit tree->itemClicked(tree->topLevelItem(0), 0);
        return page;
    }
    // The dialog's control with the focus, as a picker's or a button's name.
    static QString Focused(QWidget& dialog)
    {
        // The focus can sit on a widget inside a picker, so this climbs the parents until it meets
        // a combo box or a button. A focus anywhere else climbs to null and reads as "-".
        QWidget* w = dialog.focusWidget();
        while (w && !qobject_cast<QComboBox*>(w) && !qobject_cast<QPushButton*>(w)) w = w->parentWidget();
        return w ? w->objectName() : QStringLiteral("-");
    }
    int event = 0, smith = 0;
};

TEST_F(frmRideInTest, RideInOpensTheScreenAndAnAddShowsOnTheRunGrid)
{
    const auto page = RunPage();
    ASSERT_TRUE(page->Logic().EventLoaded());
    // Held by reference and read again after the window has closed: 0 rows before, 2 after.
    Grid::SpreadSheet& all = page->Controls().fpSpread10->SheetAt(1);
    ASSERT_EQ(all.MaxRows(), 0);
    bool opened = false;
    // The window runs inside the click on cmdRideIn, so its steps have to be queued before that
    // click. A dialog of another type is rejected and leaves opened false, which the check after
    // the click reports.
    Ask::PushDialog([&](QDialog& d) {
        auto* rideIn = qobject_cast<frmRideIn*>(&d);
        if (!rideIn) return int(QDialog::Rejected);
        opened = true;
        d.show();
        auto* grid = d.findChild<Grid::Spread*>("fpSpread8");
        auto* names = d.findChild<QComboBox*>("cbxName");
        EXPECT_EQ(grid->Sheet().MaxRows(), 2);
        EXPECT_EQ(OnView::CoveredControls(&d), QStringList());
        emit grid->Click(ColContestant, 1);
        EXPECT_TRUE(names->isVisible());
        // Setting the index in code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand after it.
        const int at = names->findData(smith);
        names->setCurrentIndex(at);
        emit names->activated(at);
        EXPECT_EQ(grid->Sheet().Text(ColContestant, 1), "Smith, John");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(page->Controls().cmdRideIn, Qt::LeftButton);
    EXPECT_TRUE(opened);
    ASSERT_FALSE(Ask::ShownLog().isEmpty());
    EXPECT_EQ(Ask::ShownLog().last().title, "Ride Ins");
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ?", {show, event}), 1);
    EXPECT_EQ(all.MaxRows(), 2); // the entry's two contestant rows
    // With one entry added EntryCnt is 0, not 1, so don't read it as the number of entries.
    EXPECT_EQ(page->Logic().m_oSEvent().EntryCnt, 0);
}

TEST_F(frmRideInTest, TabAndEnterWalkThePickersToAddEntry)
{
    const auto page = RunPage();
    frmRideIn dialog(page->Logic().m_oSEvent(), {}, page.get());
    ASSERT_TRUE(ActiveWindow::Show(dialog));
    auto* grid = dialog.findChild<Grid::Spread*>("fpSpread8");
    // Each row clicks a grid cell to bring up its picker, presses a key there and names where the
    // focus must land. From the team on row 1 the walk goes down to the contestant on row 2. From
    // the team on row 2, the last row, it goes to cmdAdd, where nextCol 0 skips the check of the
    // editor's cell.
    const struct Case {
        int col, row;
        const char* picker;
        Qt::Key key;
        const char* next;
        int nextCol, nextRow;
    } cases[] = {
        {ColContestant, 1, "cbxName", Qt::Key_Tab, "cbxHorse", ColStock, 1},
        {ColStock, 1, "cbxHorse", Qt::Key_Return, "cbxPosition", ColPosition, 1},
        {ColPosition, 1, "cbxPosition", Qt::Key_Tab, "cbxTeam", ColTeam, 1},
        {ColTeam, 1, "cbxTeam", Qt::Key_Tab, "cbxName", ColContestant, 2},
        {ColTeam, 2, "cbxTeam", Qt::Key_Enter, "cmdAdd", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        emit grid->Click(c.col, c.row);
        auto* picker = dialog.findChild<QComboBox*>(c.picker);
        ASSERT_TRUE(picker->isVisible());
        picker->hidePopup();
        if (QString(c.picker) == "cbxName") {
            // A member chosen; a name that is no member would offer the quick-add.
            picker->setCurrentIndex(picker->findData(smith));
            emit picker->activated(picker->currentIndex());
        }
        QTest::keyClick(picker, c.key);
        EXPECT_EQ(Focused(dialog), c.next);
        EXPECT_FALSE(picker->isVisible());
        if (c.nextCol) {
            EXPECT_EQ(dialog.Logic().Editor().col, c.nextCol);
            EXPECT_EQ(dialog.Logic().Editor().row, c.nextRow);
        }
    }
}

TEST_F(frmRideInTest, TheRopingLayoutShowsItsSidesUncovered)
{
    // Written before the page is built, because the dialog takes its event from the page, which
    // has loaded it by then.
    Set(show, event, "EventFormat", "Roping");
    const auto page = RunPage();
    frmRideIn dialog(page->Logic().m_oSEvent(), {}, page.get());
    ASSERT_TRUE(ActiveWindow::Show(dialog));
    EXPECT_FALSE(dialog.findChild<QWidget*>("grpBasic")->isVisible());
    EXPECT_TRUE(dialog.findChild<QWidget*>("grpRoping")->isVisible());
    for (const char* name : {"txtHeaderNumber", "cbxHeader", "txtHeaderDraw", "optHeaderPaid", "txtHeelerAmt", "cmdAddRoper", "cmdClose"})
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)->isVisible()) << name;
    EXPECT_EQ(OnView::CoveredControls(&dialog), QStringList());
}

TEST_F(frmRideInTest, ClearEventSetsOnlyTheTeamCapBackToNothing)
{
    Set(show, event, "EventCap", 12);
    Open(show);
    Click(event);
    frmRideIn dialog(logic->m_oSEvent(), {});
    auto* cap = dialog.findChild<QLabel*>("lblCap");
    ASSERT_EQ(cap->text(), "12.0");
    dialog.ClearEvent();
    EXPECT_EQ(cap->text(), "0.0");
    frmRideInLogic& l = dialog.Logic();
    // The label alone falls to 0.0, while the field and the event keep 12. A rating of 15 would be
    // over 12, so the green colour below shows that the comparison uses the label's value.
    EXPECT_EQ(l.fields.fpDoubleSingle5, "12.0");
    EXPECT_TRUE(l.fields.capsEnabled);
    EXPECT_EQ(l.Event().EventCap, 12);
    // The team rating goes by the box: with no cap a rating of 15 is not over it.
    EntryLine line = l.GetGridRow(1);
    line.rating = 15;
    int row = 1;
    l.PutGridRow(row, line);
    l.ShowTeamRating();
    EXPECT_EQ(l.fields.lblTeamRatingForeColor, Grid::RGB(0, 255, 0));
}

} // namespace

TEST_F(frmRideInTest, LeavingARopingPickerWithTabOffersTheQuickAddAndTheMouseDoesNot)
{
    Set(show, event, "EventFormat", "Roping");
    const auto page = RunPage();
    frmRideIn dialog(page->Logic().m_oSEvent(), {}, page.get());
    ASSERT_TRUE(ActiveWindow::Show(dialog));
    auto* header = dialog.findChild<QComboBox*>("cbxHeader");
    auto* number = dialog.findChild<QLineEdit*>("txtHeaderNumber");
    ASSERT_TRUE(header->isVisible());
    // The focus leaving the picker, as the window system tells it.
    auto leave = [header](Qt::FocusReason reason) {
        // The event is sent straight to the picker so that the test can choose the reason.
        // sendEvent returns only after it is handled, so a dialog it raises has opened and closed
        // by the next line.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(header, &out);
    };

    header->lineEdit()->setText("Day, Mary");
    // No dialog is queued yet, and the log must stay empty: leaving with the mouse asks nothing
    // even though "Day, Mary" is no member.
    leave(Qt::MouseFocusReason);
    EXPECT_TRUE(Ask::ShownLog().isEmpty());

    QString last, first;
    // Queued before the Tab leave that raises it. The typed "Day, Mary" is split at the comma, so
    // the last name box must hold "Day" and the first name box "Mary".
    Ask::PushDialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Member");
        last = d.findChild<QLineEdit*>("txtLastName")->text();
        first = d.findChild<QLineEdit*>("txtFirstName")->text();
        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        return d.result();
    });
    leave(Qt::TabFocusReason);
    EXPECT_EQ(last, "Day");
    EXPECT_EQ(first, "Mary");
    const qint64 added = dialog.Logic().RoperMemberId(0);
    // Smith was added in SetUp, so a higher id shows that the roper is the member just created and
    // not an existing one.
    EXPECT_GT(added, smith);
    EXPECT_EQ(header->currentText(), "Day, Mary");

    // Passing through the number box without typing keeps the pick.
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(dialog.Logic().RoperMemberId(0), added);
    QTest::keyClicks(number, "9");
    QTest::keyClick(number, Qt::Key_Return);
    // Typing is what makes the number count: the same Return that kept the pick above now drops it
    // to 0, because the box has changed to a number without a holder.
    EXPECT_EQ(dialog.Logic().RoperMemberId(0), 0) << "a typed number nobody holds";
}
