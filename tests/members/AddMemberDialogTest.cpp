/*
 * Drives the add-member dialog against a database, mostly through its logic object and at the end
 * through the real window. A test adds the event's positions first, because opening the dialog
 * fills the rating grid from them; it then changes grid cells and text fields and presses OK. The
 * outcome is read back from the tables, from the member that Created or Run hands back and from
 * the shared list Module1::MemberList, which have to agree. Where a test repeats its steps in a
 * loop, it either removes what the round stored or counts on the next member id.
 */
#include "MemberFixture.h"

#include "members/dlgAddMember.h"
#include "members/dlgAddMemberLogic.h"
#include "members/dlgAddMemberRatings.h"
#include "platform/Clock.h"
#include "platform/grid/Spread.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using QuickRatings::ColAssoc;
using QuickRatings::ColNumber;
using QuickRatings::ColPosition;
using QuickRatings::ColRating;

class AddMemberDialogTest : public MemberTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so that what it prepares is in place before the show and the
        // event are added.
        MemberTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
    }

    AddMemberRequest Request(const QString& last = QStringLiteral("Moore"), const QString& first = QStringLiteral("Mo")) const
    {
        // Two of these values return in the expectations: "USTRC" is the text of the association
        // column in the grid, and 3 is the AssocId at the start of each stored rating row.
        return {show, event, QStringLiteral("USTRC"), 3, last, first, true};
    }
    std::unique_ptr<dlgAddMemberLogic> Dialog(const AddMemberRequest& request)
    {
        auto d = std::make_unique<dlgAddMemberLogic>(request, grid);
        // No window is shown here, so the activation is called by hand. The tests rely on the grid
        // being filled when this returns.
        d->Form_Activate();
        return d;
    }
    std::unique_ptr<dlgAddMemberLogic> Dialog() { return Dialog(Request()); }
    // The member's rating rows as "assoc|position|rating|number", a Null position as <null>.
    std::string Ratings(qint64 member)
    {
        // A Null position gets its own mark because it would otherwise look like an empty one:
        // "3||2|N1|" means an empty text was stored. The division comes fifth and is empty in the
        // expected rows, hence their closing bar.
        QStringList rows;
        Recordset rs = Sql(QStringLiteral("select AssocId, RatingDesc, RatingNumber, AssocMemberNumber, RatingDivision "
                                          "from MemberRating where MemberId = ? order by rowid"),
                           {member});
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(rs.Text(0), rs.Value(1).isNull() ? QStringLiteral("<null>") : rs.Text(1),
                             Values::NumberText(Values::Val(rs.Value(2))), rs.Text(3), rs.Text(4));
        return rows.join(" ; ").toStdString();
    }
    std::string ListedNames()
    {
        QStringList names;
        // This is the shared list itself, not a copy, so the walk moves its current record. It is
        // put back on the first one afterwards.
        Recordset& list = *Module1::MemberList;
        for (list.MoveFirst(); !list.Eof(); list.MoveNext())
            names << list.Text("LastName") + ", " + list.Text("FirstName") + " #" + list.Text("MemberId");
        list.MoveFirst();
        return names.join(" ; ").toStdString();
    }

    qint64 show = 0;
    int event = 0;
    // The dialogs made in one test all work on this grid. A new one replaces the rows left by the
    // one before, as the changing row counts between cases show.
    Grid::SpreadSheet grid;
};

TEST_F(AddMemberDialogTest, TheGridOffersTheEventsFirstTwoPositions)
{
    const struct {
        QStringList positions;
        QStringList rows; // position of each grid row
    } cases[] = {
        {{}, {"None"}},
        {{"Header"}, {"Header", ""}},
        {{"Header", "Heeler"}, {"Header", "Heeler"}},
        {{"Heeler", "Header", "Flanker"}, {"Heeler", "Header"}}, // stored order, no sort
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions.join(QLatin1Char(',')).toStdString());
        // The positions of the previous case have to go before the dialog is made, or they would
        // fill the grid as well.
        Sql(QStringLiteral("delete from EventRoles"));
        for (const QString& p : c.positions) AddPositionRow(show, event, p);
        auto d = Dialog();
        // Stops the test on a wrong row count, since the loop below uses the row number to index
        // the expected rows and could run past their end.
        ASSERT_EQ(grid.MaxRows(), c.rows.size());
        for (int row = 1; row <= grid.MaxRows(); ++row) {
            EXPECT_EQ(grid.Text(ColAssoc, row), "USTRC");
            EXPECT_FALSE(grid.IsEditable(ColAssoc, row));
            EXPECT_EQ(grid.Text(ColNumber, row), "");
            EXPECT_EQ(grid.Text(ColPosition, row), c.rows[row - 1]);
            EXPECT_EQ(grid.Text(ColRating, row), "0.0");
        }
        // The list to choose from is not cut to two: for Heeler, Header and Flanker the grid has
        // two rows, but the choices are None, Heeler, Header and Flanker.
        EXPECT_EQ(grid.TypeOf(ColPosition, 1).items, QStringList{"None"} + c.positions);
        EXPECT_EQ(d->txtLastName, "Moore");
        EXPECT_EQ(d->txtFirstName, "Mo");
    }
}

TEST_F(AddMemberDialogTest, CreatesTheMemberWithRatingsAndHorseAndListsItByName)
{
    PutMember(1, "Adams", "Al");
    PutMember(2, "Zane", "Zed");
    PutMember(3, "Young", "Yo", {{"Deactivated", 1}}); // removed members count for the largest id
    // The members were put straight into the table, so the list is loaded afterwards to hold them
    // before the dialog adds its own.
    MemberListOps::Load(*Module1::MemberList, nullptr);
    AddPositionRow(show, event, "Header");
    AddPositionRow(show, event, "Heeler");
    // A fixed clock makes the stored CreateDate predictable to the second. The empty QDateTime at
    // the end of the test takes the setting back.
    Clock::Set(QDateTime(QDate(2025, 3, 1), QTime(9, 5, 0)));
    auto d = Dialog(Request("O'Neil", "Pat"));
    d->txtCity = "Ada";
    d->txtPhone1 = "555-1234";
    d->txtHorse = "  Blue ";
    grid.SetText(ColNumber, 1, "A12");
    grid.SetText(ColRating, 1, "4.5"); // row 2 stays at 0.0

    ASSERT_TRUE(d->OKButton_Click().Ok);
    // The largest id is 3, held by the removed Young, so the new member gets 4. Counting only the
    // active members would give 3, an id already taken.
    EXPECT_EQ(d->Created(), (NewMember{4, "O'Neil, Pat"}));
    Recordset m = Sql("select LastName, FirstName, City, Phone1, CreateDate, LastNameSoundex, FirstNameSoundex, Deactivated "
                      "from Members where MemberId = 4");
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m.Text(0), "O'Neil");
    EXPECT_EQ(m.Text(1), "Pat");
    EXPECT_EQ(m.Text(2), "Ada");
    EXPECT_EQ(m.Text(3), "555-1234");
    EXPECT_EQ(m.Text(4), "3/1/2025 9:05:00 AM");
    // Soundex keeps the first letter and codes the consonants: in O'Neil the N gives 5 and the L
    // gives 4, filled up with a zero to O540. In Pat only the T counts, as 3, giving P300.
    EXPECT_EQ(m.Text(5), "O540");
    EXPECT_EQ(m.Text(6), "P300");
    EXPECT_EQ(Values::ToInt(m.Value(7)), 0);
    EXPECT_EQ(Ratings(4), "3|Header|4.5|A12|");
    // COALESCE turns a Null into 1, so the check for 0 below also proves that the column was
    // really written.
    Recordset h = Sql("select HorseId, HorseName, COALESCE(Deactivated, 1) from Horses where MemberId = 4");
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(Values::ToInt(h.Value(0)), 1);
    EXPECT_EQ(h.Text(1), "Blue");
    EXPECT_EQ(Values::ToInt(h.Value(2)), 0);
    // The new member stands in name order between Adams and Zane, not at the end. Young is absent
    // because removed members are not listed.
    EXPECT_EQ(ListedNames(), "Adams, Al #1 ; O'Neil, Pat #4 ; Zane, Zed #2");

    // The dialog made its member: pressing again adds nothing.
    EXPECT_FALSE(d->OKButton_Click().Ok);
    EXPECT_EQ(Count("Members", "1 = 1"), 4);
    Clock::Set(QDateTime());
}

TEST_F(AddMemberDialogTest, APositionlessRowIsStoredByItsForm)
{
    // Leaving "None" in the position, in any of the spellings tried here, stores "Unassigned". The
    // blank second row of an event with a single position is a different case: its position is
    // stored as an empty text.
    const struct {
        QStringList positions;
        int row;
        const char* position; // typed over the prefilled one; null keeps it
        const char* stored;
    } cases[] = {
        {{}, 1, nullptr, "3|Unassigned|2|N1|"},      // "None" stands for no position
        {{}, 1, "none", "3|Unassigned|2|N1|"},
        {{"Header"}, 2, nullptr, "3||2|N1|"},        // the empty second row stays empty
        {{"Header", "Heeler"}, 2, nullptr, "3|Heeler|2|N1|"},
    };
    qint64 id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Sql(QStringLiteral("delete from EventRoles"));
        for (const QString& p : c.positions) AddPositionRow(show, event, p);
        auto d = Dialog();
        if (c.position) grid.SetText(ColPosition, c.row, c.position);
        grid.SetText(ColNumber, c.row, "N1");
        grid.SetText(ColRating, c.row, "2");
        ASSERT_TRUE(d->OKButton_Click().Ok);
        ASSERT_TRUE(d->Created());
        // Nothing is deleted between the cases, so the ids run from 1 to 4 and each member has
        // only the rating row of its own case.
        EXPECT_EQ(d->Created()->id, ++id);
        EXPECT_EQ(Ratings(id), c.stored);
    }
}

TEST_F(AddMemberDialogTest, RowsNotRatedAboveZeroAndABlankHorseStoreNothing)
{
    AddPositionRow(show, event, "Header");
    AddPositionRow(show, event, "Heeler");
    auto d = Dialog(Request("Moore", ""));
    grid.SetText(ColRating, 1, "");
    // A member number does not save a row: with -1 as its rating, row 2 is dropped although N7 was
    // typed. An empty rating in row 1 counts as not above zero either.
    grid.SetText(ColRating, 2, "-1");
    grid.SetText(ColNumber, 2, "N7");
    d->txtHorse = "   ";
    ASSERT_TRUE(d->OKButton_Click().Ok);
    EXPECT_EQ(d->Created(), (NewMember{1, "Moore, "})); // a first name may stay empty
    EXPECT_EQ(Ratings(1), "");
    EXPECT_EQ(Count("Horses", "1 = 1"), 0);
}

TEST_F(AddMemberDialogTest, ABlankLastNameIsRefusedAndTheNamesAreStoredTrimmed)
{
    PutMember(1, "Adams", "Al");
    MemberListOps::Load(*Module1::MemberList, nullptr);
    AddPositionRow(show, event, "Header");
    // Nothing, spaces and a tab are all blank names, so the check has to look at the trimmed text.
    for (const char* last : {"", "  ", "\t "}) {
        SCOPED_TRACE(std::string("last name \"") + last + "\"");
        auto d = Dialog(Request(QString::fromUtf8(last), "Mo"));
        // The rating and the horse are filled in so that a refusal coming too late would show up
        // as rows in their tables.
        grid.SetText(ColRating, 1, "3");
        d->txtHorse = "Blue";
        const ActionResult refused = d->OKButton_Click();
        EXPECT_FALSE(refused.Ok);
        EXPECT_EQ(refused.Message, "A member needs a last name.");
        EXPECT_FALSE(d->Created());
        EXPECT_EQ(Count("Members", "1 = 1"), 1);
        EXPECT_EQ(Count("MemberRating", "1 = 1"), 0);
        EXPECT_EQ(Count("Horses", "1 = 1"), 0);
        EXPECT_EQ(ListedNames(), "Adams, Al #1");

        // The user types a name into the dialog still open: it is taken.
        d->txtLastName = " Moore ";
        d->txtFirstName = " Mo";
        ASSERT_TRUE(d->OKButton_Click().Ok);
        EXPECT_EQ(d->Created(), (NewMember{2, "Moore, Mo"}));
        EXPECT_EQ(Sql("select LastName || '|' || FirstName from Members where MemberId = 2").Text(0), "Moore|Mo");
        EXPECT_EQ(ListedNames(), "Adams, Al #1 ; Moore, Mo #2");
        Sql("delete from Members where MemberId = 2");
        Sql("delete from MemberRating");
        Sql("delete from Horses");
        MemberListOps::FindMember(*Module1::MemberList, 2);
        // The list is not reloaded between rounds, so the new member is taken out by hand:
        // FindMember makes it the current record and Delete removes that one. The next round then
        // starts with Adams alone and expects id 2 again.
        Module1::MemberList->Delete();
    }
}

TEST_F(AddMemberDialogTest, ARefusedWriteStoresNothingAndHandsBackNoMember)
{
    PutMember(1, "Adams", "Al");
    MemberListOps::Load(*Module1::MemberList, nullptr);
    // Each table in turn refuses its insert while the other two accept theirs. Whichever one
    // fails, the rows already written for this member must be gone again, and the shared list must
    // not have gained a name.
    for (const char* table : {"Members", "MemberRating", "Horses"}) {
        SCOPED_TRACE(table);
        ExpectSqlFailures();
        RefuseWrites(table, "insert");
        auto d = Dialog();
        grid.SetText(ColRating, 1, "3");
        d->txtHorse = "Blue";
        const ActionResult refused = d->OKButton_Click();
        EXPECT_FALSE(refused.Ok);
        EXPECT_FALSE(refused.Message.isEmpty());
        EXPECT_FALSE(d->Created());
        EXPECT_EQ(Count("Members", "1 = 1"), 1);
        EXPECT_EQ(Count("MemberRating", "1 = 1"), 0);
        EXPECT_EQ(Count("Horses", "1 = 1"), 0);
        EXPECT_EQ(ListedNames(), "Adams, Al #1");

        // Pressed again once the database takes it: one member, with all its rows.
        AllowWrites(table);
        // The same dialog is pressed again: a failed attempt does not count as having made the
        // member, and it uses up no id, so the member still becomes 2.
        ASSERT_TRUE(d->OKButton_Click().Ok);
        EXPECT_EQ(d->Created(), (NewMember{2, "Moore, Mo"}));
        EXPECT_EQ(Count("Members", "1 = 1"), 2);
        EXPECT_EQ(Count("MemberRating", "MemberId = 2"), 1);
        EXPECT_EQ(Count("Horses", "MemberId = 2"), 1);
        Sql("delete from Members where MemberId = 2");
        Sql("delete from MemberRating");
        Sql("delete from Horses");
        MemberListOps::FindMember(*Module1::MemberList, 2);
        Module1::MemberList->Delete();
    }
}

TEST_F(AddMemberDialogTest, TheWindowCreatesThroughItsControlsAndCancelWritesNothing)
{
    AddPositionRow(show, event, "Header");
    AddPositionRow(show, event, "Heeler");
    // The script is queued before Run, which opens the dialog and hands it to the lambda. The
    // lambda plays the user, and its return value is the dialog's result.
    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Member");
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        auto* last = d.findChild<QLineEdit*>("txtLastName");
        EXPECT_EQ(last->text(), "Smith");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtFirstName")->text(), "John");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtSSN")->maxLength(), 15);
        QTest::keyClicks(d.findChild<QLineEdit*>("txtHorse"), "Blue");
        // The window has a grid of its own, found by its control name. The fixture's grid plays no
        // part in this test.
        Grid::SpreadSheet& ratings = d.findChild<Grid::Spread*>("grdRating")->Sheet();
        EXPECT_EQ(ratings.Text(ColPosition, 2), "Heeler");
        ratings.SetText(ColRating, 2, "6");
        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(dlgAddMember::Run(nullptr, Request("Smith", "John")), (NewMember{1, "Smith, John"}));
    // The 0.0 in the Header row stores nothing, so the Heeler row is the only one. No number was
    // typed, which leaves the fourth field empty.
    EXPECT_EQ(Ratings(1), "3|Heeler|6||");
    EXPECT_EQ(Count("Horses", "MemberId = 1 and HorseId = 1"), 1);

    // A horse and a rating are entered before Cancel, so there is something that could wrongly be
    // stored. The counts at the end of the test would show it.
    Ask::PushDialog([](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>("txtHorse"), "Red");
        d.findChild<Grid::Spread*>("grdRating")->Sheet().SetText(ColRating, 1, "2");
        QTest::mouseClick(d.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(dlgAddMember::Run(nullptr, Request("Jones", "Jo")), std::nullopt);

    // OK with the last name emptied says why and keeps the dialog open with what was typed.
    Ask::ClearScript();
    Ask::PushDialog([](QDialog& d) {
        auto* last = d.findChild<QLineEdit*>("txtLastName");
        last->setText(QStringLiteral("  "));
        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"A member needs a last name."});
        EXPECT_EQ(d.result(), 0) << "the dialog stays open";
        EXPECT_EQ(d.findChild<QLineEdit*>("txtFirstName")->text(), "Jo");
        last->setText(QStringLiteral("Jones"));
        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        return d.result();
    });
    // The id is 2, right after Smith's, so neither the cancelled dialog nor the refused OK has
    // used one up.
    EXPECT_EQ(dlgAddMember::Run(nullptr, Request("Jones", "Jo")), (NewMember{2, "Jones, Jo"}));
    EXPECT_EQ(Count("Members", "1 = 1"), 2);
    // The one rating and the one horse are Smith's: Jones was stored with ratings left at 0.0 and
    // no horse name.
    EXPECT_EQ(Count("MemberRating", "1 = 1"), 1);
    EXPECT_EQ(Count("Horses", "1 = 1"), 1);
    EXPECT_EQ(ListedNames(), "Jones, Jo #2 ; Smith, John #1");
}

} // namespace
