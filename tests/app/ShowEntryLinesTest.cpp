// The entry lines of the Show Entry screen through the menu: the member picker's add path and the
// Tab walk over the floating pickers.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace {

using ShowEntryLinesTest = AppTest;

// One event with two contestants per entry, which gives two entry lines to fill. The stock
// requirement decides the stops on each line: "Contestant Horse" brings in the horse picker and
// "None" leaves it out.
void Fill(const QString& stockReq)
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 1, 0, 'Sorting', 'Time', 1, 2, 'None', ?)"),
                     {stockReq});
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (1, 'Adams', 'Amy', 0)"));
    Module1::SetLastShow(1);
}

// Opens the screen and loads its first event; null when the screen did not open.
frmShowEntry* OpenEvent(frmFrame& f)
{
    frmShowEntry* page = OpenShowEntry(f);
    if (!page) return nullptr;
    emit page->Controls().fpSpread9->Click(1, 1);
    return page;
}

// Which line control has the focus, as "cbxName" or "cmdAdd".
QString Focused()
{
    // The focus of an editable combo box can sit on its inner line edit, so the search climbs the
    // parents until it meets a combo box or a button. It gives "-" when it runs out of parents or
    // nothing has the focus.
    QWidget* w = QApplication::focusWidget();
    while (w && !qobject_cast<QComboBox*>(w) && !qobject_cast<QPushButton*>(w)) w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("-");
}

} // namespace

TEST_F(ShowEntryLinesTest, ANameThatIsNoMemberAndTabOpensAddMemberWithItsNames)
{
    UseDatabase([] { Fill(QStringLiteral("None")); });
    frmShowEntry* page = OpenEvent(Start());
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    emit c.fpSpread8->Click(3, 1);
    ASSERT_TRUE(c.cbxName->isVisible());
    EXPECT_EQ(Focused(), "cbxName");
    // An open list would take the keys itself, so it is closed before typing. Selecting all makes
    // the typed name replace the text already there.
    c.cbxName->hidePopup();
    c.cbxName->lineEdit()->selectAll();
    QTest::keyClicks(c.cbxName->lineEdit(), QStringLiteral("Smith, John"));

    QString last, first;
    // The script is pushed before the Tab because the dialog runs inside that key press. It copies
    // the two name boxes and rejects the dialog, so no member is added; "Smith, John" must arrive
    // split at the comma.
    Ask::PushDialog([&](QDialog& d) {
        last = d.findChild<QLineEdit*>(QStringLiteral("txtLastName"))->text();
        first = d.findChild<QLineEdit*>(QStringLiteral("txtFirstName"))->text();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(c.cbxName, Qt::Key_Tab);
    EXPECT_EQ(last, "Smith");
    EXPECT_EQ(first, "John");
    EXPECT_FALSE(c.cbxName->isVisible());
    EXPECT_EQ(Ask::ShownLog().size(), 1);

    // Leaving with the mouse only closes the picker.
    emit c.fpSpread8->Click(3, 2);
    c.cbxName->hidePopup();
    // This name is no member either, so only the way of leaving differs from the first part. The
    // log must stay at the one dialog shown there.
    QTest::keyClicks(c.cbxName->lineEdit(), QStringLiteral("Jones, Jo"));
    c.txtNoOfEntries->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(c.cbxName->isVisible());
    EXPECT_EQ(Ask::ShownLog().size(), 1);
}

// Tab (or Enter) from the first line's member picker on, the control that has the focus after each key.
QString Walk(frmFrame& f)
{
    frmShowEntry* page = OpenEvent(f);
    if (!page) return {};
    const frmShowEntryControls& c = page->Controls();
    emit c.fpSpread8->Click(3, 1);
    QStringList seen{Focused()};
    // Goes on while a picker has the focus and ends at cmdAdd or when the focus is lost. Four
    // pickers on two lines take 8 keys, so the limit of 10 only stops a walk that goes round in
    // circles. Even steps press Tab and odd ones Return.
    for (int step = 0; step < 10 && seen.last().startsWith("cbx"); ++step) {
        auto* box = page->findChild<QComboBox*>(seen.last());
        // Only the contestant picker gets a text, a known member, so that leaving it opens no
        // dialog; the other pickers are left as they are.
        if (box == c.cbxName) {
            box->hidePopup();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), QStringLiteral("Adams, Amy"));
        }
        // Enter moves on as Tab does.
        QTest::keyClick(box, step % 2 ? Qt::Key_Return : Qt::Key_Tab);
        seen << Focused();
    }
    // Both lines get the same member, and the second is checked because it is filled after the
    // walk has crossed from one line to the next.
    EXPECT_EQ(page->Logic().GetEntryLine(2).memberId, 1) << "the typed member lands on the line";
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    return seen.join(' ');
}

TEST_F(ShowEntryLinesTest, TabWalksContestantStockPositionTeamOfEachLineThenAddEntry)
{
    UseDatabase([] { Fill(QStringLiteral("Contestant Horse")); });
    EXPECT_EQ(Walk(Start()), "cbxName cbxHorse cbxPosition cbxTeam cbxName cbxHorse cbxPosition cbxTeam cmdAdd");
}

TEST_F(ShowEntryLinesTest, TabSkipsTheHiddenStockColumn)
{
    // Without the horse picker each line has three stops, so the walk reaches cmdAdd after six
    // keys.
    UseDatabase([] { Fill(QStringLiteral("None")); });
    EXPECT_EQ(Walk(Start()), "cbxName cbxPosition cbxTeam cbxName cbxPosition cbxTeam cmdAdd");
}

TEST_F(ShowEntryLinesTest, CtrlShiftEDoesNothing)
{
    UseDatabase([] { Fill(QStringLiteral("None")); });
    frmShowEntry* page = OpenEvent(Start());
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    emit c.fpSpread8->Click(3, 1);
    c.cbxName->hidePopup();
    QTest::keyClicks(c.cbxName->lineEdit(), QStringLiteral("Adams, Amy"));
    // A member is picked first, so that the line holds something an add could save. If the keys
    // did add an entry, EventDraw would no longer be empty.
    c.cbxName->setCurrentIndex(1);
    emit c.cbxName->activated(1);
    QTest::keyClick(c.cbxName, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from EventDraw")).Value(0).toInt(), 0);
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
}
