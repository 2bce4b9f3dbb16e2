// The member page through the menu: choosing a member, and one edit on each inner tab.
#include "MemberPage.h"

#include "core/MemberChanges.h"
#include "platform/Ask.h"
#include "platform/DateBox.h"
#include "platform/Values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using MemberPageTest = AppTest;

} // namespace

// The page shows the first listed member as it opens, so Adams is expected before anything is
// chosen. Amy's stored number is 123-45-6789, of which the unfocused box may show the last four
// digits but not the leading 123.
TEST_F(MemberPageTest, OpensFromTheMenuAndShowsTheMemberChosen)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    auto* name = Find<QComboBox>(page, "cbxName");
    auto* last = Find<QLineEdit>(page, "txtLastName");
    auto* ssn = Find<QLineEdit>(page, "txtSSN");
    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    ASSERT_TRUE(name && last && ssn && tabs);
    // Qt reads a single ampersand in a tab's text as a shortcut marker, so the doubled one is what
    // puts one visible ampersand on the tab.
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Ratings && Divisions"));
    EXPECT_EQ(name->count(), 2);
    EXPECT_EQ(last->text(), QStringLiteral("Adams"));
    EXPECT_FALSE(ssn->text().contains(QStringLiteral("123"))) << "the number is masked while the box has no focus";
    EXPECT_TRUE(ssn->text().endsWith(QStringLiteral("6789")));

    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. The test emits it by hand to stand in for that choice.
    name->setCurrentIndex(1);
    emit name->activated(1);
    EXPECT_EQ(last->text(), QStringLiteral("Brown"));
    EXPECT_EQ(Find<QLineEdit>(page, "txtCity")->text(), QStringLiteral("Reno"));
}

// The edits are checked in the database as well as on the page, since a grid could show a new row
// that was never stored.
TEST_F(MemberPageTest, EditsOnTheRecordAndTheRatingsAndHorsesTabsAreWritten)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    // Focus requests take effect only in a shown window, and the city edit below depends on the
    // focus really moving.
    f.show();
    auto* city = Find<QLineEdit>(page, "txtCity");
    auto* zip = Find<QLineEdit>(page, "txtZip");
    ASSERT_TRUE(city && zip);
    city->setFocus();
    QApplication::processEvents();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Elko"));
    // Moving on to the zip box takes the focus from the city box and so ends the edit. The select
    // that follows expects Elko to be stored by then, with no save button pressed.
    zip->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select City from Members where MemberId = 1")).Value(0).toString(), QStringLiteral("Elko"));

    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    tabs->setCurrentIndex(1);
    QTest::mouseClick(Find<QPushButton>(page, "cmdAddRow"), Qt::LeftButton);
    EXPECT_EQ(Find<Grid::Spread>(page, "grdRating")->Sheet().MaxRows(), 2);
    // Amy starts with one rating, under association 1. The added row is stored at once with
    // AssocId -1, which tells it apart from hers before an association is picked.
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from MemberRating where MemberId = 1 and AssocId = -1")).Value(0).toInt(), 1);

    tabs->setCurrentIndex(4);
    QTest::mouseClick(Find<QPushButton>(page, "cmdAddHorse"), Qt::LeftButton);
    EXPECT_EQ(Find<Grid::Spread>(page, "fpSpread1")->Sheet().Text(1, 2), QStringLiteral("New Horse"));
    // One horse comes from FillMembers, so two rows mean the new one was stored under the member
    // shown.
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from Horses where MemberId = 1")).Value(0).toInt(), 2);
}

TEST_F(MemberPageTest, DateBoxesTakeAWholeTypedDateOrNothing)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    // The order of the cases matters, because a refused text must leave what the case before it
    // stored. After 06/20/2027 is stored as 6/20/2027, the refused 2/30/2027 must bring 6/20/2027
    // back. After the empty text clears the date, 13/45/2027 must leave the box empty.
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused with a message naming the text, the stored date shown again
    } cases[] = {{"6/20/2027", "6/20/2027"}, {"06/20/2027", "6/20/2027"}, {"2/30/2027", nullptr},  {"5162027", nullptr},
                 {"", ""},                   {"13/45/2027", nullptr},     {"31/02/1990", nullptr}, {"yesterday", nullptr},
                 {"1/5/1990", "1/5/1990"}};
    for (const auto& [name, column] : {std::pair{"txtDob", "DateOfBirth"}, std::pair{"txtMembershipStart", "MemberShipStartDate"},
                                       std::pair{"txtMembershipRenew", "MemberShipRenewalDate"}}) {
        auto* box = Find<Platform::DateBox>(page, name);
        ASSERT_TRUE(box);
        // Holds the date expected in both column and box. It starts from what the database has,
        // changes only on an accepted case and carries over the refused ones.
        QString stored = Stored(column);
        int n = 0;
        for (const auto& c : cases) {
            // Even cases end with Return and odd ones with Tab, so both ways of leaving the box
            // are tried on accepted and on refused texts. The counter restarts for each box, which
            // gives a text the same key in all three.
            const Qt::Key end = n++ % 2 ? Qt::Key_Tab : Qt::Key_Return;
            SCOPED_TRACE(std::string(name) + " '" + c.typed + (end == Qt::Key_Tab ? "' Tab" : "' Return"));
            // Without this, a message from an earlier refused case would be counted against the
            // present one.
            Ask::ClearScript();
            TypeInto(box, QString::fromUtf8(c.typed), end);
            if (c.stored) stored = QString::fromUtf8(c.stored);
            EXPECT_EQ(Stored(column), stored);
            EXPECT_EQ(box->text(), stored);
            const QStringList shown = Ask::ShownMessages();
            if (c.stored) {
                EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
            } else {
                // Exactly one message is allowed, so a refusal must not be reported twice for one
                // key. The assertion also ends the test before shown[0] could be read from an
                // empty list.
                ASSERT_EQ(shown.size(), 1);
                EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.typed))) << shown[0].toStdString();
            }
        }
    }
}

TEST_F(MemberPageTest, ANewMembersLastNameCannotBeEmptied)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    auto* last = Find<QLineEdit>(page, "txtLastName");
    auto* first = Find<QLineEdit>(page, "txtFirstName");
    auto* names = Find<QComboBox>(page, "cbxName");

    QTest::mouseClick(Find<QPushButton>(page, "cmdCreateNew"), Qt::LeftButton);
    // The name list carries each member's id as item data. Ids 1 and 2 are taken, and missing data
    // converts to 0, so the check below also catches a list with nothing selected.
    const int created = static_cast<int>(names->currentData().toLongLong());
    ASSERT_GT(created, 1);
    ASSERT_EQ(last->text(), QStringLiteral("New"));
    // An empty text makes TypeInto select all, press Backspace and then Tab, which is how a user
    // would empty the box.
    TypeInto(last, QString(), Qt::Key_Tab);
    EXPECT_EQ(Stored("LastName", created), QStringLiteral("New"));
    EXPECT_EQ(last->text(), QStringLiteral("New")) << "the stored name shown again";
    EXPECT_EQ(names->currentText(), QStringLiteral("New, New"));
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"A member needs a last name."});

    // Drops the last-name message, so that the final check sees only what emptying the first name
    // brings up.
    Ask::ClearScript();
    TypeInto(first, QString(), Qt::Key_Tab);
    EXPECT_EQ(Stored("FirstName", created), QString()) << "the last name still names the member";
    // The list text keeps its comma and space when the first name is empty.
    EXPECT_EQ(names->currentText(), QStringLiteral("New, "));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(MemberPageTest, AfterRemoveMemberTheRecordIsClearedAndDisabledUntilAMemberIsChosen)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    auto* last = Find<QLineEdit>(page, "txtLastName");
    auto* city = Find<QLineEdit>(page, "txtCity");
    auto* names = Find<QComboBox>(page, "cbxName");
    auto* horses = Find<Grid::Spread>(page, "fpSpread1");
    ASSERT_EQ(horses->Sheet().MaxRows(), 1);

    // The answer has to be queued before the click, because the click runs the button's handler,
    // question included, before it returns.
    Ask::PushAnswer(Ask::Answer::Yes);
    QTest::mouseClick(Find<QPushButton>(page, "cmdRemove"), Qt::LeftButton); // Adams, the first: nothing is shown after
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Remove Adams, Amy from the members?\nAre you sure?"});
    // Removing a member sets a flag and keeps the row, which is why Stored can still read member 1
    // here.
    EXPECT_EQ(Stored("Deactivated"), QStringLiteral("1"));
    EXPECT_EQ(names->currentIndex(), -1);
    EXPECT_EQ(last->text(), QString());
    EXPECT_EQ(horses->Sheet().MaxRows(), 0);
    // The names are taken from the record itself and from the horses and ratings tabs, and cover
    // boxes, a list, a choice button, grids and their buttons.
    for (const char* name : {"txtLastName", "txtCity", "txtDob", "txtNotes", "cbxTeam", "optMailYes", "fpSpread1", "cmdAddHorse",
                             "cmdRemoveHorse", "grdRating", "cmdAddRow"})
        EXPECT_FALSE(Find<QWidget>(page, name)->isEnabled()) << name;
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("Elko"));
    EXPECT_EQ(city->text(), QString()) << "a disabled box takes no typing";

    // With Adams gone, Brown has moved up to index 0. As activated is not emitted by a change from
    // code, it is emitted here to load the record.
    names->setCurrentIndex(0);
    emit names->activated(0);
    EXPECT_EQ(last->text(), QStringLiteral("Brown"));
    EXPECT_TRUE(last->isEnabled());
    EXPECT_TRUE(Find<QWidget>(page, "fpSpread1")->isEnabled());
}

TEST_F(MemberPageTest, TheStateAndRegionFiltersListWhatWasTypedIn)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    auto items = [](QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    };
    auto* state = Find<QComboBox>(page, "cbxState");
    auto* region = Find<QComboBox>(page, "cbxRegion");
    // Both members live in NV, yet the list holds it once.
    ASSERT_EQ(items(state), QStringList{"NV"});
    TypeInto(Find<QLineEdit>(page, "txtState"), QStringLiteral("WY"), Qt::Key_Tab);
    // The Tab that ends the typing is enough to bring the new state into the list; the page is not
    // reopened.
    EXPECT_EQ(items(state), (QStringList{"NV", "WY"}));
    TypeInto(Find<QLineEdit>(page, "txtRegion"), QStringLiteral("9"), Qt::Key_Tab);
    EXPECT_EQ(items(region), (QStringList{"4", "9"}));
    QTest::mouseClick(Find<QPushButton>(page, "cmdCreateNew"), Qt::LeftButton);
    // A member without a state adds an empty entry, which sorts ahead of the others.
    EXPECT_EQ(items(state), (QStringList{"", "NV", "WY"})) << "the new member has no state";

    // The filter finds the member by the state typed.
    state->setCurrentIndex(state->findText(QStringLiteral("WY")));
    QTest::mouseClick(Find<QCheckBox>(page, "chkState"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(page, "cmdFilterGo"), Qt::LeftButton);
    // Only Amy was changed to WY. Bob still has NV and the new member has no state, so the filter
    // leaves one name.
    EXPECT_EQ(items(Find<QComboBox>(page, "cbxName")), QStringList{"Adams, Amy"});
}

// A button that acts on a row of a grid acts only on a row the user chose; with none it asks
// nothing, writes nothing and says what to select.
TEST_F(MemberPageTest, GridButtonsActOnlyOnARowTheUserChose)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    ShowActive(f);
    const struct {
        int tab;
        const char* grid;
        const char* button;
        const char* table;
        const char* select;
        const char* question; // the start of the question once a row is clicked; nullptr: none asked
    } cases[] = {
        {4, "fpSpread1", "cmdRemoveHorse", "Horses", "Select the horse to remove in the list of horses.",
         "Remove the horse \"Smart Little Lena Doc Bar\"?"},
        {1, "grdRating", "cmdDelRow", "MemberRating", "Select the rating row to delete.", nullptr},
    };
    // A bound value cannot stand for a table name, so the name is put into the text of the
    // statement. The count takes in every row of member 1, whatever its flags.
    auto count = [](const char* table) {
        return Module1::ExecSql(QStringLiteral("select count(*) from %1 where MemberId = 1").arg(QLatin1String(table))).Value(0).toInt();
    };
    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        tabs->setCurrentIndex(c.tab);
        QApplication::processEvents();
        auto* grid = Find<Grid::Spread>(page, c.grid);
        ASSERT_EQ(grid->Sheet().MaxRows(), 1);
        Ask::ClearScript();
        // Yes is queued although no question should come. If the button did ask, the removal would
        // go ahead and the counts below would show it.
        Ask::PushAnswer(Ask::Answer::Yes);
        QTest::mouseClick(Find<QPushButton>(page, c.button), Qt::LeftButton);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{QString::fromUtf8(c.select)}) << "no question";
        EXPECT_EQ(count(c.table), 1);
        EXPECT_EQ(grid->Sheet().MaxRows(), 1);

        Ask::ClearScript();
        // The click on the cell is what makes the row chosen. The grid's single row did not count
        // as chosen by merely being there.
        OnView::ClickCell(*grid, 1, 1);
        Ask::PushAnswer(Ask::Answer::Yes);
        QTest::mouseClick(Find<QPushButton>(page, c.button), Qt::LeftButton);
        const QStringList shown = Ask::ShownMessages();
        if (c.question) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.question))) << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        }
        // The count ignores the Deactivated flag, so zero means that the row itself is gone,
        // unlike a removed member, whose row stays.
        EXPECT_EQ(count(c.table), 0);
        EXPECT_EQ(grid->Sheet().MaxRows(), 0);
    }
}

TEST_F(MemberPageTest, RemoveMemberWithNobodyShownSaysWhatToSelect)
{
    UseDatabase();
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    // A Yes stands ready so that a question asked by mistake would be answered, and would then
    // show up in the messages compared below.
    Ask::PushAnswer(Ask::Answer::Yes);
    QTest::mouseClick(Find<QPushButton>(page, "cmdRemove"), Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Select the member to remove in the list of members."});
    EXPECT_FALSE(Find<QLineEdit>(page, "txtLastName")->isEnabled());
}

// A second workstation on the same database adds, renames and removes members while the page is
// open: the name list takes them in when it drops open, and the count follows.
TEST_F(MemberPageTest, AnotherWorkstationsMembersReachTheNameListWhenItOpens)
{
    UseDatabase(FillMembers);
    frmFrame& f = Start();
    frmContestant* page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    auto* name = Find<QComboBox>(page, "cbxName");
    auto* count = Find<QLineEdit>(page, "txtTotMembers");
    const OtherWorkstation other;
    // Writes uses the connection without checking it, so a failed opening has to stop the test
    // here, with its error text.
    ASSERT_TRUE(other.db) << other.error.toStdString();
    // A piece of an update's set list, added to both updates below after their own column. The
    // inserts go without it.
    const QString stamp = MemberChanges::StampSet();
    other.Writes(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (3, 'Cole', 'Cy', 0)"));
    other.Writes(QStringLiteral("update Members set LastName = 'Brown-Smith', %1 where MemberId = 2").arg(stamp));
    other.Writes(QStringLiteral("update Members set Deactivated = 1, %1 where MemberId = 1").arg(stamp));
    // The pointer is captured by reference because name is later set to the reopened page's list,
    // and the same lambda must then read that one.
    const auto listed = [&name] {
        QStringList out;
        for (int i = 0; i < name->count(); ++i) out << name->itemText(i);
        return out;
    };
    EXPECT_EQ(listed(), (QStringList{"Adams, Amy", "Brown, Bob"})) << "nothing is read until the list opens";

    name->showPopup();
    QApplication::processEvents();
    // Three changes arrive together: Adams is dropped as deactivated, Brown appears under the new
    // name and Cole is added. That leaves two active members, which the count box must match.
    EXPECT_EQ(listed(), (QStringList{"Brown-Smith, Bob", "Cole, Cy"}));
    EXPECT_EQ(count->text(), QStringLiteral("2"));
    name->hidePopup();

    // Opened again, the page lists what was added since.
    other.Writes(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (4, 'Abbott', 'Ann', 0)"));
    page = OpenMemberPage(f);
    ASSERT_TRUE(page);
    // The boxes are looked up again on the page just opened, since the earlier pointers belong to
    // the page before it.
    name = Find<QComboBox>(page, "cbxName");
    // Abbott has the highest id but comes first, as the list goes by name and not by the order of
    // adding.
    EXPECT_EQ(listed(), (QStringList{"Abbott, Ann", "Brown-Smith, Bob", "Cole, Cy"}));
    EXPECT_EQ(Find<QLineEdit>(page, "txtTotMembers")->text(), QStringLiteral("3"));
}
