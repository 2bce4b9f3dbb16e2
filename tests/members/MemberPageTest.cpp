// The member page's frame: the name list, the filter, navigation, creating and removing members.
#include "MemberFixture.h"

#include <QStringList>

namespace {
// Drives the member page through its click handlers and compares the name list, the count, the
// member shown and the shared member list afterwards. Rows must be inserted before Open, which
// loads Module1::MemberList from the database and then loads the page. An answer to a question has
// to be queued with Ask::PushAnswer before the click that asks it. The page's combo and the shared
// recordset are read separately, because a new member stands at a different place in the two.
QStringList Names(const Choice& list)
{
    QStringList names;
    for (const ListItem& item : list.items) names << item.text;
    return names;
}

// Walks the shared recordset itself, not a copy, so the cursor moves. It is put back on the first
// row before returning.
QStringList MemberListNames()
{
    QStringList names;
    Recordset& list = *Module1::MemberList;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) names << list.Text(0) + ", " + list.Text(1);
    list.MoveFirst();
    return names;
}
} // namespace

TEST_F(MemberTest, OpeningWithNoActiveMemberShowsNobody)
{
    PutMember(1, "Gone", "Gary", {{"Deactivated", 1}});
    Open();
    EXPECT_EQ(F().cbxName.Count(), 0);
    EXPECT_EQ(F().txtTotMembers, "0");
    EXPECT_EQ(logic->ShownMember(), 0);
}

// A plain character comparison would put "Brown" before "adams", since capitals sort first. The
// expected order ignores case, so member 3 comes first and is the one shown.
TEST_F(MemberTest, OpeningListsActiveMembersSortedWithoutRegardToCaseAndShowsTheFirst)
{
    PutMember(1, "smith", "Al");
    PutMember(2, "Brown", "Bo");
    PutMember(3, "adams", "Cy");
    PutMember(4, "Gone", "Gary", {{"Deactivated", 1}});
    Insert("MemberAssoc", {{"AssocId", 5}, {"AssocDesc", "NBHA"}});
    Insert("Teams", {{"TeamId", 7}, {"TeamName", "Zeta"}});
    Insert("Teams", {{"TeamId", 8}, {"TeamName", "Alpha"}});
    Open();
    EXPECT_EQ(Names(F().cbxName), (QStringList{"adams, Cy", "Brown, Bo", "smith, Al"}));
    EXPECT_EQ(F().cbxName.index, 0);
    EXPECT_EQ(logic->ShownMember(), 3);
    EXPECT_EQ(F().txtTotMembers, "3");
    // The fixed entries stand ahead of the database rows: "Unassigned" carries -1, and "None"
    // precedes the teams. Teams follow by name, so Alpha (id 8) comes before Zeta (id 7).
    EXPECT_EQ(F().cbxAssoc.items.front(), (ListItem{"Unassigned", -1}));
    EXPECT_EQ(F().cbxAssoc.items.back(), (ListItem{"NBHA", 5}));
    EXPECT_EQ(Names(F().cbxTeam), (QStringList{"None", "Alpha", "Zeta"}));
    EXPECT_EQ(F().cbxRatingDesc.items.front().text, "Unassigned");
}

TEST_F(MemberTest, NavigationStopsAtBothEnds)
{
    PutMember(1, "Adams", "A");
    PutMember(2, "Brown", "B");
    Open();
    logic->cmdPrev_Click();
    EXPECT_EQ(F().cbxName.index, 0);
    logic->cmdNext_Click();
    EXPECT_EQ(F().cbxName.index, 1);
    EXPECT_EQ(logic->ShownMember(), 2);
    logic->cmdNext_Click();
    EXPECT_EQ(F().cbxName.index, 1);
    // With nothing selected, Previous has nowhere to go and stays at -1, while Next steps from -1
    // to the first entry.
    F().cbxName.index = -1;
    logic->cmdPrev_Click();
    EXPECT_EQ(F().cbxName.index, -1);
    logic->cmdNext_Click();
    EXPECT_EQ(F().cbxName.index, 0);
}

TEST_F(MemberTest, FilterGo)
{
    // Against 6/1/2025, Adams's date has passed and Brown's has not. Compared as text the result
    // would turn round, as "9/1/2024" sorts after "6/1/2025" and "10/1/2025" before it. Clark's
    // "soon" is no date and is still listed as due.
    PutMember(1, "Adams", "A", {{"Region", "4"}, {"State", "O'Hara"}, {"MemberShipRenewalDate", "9/1/2024"}});
    PutMember(2, "Brown", "B", {{"Region", "5"}, {"State", "TX"}, {"MemberShipRenewalDate", "10/1/2025"}});
    PutMember(3, "Clark", "C", {{"Region", "4"}, {"State", "TX"}, {"MemberShipRenewalDate", "soon"}});
    PutMember(4, "Gone", "G", {{"Region", "4"}, {"Deactivated", 1}});
    Open();
    const QDate today(2025, 6, 1);
    // Sets the three filters anew on each call, so no tick or choice is carried over from the call
    // before.
    auto go = [&](bool region, const QString& r, bool state, const QString& s, bool renew) {
        F().chkRegion = region;
        F().cbxRegion.index = F().cbxRegion.FindText(r);
        F().chkState = state;
        F().cbxState.index = F().cbxState.FindText(s);
        F().chkRenew = renew;
        logic->cmdFilterGo_Click(today);
        return Names(F().cbxName);
    };
    EXPECT_EQ(go(true, "", false, "", false), (QStringList{"Adams, A", "Brown, B", "Clark, C"})) << "region ticked, none chosen";
    EXPECT_EQ(go(true, "4", false, "", false), (QStringList{"Adams, A", "Clark, C"}));
    EXPECT_EQ(go(false, "", true, "O'Hara", false), (QStringList{"Adams, A"})) << "an apostrophe matches exactly";
    EXPECT_EQ(go(false, "", false, "", true), (QStringList{"Adams, A", "Clark, C"})) << "renewal dates compare as dates";
    EXPECT_EQ(logic->ShownMember(), 1);

    // The filters are joined with "and": Brown has region 5 but state TX, and Adams has the state
    // but region 4, so nobody is left. Member 1 is still shown from the previous call.
    go(true, "5", true, "O'Hara", false);
    EXPECT_EQ(F().cbxName.Count(), 0);
    EXPECT_EQ(F().txtTotMembers, "0");
    EXPECT_EQ(logic->ShownMember(), 1) << "finding nobody leaves the member shown";
}

TEST_F(MemberTest, TickingAllClearsTheOtherFiltersAndTheyClearAll)
{
    Open();
    // Setting a field does not run its handler, so the test calls the click itself after changing
    // the tick.
    F().chkRegion = F().chkState = F().chkRenew = true;
    F().chkAll = true;
    logic->chkAll_Click();
    EXPECT_FALSE(F().chkRegion || F().chkState || F().chkRenew);
    F().chkState = true;
    logic->chkState_Click();
    EXPECT_FALSE(F().chkAll);
}

// The highest id, 7, belongs to a deactivated member, yet it counts: the new id is 7 + 1 = 8.
// Counting active members alone would give 2.
TEST_F(MemberTest, CreateNewTakesTheNextIdEverGivenAndListsTheMemberLast)
{
    PutMember(1, "Young", "Y");
    PutMember(7, "Gone", "G", {{"Deactivated", 1}});
    Open();
    ASSERT_TRUE(logic->cmdCreateNew_Click().Ok);
    // Soundex keeps the first letter and gives no digit to "e" or "w", so "New" is filled up with
    // zeros to N000.
    EXPECT_EQ(Count("Members", "MemberId = 8 and FirstName = 'New' and LastName = 'New' and LastNameSoundex = 'N000' "
                               "and FirstNameSoundex = 'N000' and Deactivated = 0"),
              1);
    // The page's combo is sorted, so "New, New" goes before "Young, Y". The shared list gets the
    // new row at its end.
    EXPECT_EQ(Names(F().cbxName), (QStringList{"New, New", "Young, Y"}));
    EXPECT_EQ(F().cbxName.Text(), "New, New");
    EXPECT_EQ(F().cbxName.Data(), 8);
    EXPECT_EQ(F().txtTotMembers, "2");
    EXPECT_EQ(MemberListNames(), (QStringList{"Young, Y", "New, New"}));

    Sql("update Members set Deactivated = 1 where MemberId = 8");
    ASSERT_TRUE(logic->cmdCreateNew_Click().Ok);
    EXPECT_EQ(Count("Members", "MemberId = 9"), 1) << "a removed member's id is not given again";
}

TEST_F(MemberTest, ARefusedCreateOrRemoveReportsAndLeavesTheLists)
{
    PutMember(1, "Adams", "A");
    PutMember(2, "Brown", "B");
    Open();
    logic->cmdNext_Click();
    // Announced first, because the insert and the update below are both meant to fail.
    ExpectSqlFailures();
    RefuseWrites("Members", "insert");
    EXPECT_FALSE(logic->cmdCreateNew_Click().Ok);
    // Inserts are allowed again before updates are refused, so that the removal meets just the
    // update refusal. Removing sets Deactivated, which is why an update trigger is what stops it.
    AllowWrites("Members");
    RefuseWrites("Members", "update");
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Names(F().cbxName), (QStringList{"Adams, A", "Brown, B"}));
    EXPECT_EQ(F().cbxName.index, 1);
    EXPECT_EQ(logic->ShownMember(), 2);
    EXPECT_EQ(MemberListNames(), (QStringList{"Adams, A", "Brown, B"}));
    EXPECT_EQ(Count("Members", "1 = 1"), 2);
}

TEST_F(MemberTest, RemoveDeactivatesAndShowsTheMemberAbove)
{
    PutMember(1, "Adams", "A");
    PutMember(2, "Brown", "B");
    PutMember(3, "Clark", "C");
    // Both members have a horse numbered 1, so a horse is told apart by member and horse id
    // together.
    Insert("Horses", {{"MemberId", 3}, {"HorseId", 1}, {"HorseName", "Blue"}});
    Insert("Horses", {{"MemberId", 1}, {"HorseId", 1}, {"HorseName", "Dun"}});
    Open();
    logic->cmdNext_Click();
    logic->cmdNext_Click();

    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Count("Members", "Deactivated = 1"), 0);

    // Drops the question already shown for the "No", so that ShownMessages below holds just the
    // one asked next.
    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Remove Clark, C from the members?\nAre you sure?"});
    EXPECT_EQ(Count("Members", "MemberId = 3 and Deactivated = 1"), 1);
    EXPECT_EQ(Count("Members", "MemberId = 3 and ChangeStamp > 0"), 1) << "stamped for the other workstations";
    EXPECT_EQ(Count("Horses", "MemberId = 3"), 1) << "a removed member keeps its rows";
    EXPECT_EQ(Names(F().cbxName), (QStringList{"Adams, A", "Brown, B"}));
    // Clark stood at index 2, so the selection moves to 2 - 1 = 1, which is Brown.
    EXPECT_EQ(F().cbxName.index, 1);
    EXPECT_EQ(logic->ShownMember(), 2);
    EXPECT_EQ(F().txtTotMembers, "2");
    EXPECT_EQ(MemberListNames(), (QStringList{"Adams, A", "Brown, B"}));

    logic->cbxName_Click(0);
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdRemove_Click().Ok);
    // The same step from index 0 gives -1. Brown is still in the list but is not picked, and the
    // fields and grids are emptied.
    EXPECT_EQ(F().cbxName.index, -1) << "removing the first leaves nothing selected";
    EXPECT_EQ(logic->ShownMember(), 0);
    EXPECT_EQ(F().txtLastName, "");
    EXPECT_EQ(horses.MaxRows() + ratings.MaxRows() + fees.MaxRows() + points.MaxRows() + history.MaxRows(), 0)
        << "no grid keeps the removed member's rows";

    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::Yes);
    // With nobody selected the click shows a notice and comes back as Skipped. The count of 2 is
    // members 3 and 1 from before.
    EXPECT_TRUE(logic->cmdRemove_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Select the member to remove in the list of members."});
    EXPECT_EQ(Count("Members", "Deactivated = 1"), 2);
}
