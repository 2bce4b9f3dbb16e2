// The roping panel of the Show Entry screen through the menu: choosing the ropers, a typed rating,
// and its Add Entry.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using ShowEntryRopingTest = AppTest;

// Runs inside UseDatabase before the frame starts. The Shows insert names no number, so the later
// rows, and SetLastShow, count on the first show being number 1.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq, EventAssocId) "
                                    "values (1, 1, 0, 'Team Roping', 'ROPING', 1, 2, 'Roping', 'None', 0)"));
    // One role per roper, with different amounts. EventNoOfContestants is 2 to match.
    Module1::ExecSql(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (1, 1, 'Header', 40), "
                                    "(1, 1, 'Heeler', 45)"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (1, 'Adams', 'Amy', 0), "
                                    "(2, 'Baker', 'Bo', 0)"));
    // Adams alone has a rating, as Header. That is why the rating table starts at one row and the
    // team total is 2.5 until the heeler's rating is typed. The number is stored with leading
    // zeros and expected in the panel as 42.
    Module1::ExecSql(QStringLiteral("insert into MemberRating (MemberId, AssocId, RatingDesc, RatingNumber, AssocMemberNumber) "
                                    "values (1, 0, 'Header', 2.5, '0042')"));
    Module1::SetLastShow(1);
}

int Count(const QString& sql) { return Module1::ExecSql(sql).Value(0).toInt(); }

// Picks an item as a user would. QComboBox emits activated for a user's choice but not for
// setCurrentIndex, so the signal is sent by hand after the index is set.
void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

TEST_F(ShowEntryRopingTest, ChoosingRopersAndAddEntryMakeTheTeamAndResetThePanel)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    // A click at column 1, row 1 chooses the only event, which must happen before the roping panel
    // is looked at.
    emit page->Controls().fpSpread9->Click(1, 1);
    ASSERT_TRUE(Find<QWidget>(page, "grpRoping")->isVisible());

    auto* header = Find<QComboBox>(page, "cbxHeader");
    auto* heeler = Find<QComboBox>(page, "cbxHeeler");
    // "--None--" and the two members, so index 1 is Adams and index 2 is Baker.
    ASSERT_EQ(header->count(), 3);
    Choose(header, 1);
    EXPECT_EQ(header->currentText(), "Adams, Amy");
    EXPECT_EQ(Find<QLineEdit>(page, "txtHeaderNumber")->text(), "42");
    EXPECT_EQ(Find<QLineEdit>(page, "txtHeaderRating")->text(), "2.5");
    EXPECT_EQ(Find<QLabel>(page, "lblHeaderPick")->text(), "0");
    Choose(heeler, 2);
    // Baker has no rating yet, so the total is still the header's 2.5.
    EXPECT_EQ(Find<QLineEdit>(page, "txtTotRating")->text(), "2.5");
    EXPECT_EQ(Count("select count(*) from MemberRating"), 1); // choosing writes no rating

    // A rating typed for the heeler is stored at once.
    auto* rating = Find<QLineEdit>(page, "txtHeelerRating");
    // Selecting the whole text first makes the typed 4 replace whatever the box holds.
    rating->selectAll();
    QTest::keyClicks(rating, QStringLiteral("4"));
    EXPECT_EQ(Count("select count(*) from MemberRating where MemberId = 2 and RatingDesc = 'heeler' and RatingNumber = 4"), 1);

    QTest::keyClicks(Find<QLineEdit>(page, "txtHeaderDraw"), QStringLiteral("1"));
    QTest::mouseClick(Find<QPushButton>(page, "cmdAddRoper"), Qt::LeftButton);
    // Lets events still queued after the click run before the tables, the open list and the focus
    // are checked.
    QApplication::processEvents();
    EXPECT_EQ(Count("select count(*) from EventDraw where PickDraw = 1"), 1);
    EXPECT_EQ(Count("select count(*) from EventDraw where PickDraw = 2"), 1);
    // Draws 1 and 2 in an event of two contestants: four rows are expected on the first sheet.
    EXPECT_EQ(page->Controls().fpSpread10->SheetAt(1).MaxRows(), 4);
    EXPECT_EQ(header->currentIndex(), 0);
    EXPECT_EQ(heeler->currentIndex(), 0);
    EXPECT_EQ(header->currentText(), "--None--");
    EXPECT_TRUE(header->view()->isVisible()); // its list dropped open
    header->hidePopup();
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit on a child of the combo box, such as its line edit, and that counts as
    // well.
    EXPECT_TRUE(focus == header || header->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "none");
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
}
