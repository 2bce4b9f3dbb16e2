// Leaving a member picker with Tab: a typed name that is no member opens the quick-add member
// dialog and lands the new member in the row; a member without a rating under a cap gets the
// rating dialog; the name cell then moves on.
#include "RideInFixture.h"

#include "members/dlgAddMemberRatings.h"
#include "platform/grid/Spread.h"
#include "support/LastFirstCases.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EntryLines;

// Each test opens the screen on a two-contestant event, arranges row 1, queues what the dialog's
// user will do and only then leaves the picker. That order matters because the dialog runs inside
// the lost-focus call, so its answer has to be waiting already. The row, the pickers and the
// Members table are read back afterwards.
class RideInQuickAddTest : public RideInTest {
protected:
    void SetUp() override
    {
        RideInTest::SetUp();
        Insert("MemberAssoc", {{"AssocId", kAssoc}, {"AssocDesc", "USTRC"}});
        event = AddEvent(show, "Team Sorting", "Time", 2);
        Set(show, event, "EventAssocId", kAssoc);
        Set(show, event, "EventStockReq", "Contestant Horse");
        Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Header"}, {"Amount", 0}});
        smith = Member("Smith", "John");
        jones = Member("Jones", "Amy");
    }
    // The user types into row 1's name picker and leaves it with Tab.
    void TypeAndTab(const QString& typed)
    {
        // The click makes row 1 the current row, and index -1 leaves no list item selected, so the
        // text alone stands for what was typed.
        rideIn->fpSpread8_Click(ColContestant, 1);
        R().cbxNameText = typed;
        R().cbxName.index = -1;
        rideIn->cbxName_LostFocus(true);
    }
    // The quick-add member dialog answers: OK with the rating typed for its first row, or Cancel.
    struct Seen {
        QString last, first;
    };
    // Queues one answer for the next dialog. seen is captured by reference and must outlive that
    // dialog; the other arguments are copied. An empty first leaves the dialog's own first name as
    // it is.
    void Answer(bool create, Seen& seen, const QString& rating = QStringLiteral("0"), const QString& first = {})
    {
        Ask::PushDialog([&seen, create, rating, first](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Add Member");
            // Read before any edit, so seen holds how the typed name was split, not what the test
            // puts in its place.
            seen = {d.findChild<QLineEdit*>("txtLastName")->text(), d.findChild<QLineEdit*>("txtFirstName")->text()};
            if (!first.isEmpty()) d.findChild<QLineEdit*>("txtFirstName")->setText(first);
            d.findChild<Grid::Spread*>("grdRating")->Sheet().SetText(QuickRatings::ColRating, 1, rating);
            // Clicking the real button runs the dialog's own checks, and d.result() then reports
            // whether they let it close as accepted.
            QTest::mouseClick(d.findChild<QPushButton*>(create ? "OKButton" : "CancelButton"), Qt::LeftButton);
            return d.result();
        });
    }
    static constexpr int kAssoc = 2;
    int event = 0, smith = 0, jones = 0;
};

// Cancel empties the member's name and id, while the horse, position, team and fee stay.
TEST_F(RideInQuickAddTest, ATypedNameSplitsAtItsFirstCommaAndCancelKeepsTheRowsOtherValues)
{
    OpenRideIn(event);
    std::vector<LastFirst::Case> cases(std::begin(LastFirst::kCases), std::end(LastFirst::kCases));
    cases.push_back({"", "", ""});
    for (const LastFirst::Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EntryLine before = Row(1);
        before.stockName = "Dash";
        before.stockId = 4;
        before.position = "Header";
        before.teamName = "Bar T";
        before.teamId = 3;
        before.fee = 20;
        PutRow(1, before);
        Seen seen;
        Answer(false, seen);
        TypeAndTab(c.typed);
        EXPECT_EQ(seen.last, c.last);
        EXPECT_EQ(seen.first, c.first);
        const EntryLine after = Row(1);
        EXPECT_EQ(after.memberName, "");
        EXPECT_EQ(after.memberId, 0);
        EXPECT_EQ(after.stockName, before.stockName);
        EXPECT_EQ(after.stockId, before.stockId);
        EXPECT_EQ(after.position, before.position);
        EXPECT_EQ(after.teamName, before.teamName);
        EXPECT_EQ(after.teamId, before.teamId);
        EXPECT_EQ(after.fee, before.fee);
        EXPECT_EQ(R().cbxNameText, c.typed) << "the picker keeps what was typed";
    }
    // These are the two members from set-up; cancelled dialogs add none.
    EXPECT_EQ(Count("Members", "1 = 1"), 2);

    // Leaving by the mouse opens nothing and changes nothing.
    Ask::ClearScript();
    const EntryLine kept = Row(1);
    rideIn->fpSpread8_Click(ColContestant, 1);
    R().cbxNameText = "Nobody";
    R().cbxName.index = -1;
    rideIn->cbxName_LostFocus(false);
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    EXPECT_EQ(Row(1).memberId, kept.memberId);
    EXPECT_EQ(rideIn->Editor().open, LineStop::None) << "the picker is hidden";
}

// OK is pressed here, but the dialog answers with a message and the row ends as after Cancel: no
// name, id 0 and still two members.
TEST_F(RideInQuickAddTest, ATypedNameWithoutALastNameCreatesNoMemberOnOK)
{
    OpenRideIn(event);
    // An empty or blank part before the comma, then nothing at all, then blanks without a comma.
    for (const char* typed : {", Joe", "  , Joe", "", "   "}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        Ask::ClearScript();
        Seen seen;
        Answer(true, seen);
        TypeAndTab(QString::fromUtf8(typed));
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"A member needs a last name."});
        EXPECT_EQ(Row(1).memberName, "");
        EXPECT_EQ(Row(1).memberId, 0);
        EXPECT_EQ(Count("Members", "1 = 1"), 2);
    }
}

// The dialog's rating of 3 reaches the row under the cap of 5; with cap 0 the row keeps its
// earlier 1.25.
TEST_F(RideInQuickAddTest, ACreatedMemberLandsInTheRowWithTheRatingUnderAnIndividualCap)
{
    for (const double cap : {5.0, 0.0}) {
        SCOPED_TRACE(cap);
        // Stored before the screen opens, because the rows take their individual cap from the
        // event at loading.
        Set(show, event, "EventIndivCap", cap);
        OpenRideIn(event);
        rideIn->fpSpread8_Click(ColContestant, 1);
        EntryLine l = Row(1);
        l.position = "Header";
        l.rating = 1.25;
        PutRow(1, l);
        Seen seen;
        Answer(true, seen, "3");
        // A different name for each pass, so that each creates a member of its own and the highest
        // MemberId is his.
        R().cbxNameText = cap > 0 ? "Day, Mary" : "Day, Ann";
        R().cbxName.index = -1;
        rideIn->cbxName_LostFocus(true);
        const qint64 id = Values::ToLong(Scalar("select max(MemberId) from Members"));
        const EntryLine after = Row(1);
        EXPECT_EQ(after.memberName, cap > 0 ? "Day, Mary" : "Day, Ann");
        EXPECT_EQ(after.memberId, id);
        EXPECT_EQ(after.rating, cap > 0 ? 3 : 1.25);
        EXPECT_EQ(after.position, "Header");
        // Index 0 is "--None--", so a listed member is found at 1 or later.
        EXPECT_GE(R().cbxName.FindData(id), 1) << "the pickers list the new member";
        EXPECT_GE(R().cbxHeader.FindData(id), 1);
        EXPECT_EQ(rideIn->Editor().open, LineStop::None) << "no move on after a quick-add";
    }
}

// Either cap, team or individual, is enough to ask for a missing rating. The stop after the name
// is the horse when the event asks for stock and the position when it asks for "None".
TEST_F(RideInQuickAddTest, AMemberWithoutARatingUnderACapGetsTheRatingDialogThenMovesOn)
{
    const struct Case {
        double cap, indivCap;
        const char* stock;
        bool asks;
        LineStop next;
    } cases[] = {
        {10, 0, "Contestant Horse", true, LineStop::Horse},
        {0, 4, "None", true, LineStop::Position},
        {0, 0, "Contestant Horse", false, LineStop::Horse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap + c.indivCap);
        Ask::ClearScript();
        Set(show, event, "EventCap", c.cap);
        Set(show, event, "EventIndivCap", c.indivCap);
        Set(show, event, "EventStockReq", c.stock);
        // The dialog of one pass stores a rating for Jones, which would keep the next pass from
        // asking.
        Sql("delete from MemberRating");
        OpenRideIn(event);
        EntryLine l = Row(1);
        l.position = "Header"; // the dialog's first row
        PutRow(1, l);
        // Pick selects a list entry, so leaving the cell finds a real member and the quick-add
        // dialog stays out of it.
        Pick(1, jones);
        ASSERT_EQ(Row(1).rating, 0);
        if (c.asks) {
            Ask::PushDialog([](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), "Add Rating");
                d.findChild<Grid::Spread*>("grdRating")->Sheet().SetText(QuickRatings::ColRating, 1, "3");
                QTest::mouseClick(d.findChild<QPushButton*>("cmdAddRating"), Qt::LeftButton);
                return d.result();
            });
        }
        rideIn->cbxName_LostFocus(true);
        EXPECT_EQ(Ask::ShownLog().size(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_GT(Row(1).rating, 0) << "the new rating is read back into the row";
        }
        EXPECT_EQ(rideIn->Editor().open, c.next);
        EXPECT_EQ(rideIn->Editor().row, 1);
    }
    // "--None--" is offered no rating.
    Set(show, event, "EventCap", 10);
    OpenRideIn(event);
    Ask::ClearScript();
    // The cap of 10 is on, so it is the missing member that holds the dialog back.
    Pick(1, 0);
    rideIn->cbxName_LostFocus(true);
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    EXPECT_EQ(Count("MemberRating", "MemberId = 0"), 0);
}

// Side 0 is the header on grid row 1, side 1 the heeler on row 2. Work on one side must leave the
// other side's row and boxes as they were.
TEST_F(RideInQuickAddTest, ARopingQuickAddSelectsTheNewMemberByIdAndKeepsTheOtherSide)
{
    const int roping = AddEvent(show, "Team Roping", "Roping", 2);
    Set(show, roping, "EventAssocId", kAssoc);
    AddRating(jones, kAssoc, "Heeler", 3, "777");
    OpenRideIn(roping);
    R().cbxHeeler.index = R().cbxHeeler.FindData(jones);
    rideIn->cbxHeeler_Click();
    const EntryLine heeler = Row(2);

    // The dialog makes him a second "Smith, John"; the list may hold the other first.
    R().cbxHeaderText = "Smith, J";
    R().cbxHeader.index = -1;
    Seen seen;
    // The dialog opens with "J", then the first name becomes "John", giving two members with the
    // same full name. A lookup by name could return the old Smith, so it takes the new id to prove
    // the right choice.
    Answer(true, seen, "0", "John");
    rideIn->cbxHeader_LostFocus(true);
    EXPECT_EQ(seen.last, "Smith");
    EXPECT_EQ(seen.first, "J");
    const qint64 id = Values::ToLong(Scalar("select max(MemberId) from Members"));
    ASSERT_NE(id, smith);
    EXPECT_EQ(rideIn->RoperMemberId(0), id);
    EXPECT_EQ(Row(1).memberId, id);
    EXPECT_EQ(Row(1).memberName, "Smith, John");
    EXPECT_EQ(rideIn->RoperMemberId(1), jones);
    EXPECT_EQ(Row(2), heeler);
    EXPECT_EQ(R().txtHeelerNumber, "777");
    EXPECT_EQ(R().txtHeelerRating, "3");

    // Cancelled: the side's row has no roper, its boxes keep what they showed.
    R().cbxHeelerText = "Nobody";
    R().cbxHeeler.index = -1;
    Answer(false, seen);
    rideIn->cbxHeeler_LostFocus(true);
    EXPECT_EQ(Row(2).memberId, 0);
    EXPECT_EQ(Row(2).memberName, "");
    EXPECT_EQ(R().txtHeelerNumber, "777");
}

} // namespace
