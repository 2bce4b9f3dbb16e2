// "Update Entry": a new member and horse in one slot of the entry selected on the All sheet.
#include "DrawFixture.h"

#include "model/EntryValidation.h"

#include <gtest/gtest.h>

namespace {

using Col = frmDrawLogic::AllCol;

// Team roping (two slots), rotations A and B; entries 1..3 drawn 1..3, their ropers rated 2 each.
// A new heeler "New, Heeler" rated 3 with two horses, one of them retired.
class DrawUpdateTest : public DrawTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the rows below go in through the fixture's own
        // helpers.
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        AddRotation(show, event, 1, "A", 1);
        AddRotation(show, event, 2, "B", 2);
        // SectionId is 1 + id % 2, so entries 1 and 3 land in rotation B and entry 2 alone in A.
        // The tests count on this when they read entry 2 as the first entry of the first rotation.
        for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"DrawNumber", id}, {"SectionId", 1 + id % 2}}, 2);
        // With every roper at 2, a team rates 4. The new heeler's 3 in one slot makes it 5, which
        // the cap values below are chosen around.
        Sql("update EventDrawContestants set MemberRating = 2");
        Set(show, event, "EventLocked", 1);
        heeler = AddMember("Heeler", "New");
        AddRating(heeler, 0, "", 3);
        Insert("Horses", {{"HorseId", 50}, {"MemberId", heeler}, {"HorseName", "Smoke"}, {"Deactivated", 0}});
        Insert("Horses", {{"HorseId", 51}, {"MemberId", heeler}, {"HorseName", "Old Blue"}, {"Deactivated", 1}});
        // Loading comes after the rows are complete, because the loaded objects and the sheets are
        // built from them.
        Load(show, event);
        // Takes the place of the validation window and records each call. An empty list therefore
        // means that no checks were shown, and its size counts how often they were.
        logic->WindowHost().ShowValidation = [this](const std::vector<EntryCheck>& results, const QString& caption) {
            shown.push_back(results);
            captions << caption;
        };
    }
    // The member chosen on the Update tab and the row of the slot selected on All.
    void Choose(int member, int id, int slot)
    {
        F().cbxName.Clear();
        F().cbxName.Add(QStringLiteral("chosen"), member);
        F().cbxName.index = 0;
        // The click handler is called by hand: setting the index fills no horse list, and the
        // update needs one.
        logic->cbxName_Click();
        // An entry takes one row per slot, so slot counts from 0 here: slot 1 of entry 2 is the
        // row under its first.
        Select(All(), RowOf(All(), id) + slot);
    }
    // One text per slot, "entry/order/member/horse/rating", in a fixed sort order so that two
    // snapshots can be compared position by position.
    QStringList Contestants()
    {
        QStringList out;
        Recordset rs = Sql("select EventDrawId, EntryOrder, MemberId, StockId, MemberRating from EventDrawContestants "
                           "order by EventDrawId, EntryOrder");
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4));
        return out;
    }
    // Here order is the stored EntryOrder, which starts at 1: the heeler is 2 here but slot 1 in
    // Choose.
    int MemberIn(int id, int order)
    {
        return Values::ToInt(Scalar("select MemberId from EventDrawContestants where EventDrawId = ? and EntryOrder = ?", {id, order}));
    }

    qint64 show = 0;
    int event = 0, heeler = 0;
    std::vector<std::vector<EntryCheck>> shown;
    QStringList captions;
};

TEST_F(DrawUpdateTest, TheMembersActiveHorsesFillTheHorseList)
{
    Choose(heeler, 2, 1);
    // The heeler owns two horses, but the deactivated "Old Blue" is left out.
    ASSERT_EQ(F().cbxHorse.Count(), 1);
    EXPECT_EQ(F().cbxHorse.Text(), "Smoke");
    EXPECT_EQ(F().cbxHorse.Data(), 50);
}

TEST_F(DrawUpdateTest, ANewHeelerWithinTheCapsTakesTheSlotsRowInPlace)
{
    // The new team rates 2 + 3 = 5, which stays under 6.
    Set(show, event, "EventCap", 6);
    const int roper = MemberIn(2, 1);
    QStringList before = Contestants();
    Choose(heeler, 2, 1);
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_TRUE(shown.empty());

    // One row changed: the heeler's slot of entry 2, with the horse and the rating for the event.
    QStringList after = Contestants();
    // Equal sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (int i = 0; i < after.size(); ++i) changed += after[i] != before[i] ? 1 : 0;
    EXPECT_EQ(changed, 1);
    // Entry 2, order 2, the heeler, horse 50 and rating 3: the rating is the heeler's own, not the
    // 2 that stood in the slot.
    EXPECT_TRUE(after.contains(QStringLiteral("2/2/%1/50/3").arg(heeler)));
    EXPECT_EQ(MemberIn(2, 1), roper);

    // The loaded entry, its rotation copy and the sheets show the new team.
    clsEvent& ev = logic->Event();
    const auto e = ev.Entry(ev.SearchEventDrawIdEntry(2));
    EXPECT_EQ(e->Contestants(1)->MemberId(), heeler);
    EXPECT_DOUBLE_EQ(e->TeamRating, 5);
    // The rotation holds its own copy of the entry, so it has to be brought up to date besides the
    // event's list.
    const auto copy = ev.Section(0)->Entry(0);
    ASSERT_EQ(copy->EventDrawId, 2);
    EXPECT_EQ(copy->Contestants(1)->MemberId(), heeler);
    EXPECT_EQ(copy->MemberKey, e->MemberKey);
    const int row = RowOf(All(), 2);
    EXPECT_EQ(All().Text(Col::AllContestant, row + 1), "New, Heeler");
    EXPECT_EQ(All().Text(Col::AllIndRate, row + 1), "3");
    // The team rating stands on the entry's first row, the single ratings on each slot's own row.
    EXPECT_EQ(All().Text(Col::AllTeamRate, row), "5");
    Grid::SpreadSheet& rotations = Sheet("Rotations");
    EXPECT_EQ(rotations.Text(frmDrawLogic::RotContestant, RowOf(rotations, 2) + 1), "New, Heeler");
}

TEST_F(DrawUpdateTest, AnUpdateOverACapIsRefusedWithItsChecksAndWritesNothing)
{
    const struct {
        const char* column;
        QVariant value;
        bool teamCap, indivCap, entries;
    } cases[] = {
        {"EventCap", 4.5, false, true, true},      // 2 + 3 over 4.5
        {"EventIndivCap", 2.5, true, false, true}, // the heeler's 3 over 2.5
        {"EventEntriesCnt", 1, true, true, false}, // the heeler is already in entry 3
    };
    // Puts the heeler into entry 3 before the snapshot, so a limit of one entry is already used up
    // when entry 2 asks for the same member.
    Sql("update EventDrawContestants set MemberId = ? where EventDrawId = 3 and EntryOrder = 2", {heeler});
    const QStringList before = Contestants();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // All three limits go back to 0, which switches them off, so that each case is refused by
        // its own limit alone.
        Set(show, event, "EventCap", 0);
        Set(show, event, "EventIndivCap", 0);
        Set(show, event, "EventEntriesCnt", 0);
        Set(show, event, c.column, c.value);
        Load(show, event);
        // Cleared per case, or the counts below would include the earlier refusals.
        shown.clear();
        captions.clear();
        Choose(heeler, 2, 1);
        EXPECT_TRUE(logic->cmdUpdateEntry_Click().Skipped);
        EXPECT_EQ(Contestants(), before);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(captions, QStringList{"Update Entry"});
        ASSERT_EQ(shown[0].size(), 1u);
        const EntryCheck& check = shown[0][0];
        EXPECT_TRUE(check.IsUpdate);
        EXPECT_EQ(check.TeamCapOk, c.teamCap);
        EXPECT_EQ(check.IndivCapOk, c.indivCap);
        EXPECT_EQ(check.EntriesOk, c.entries);
        // The sheet still names the old heeler: a refusal leaves the view as untouched as the
        // rows.
        EXPECT_EQ(All().Text(Col::AllContestant, RowOf(All(), 2) + 1), "Rider2, No2");
    }
}

TEST_F(DrawUpdateTest, OnlyTheAllSheetUpdates)
{
    // The choice is complete and valid while All is on view, so the sheet switched to next is the
    // one reason left for the refusal.
    Choose(heeler, 2, 1);
    ShowSheet("Rotations");
    EXPECT_TRUE(logic->cmdUpdateEntry_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"You must be on the 'All' sheet to update an entry"});
    EXPECT_NE(MemberIn(2, 2), heeler);
}

} // namespace
