// "&Update" and "&Remove": the loaded entry rewritten in place with its copies, the refusals, and
// the removal with its question.
#include "EntryFixture.h"

#include "platform/Clock.h"

namespace {

using L = frmShowEntryLogic;

// Event "Sorting" (two contestants, positions none) with entries 1..5, each a pair of members;
// "Sorting Two" holds copies of entry 1 and is linked to "Sorting"; "Sorting Three" is linked too
// but holds no copy.
class UpdateEntryTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        frmShowEntryLogic::Host host;
        // Collects what the validation dialog would be given, one item in shown per dialog, in
        // place of opening it.
        host.ValidateUpdate = [this](const ValidationResults& r, const QString& caption) {
            shown.push_back(r);
            captions << caption;
        };
        // Replaces the logic made by the base SetUp, so the line grid has to be set up again for
        // the new one.
        logic = MakeLogic(host);
        logic->SetupLineGrid();
        show = AddShow();
        event = AddEvent(show, "Sorting", "Time", 2);
        two = AddEvent(show, "Sorting Two", "Time", 2);
        three = AddEvent(show, "Sorting Three", "Time", 2);
        // The linked event has a fee of 100, so an update that put the event's fee into the copy
        // would not go unseen: the copy's fee is 0.
        SetColumn("ShowEvents", "EventAmt", 100.0, show, two);
        for (const char* last : {"Adams", "Baker", "Clark", "Dunn", "Evans", "Ford"}) members.push_back(AddMember("Al", last));
        // Neighbouring entries share a member: entry 1 is Adams and Baker, entry 2 Baker and
        // Clark, up to entry 5 with Evans and Ford. The entries cap cases count on this overlap.
        for (int id = 1; id <= 5; ++id) Entry(event, id, {members[size_t(id - 1)], members[size_t(id)]}, {{"DisplayOrder", id}});
        // The copy of entry 1, made with fee 0 and a back number since.
        Entry(two, 6, {members[0], members[1]}, {{"DisplayOrder", 1}, {"CarryOver", 1}, {"CarryOverEvent", event}});
        Sql("update EventDrawContestants set EventFee = 0, BackNo = 77 where EventDrawId = 6");
        // The links alone, in the table's terms: "Sorting" is the source and the two others are
        // targets, whether or not they hold a copy yet.
        for (int target : {two, three}) Insert("showeventcarryover", {{"raceid", show}, {"carryovereventid", event}, {"eventid", target}});
        // A fixed time lets the tests compare the written entry date as text.
        Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    }
    void TearDown() override
    {
        // A null time takes the place of the fixed one, so that it does not reach tests that run
        // later.
        Clock::Set(QDateTime());
        EntryTest::TearDown();
    }
    void Entry(int ev, int id, const std::vector<int>& who, Columns more = {})
    {
        AddEntryRow(show, ev, id, more);
        for (size_t k = 0; k < who.size(); ++k)
            AddContestantRow(show, ev, id, int(k) + 1, who[k],
                             {{"MemberRating", 2.0}, {"EventFee", 25.0}, {"EntryDate", "2020-01-01 08:00:00"}, {"BackNo", 100 + who[k]},
                              {"Points", 4.0}, {"Earnings", 60.0}, {"EventFeeDesc", "Open"}, {"MemberDivision", "1D"}});
    }
    void Load()
    {
        // Fills the show picker and one tagged row of the events list by hand and loads from that
        // row, without opening the form.
        F().cbxRace.Clear();
        F().cbxRace.Add("Spring Show", show);
        F().cbxRace.index = 0;
        events.SetMaxRows(1);
        events.SetTag(L::ColEventName, 1, qint64(event));
        logic->LoadEvent(L::ColEventName, 1);
    }
    // The first All row of entry id, selected as a click selects it.
    int RowOf(int id) { return grid.SheetAt(1).FindRowByTag(L::AllEntryId, id); }
    // Moves the selection and loads nothing; Click does both. The tests of update and remove
    // depend on this difference.
    void Select(int id)
    {
        F().fpSpread10ActiveSheet = 1;
        grid.SheetAt(1).PickCell(L::AllContestant, RowOf(id));
    }
    void Click(int id)
    {
        Select(id);
        logic->fpSpread10_Click(L::AllContestant, RowOf(id));
    }
    // Line n takes another member (his rating 2).
    void Change(int n, int member)
    {
        EntryLine l = logic->GetEntryLine(n);
        l.memberId = member;
        // A name that is plainly not the member's: what is shown and stored later has to come from
        // the member id.
        l.memberName = "x";
        Put(n, l);
    }
    void Put(int n, const EntryLine& l) { logic->SetEntryLine(n, l); }
    // Puts an entry's stored contestants into one string, fields split by commas and slots by '|',
    // so a test can compare the whole entry before and after.
    QString Slots(int id)
    {
        QStringList out;
        Recordset rs = Sql("select EntryOrder, MemberId, EventFee, BackNo, Points, Earnings, EventFeeDesc, MemberDivision, EntryDate "
                           "from EventDrawContestants where RaceId = ? and EventDrawId = ? order by EntryOrder",
                           {show, id});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int f = 0; f < 9; ++f) row << Values::Text(rs.Value(f));
            out << row.join(',');
        }
        return out.join('|');
    }
    // order counts from 1 as EntryOrder does, while members and Contestants() count from 0.
    int MemberAt(int id, int order)
    {
        return Values::ToInt(Scalar("select MemberId from EventDrawContestants where RaceId = ? and EventDrawId = ? and EntryOrder = ?",
                                    {show, id, order}));
    }

    qint64 show = 0;
    int event = 0, two = 0, three = 0;
    std::vector<int> members;
    std::vector<ValidationResults> shown;
    QStringList captions;
};

TEST_F(UpdateEntryTest, AnUnchangedUpdateRewritesInPlaceAndCopiesIntoTheLinkedEventWithoutOne)
{
    Load();
    Click(1);
    const QString a = QString::number(members[0]), b = QString::number(members[1]);
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
    // Same rows, a new entry date; back numbers, points, earnings, fee texts and divisions stay.
    EXPECT_EQ(Slots(1), "1," + a + ",25,101,4,60,Open,1D,2026-12-15 10:30:00|2," + b + ",25,102,4,60,Open,1D,2026-12-15 10:30:00");
    // The copy keeps its own fee of 0 and its back number.
    EXPECT_EQ(Slots(6), "1," + a + ",0,77,4,60,Open,1D,2026-12-15 10:30:00|2," + b + ",0,77,4,60,Open,1D,2026-12-15 10:30:00");
    // "Sorting Three" had no copy: it gets one now, reported with the existing copy.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOver = 1 and CarryOverEvent = ?", {show, three, event}), 1);
    // One dialog with a result for each linked event. IsUpdate is true where a copy existed and
    // was rewritten, false where a new one was made.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(captions, QStringList{"Update Entry"});
    ASSERT_EQ(shown[0].size(), 2u);
    EXPECT_EQ(shown[0][0].EventName, "Sorting Two");
    EXPECT_TRUE(shown[0][0].IsUpdate);
    EXPECT_EQ(shown[0][1].EventName, "Sorting Three");
    EXPECT_FALSE(shown[0][1].IsUpdate);

    // A second press copies nothing more.
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    // The copy made by the first press is now found and updated, so the count stays at 1.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOver = 1", {show, three}), 1);
}

TEST_F(UpdateEntryTest, AChangedContestantGoesIntoTheEntryItsCopyTheSheetAndTheLoadedObjects)
{
    Load();
    Click(1);
    Change(2, members[5]); // Ford for Baker
    EntryLine first = logic->GetEntryLine(1);
    first.fee = 30;
    first.paid = true;
    Put(1, first);
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    const QString f = QString::number(members[5]);
    EXPECT_EQ(MemberAt(1, 2), members[5]);
    // A new member in a slot takes his own back number in the show (from entry 5), not Baker's.
    EXPECT_EQ(Slots(1).section('|', 1), "2," + f + ",25," + QString::number(100 + members[5]) + ",4,60,Open,1D,2026-12-15 10:30:00");
    EXPECT_EQ(Scalar("select EventFee from EventDrawContestants where RaceId = ? and EventDrawId = 1 and EntryOrder = 1", {show}).toDouble(), 30.0);
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventDrawId = 1 and EntryOrder = 1 and Paid = 1", {show}), 1);
    // The copy follows who is entered and keeps its fee.
    EXPECT_EQ(MemberAt(6, 2), members[5]);
    // The source's fee went from 25 to 30 and still does not reach the copy.
    EXPECT_EQ(Scalar("select EventFee from EventDrawContestants where RaceId = ? and EventDrawId = 6 and EntryOrder = 1", {show}).toDouble(), 0.0);

    Grid::SpreadSheet& all = grid.SheetAt(1);
    EXPECT_EQ(all.Text(L::AllContestant, RowOf(1) + 1), "Ford, Al");
    EXPECT_EQ(all.Number(L::AllFees, RowOf(1)), 30.0);
    EXPECT_TRUE(all.IsChecked(L::AllPaid, RowOf(1)));
    // The entry in memory is looked up by its draw id; Contestants(1) is the second slot.
    const auto entry = logic->Event().Entry(logic->Event().SearchEventDrawIdEntry(1));
    EXPECT_EQ(entry->Contestants(1)->MemberId(), members[5]);
    EXPECT_EQ(entry->Contestants(1)->LastName, "Ford");
}

TEST_F(UpdateEntryTest, TheKeyOfAnotherEntryAsksAndNoChangesNothing)
{
    Load();
    Click(2); // Baker, Clark
    Change(1, members[0]);
    Change(2, members[1]); // Adams, Baker: entry 1's team
    // Taken after the lines were changed, which is fine because the lines do not reach the
    // database before the update.
    const QString before = Slots(2);
    // Answers are queued before the press, since the question is asked inside the call.
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"This will create a duplicate entry.  Continue?"});
    EXPECT_EQ(Slots(2), before);
    EXPECT_EQ(grid.SheetAt(1).Text(L::AllContestant, RowOf(2)), "Baker, Al");

    // The lines still hold the changed team after the No, so the same press asks again and now
    // writes it.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(MemberAt(2, 1), members[0]);
}

TEST_F(UpdateEntryTest, ACopyThatWouldDuplicateAnEntryOfItsEventIsReported)
{
    // "Sorting Two" already holds Adams and Ford, and another team with Ford.
    Entry(two, 7, {members[3], members[5]}, {{"DisplayOrder", 2}});
    Entry(two, 8, {members[0], members[5]}, {{"DisplayOrder", 3}});
    Load();
    Click(1);
    Change(2, members[5]);
    // A duplicate in a linked event is reported but does not stop the update, unlike a cap that
    // fails.
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_GE(shown[0].size(), 1u);
    EXPECT_EQ(shown[0][0].EventName, "Sorting Two");
    EXPECT_FALSE(shown[0][0].NoDuplicate);
    EXPECT_TRUE(shown[0][1].NoDuplicate); // "Sorting Three" holds no such team

    // Without a change of team the copies' duplicates are not looked for.
    shown.clear();
    Click(1);
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    ASSERT_EQ(shown.size(), 1u);
    // Copy 6 and entry 8 now do hold the same team, yet the result is true because no search was
    // made.
    EXPECT_TRUE(shown[0][0].NoDuplicate);
}

// One cap rule: a failed team, individual or entries check refuses, open slot or not; the entry's
// own rows do not count against the entries cap.
TEST_F(UpdateEntryTest, ACapThatFailsRefusesTheUpdateWithTheDialog)
{
    struct Case {
        const char* name;
        const char* column;
        QVariant value;
        int entry;
        int lineMember; // -1 keeps the lines; 0 opens line 2
        bool refused;
    };
    // Each member has rating 2. A full team is 2 + 2 = 4 over a cap of 3; one with an open slot is
    // 2 over 1; a single member is 2 over 1.5. Baker and Clark are in two entries each, entry 2
    // among them, so a cap of 2 just holds; Baker in entry 4 would make three.
    const Case cases[] = {
        {"full team over the team cap", "EventCap", 3.0, 1, -1, true},
        {"open slot over the team cap", "EventCap", 1.0, 1, 0, true},
        {"over the individual cap", "EventIndivCap", 1.5, 1, -1, true},
        {"exactly at the entries cap, own entry", "EventEntriesCnt", 2, 2, -1, false},
        {"over the entries cap", "EventEntriesCnt", 2, 4, 2, true}, // Baker, in entries 1 and 2, into entry 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set, so that one cap is in force at a time.
        Sql("update ShowEvents set EventCap = 0, EventIndivCap = 0, EventEntriesCnt = 0 where RaceId = ?", {show});
        SetColumn("ShowEvents", c.column, c.value, show, event);
        shown.clear();
        // The caps are read with the event, so it is loaded again after the change.
        Load();
        Click(c.entry);
        if (c.lineMember >= 0) {
            EntryLine l = logic->GetEntryLine(2);
            // lineMember counts from 1, so 2 is members[1], Baker.
            l.memberId = c.lineMember == 0 ? 0 : members[size_t(c.lineMember - 1)];
            // An open slot has no rating of its own; the former member's 2 would otherwise stay in
            // the team's sum.
            if (c.lineMember == 0) l.rating = 0;
            Put(2, l);
        }
        const QString before = Slots(c.entry);
        const ActionResult result = logic->cmdUpdateEntry_Click();
        EXPECT_EQ(result.Ok, !c.refused);
        if (c.refused) {
            EXPECT_EQ(Slots(c.entry), before);
            ASSERT_EQ(shown.size(), 1u);
            // The entry itself is the single result: the check stops there, before any linked
            // event is looked at.
            ASSERT_EQ(shown[0].size(), 1u);
            EXPECT_TRUE(shown[0][0].IsUpdate);
            EXPECT_EQ(shown[0][0].EventName, "Sorting");
        } else {
            EXPECT_NE(Slots(c.entry), before); // a new entry date
        }
    }
}

TEST_F(UpdateEntryTest, ACopyOverItsOwnCapStopsEverything)
{
    // A second copy of entry 1 in the same linked event, so that two copies are checked.
    Entry(two, 7, {members[0], members[1]}, {{"DisplayOrder", 2}, {"CarryOver", 1}, {"CarryOverEvent", event}});
    // Without this link no new copy is due, which leaves the two updates as the whole of the
    // result.
    Sql("delete from showeventcarryover where eventid = ?", {three});
    // The cap is set on the linked event alone: entry 1 passes in its own event, and the copy
    // fails with 2 + 2 = 4 over 3.
    SetColumn("ShowEvents", "EventCap", 3.0, show, two);
    Load();
    Click(1);
    const QString entry = Slots(1), copy = Slots(6);
    EXPECT_FALSE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Slots(1), entry);
    EXPECT_EQ(Slots(6), copy);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 2u); // both copies, each an update request
    EXPECT_TRUE(shown[0][0].IsUpdate && shown[0][1].IsUpdate);
    EXPECT_FALSE(shown[0][0].TeamCapOk);
}

TEST_F(UpdateEntryTest, ACopyThatCannotBeWrittenLeavesEverythingAsItWas)
{
    Load();
    Click(1);
    Change(2, members[5]);
    const QString entry = Slots(1), copy = Slots(6);
    ExpectSqlFailures();
    // Refuses the write of copy 6 and no other row, so the failure comes after all checks have
    // passed. The entry, its copy and the new copy for "Sorting Three" must stand or fall
    // together.
    RefuseWrites("EventDrawContestants", "update", "old.EventDrawId = 6");
    const ActionResult result = logic->cmdUpdateEntry_Click();
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Message.isEmpty());
    EXPECT_EQ(Slots(1), entry);
    EXPECT_EQ(Slots(6), copy);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ?", {show, three}), 0);
}

TEST_F(UpdateEntryTest, AnEntryRemovedElsewhereGetsNoRowsBack)
{
    Load();
    Click(2);
    // The rows go while the entry is still loaded in the panel, as when another user removes it.
    // An update that wrote contestants without looking for the entry would leave rows that belong
    // to no entry.
    Sql("delete from EventDraw where RaceId = ? and EventDrawId = 2", {show});
    Sql("delete from EventDrawContestants where RaceId = ? and EventDrawId = 2", {show});
    EXPECT_FALSE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventDrawId = 2", {show}), 0);
}

TEST_F(UpdateEntryTest, UpdateAppliesOnlyToTheLoadedEntry)
{
    Load();
    const QString before = Slots(2);
    Select(2);
    EXPECT_FALSE(logic->cmdUpdateEntry_Click().Ok); // nothing loaded
    Click(1);
    Select(2); // the selection moved after the load
    EXPECT_FALSE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Slots(2), before);
    // One message for each refused press: the first with nothing loaded, the second with entry 1
    // loaded and entry 2 selected.
    EXPECT_EQ(Ask::ShownMessages().size(), 2);
    EXPECT_EQ(Ask::ShownMessages().last(),
              "The selected entry is not the one loaded into the panel.  Click the entry on the 'All' sheet to load it before you update it.");

    // Another sheet on view identifies no entry.
    Click(1);
    // Loaded and selected entry agree here, so the sheet on view is the sole reason for the
    // refusal.
    F().fpSpread10ActiveSheet = 2;
    EXPECT_FALSE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "You must be on the 'All' sheet to update an entry");
}

TEST_F(UpdateEntryTest, NoCarryOverClearsTheSourceAndTheDrawColumn)
{
    // Entry 3 is made a copy of entry 6 in "Sorting Two", the reverse of the links that SetUp
    // makes.
    Sql("update EventDraw set CarryOver = 6, CarryOverEvent = ? where RaceId = ? and EventDrawId = 3", {two, show});
    Load();
    Click(3);
    EXPECT_EQ(F().lblCEventDrawId, "6");
    EXPECT_EQ(grid.SheetAt(1).Text(L::AllDraw, RowOf(3)), "CO");
    // Zero in both labels stands for no carry-over; the update takes the source from these labels
    // and not from the stored row.
    F().lblCEventDrawId = "0";
    F().lblCEventId = "0";
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventDrawId = 3 and CarryOver = 0 and CarryOverEvent = 0", {show}), 1);
    EXPECT_EQ(grid.SheetAt(1).Text(L::AllDraw, RowOf(3)), "UA");
    EXPECT_EQ(grid.SheetAt(1).Text(L::AllCoEvent, RowOf(3)), "");
}

TEST_F(UpdateEntryTest, RemoveCountsTheCopiesAndLeavesThemAsEntries)
{
    Load();
    // Selecting is enough: removal works on the selected row and needs no loaded entry.
    Select(1);
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(logic->cmdRemove_Click().Ok);
    // The one entry counted is copy 6, whose CarryOver is 1.
    EXPECT_EQ(Ask::ShownMessages(),
              QStringList{"There are 1 entries that have a carry over from this entry.  Are you sure you want to remove?"});
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventDrawId = 1", {show}), 1);

    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventDrawId = 1", {show}), 0);
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventDrawId = 1", {show}), 0);
    // The copy stays in its event as an entry of its own, with its link to the removed source
    // cleared.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventDrawId = 6 and CarryOver = 0", {show}), 1);
    EXPECT_EQ(logic->Event().SearchEventDrawIdEntry(1), -1);
    // Four entries are left, so EntryCnt is the index of the last one, counted from 0, and not
    // their number.
    EXPECT_EQ(logic->Event().EntryCnt, 3);
    EXPECT_EQ(RowOf(1), -1);
    // Four entries of two rows each.
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 8);

    // Without copies the plain question; another sheet on view: only the message.
    Select(2);
    Ask::PushAnswer(Ask::Answer::No);
    logic->cmdRemove_Click();
    EXPECT_EQ(Ask::ShownMessages().last(), "Are you sure you want to remove this entry?");
    F().fpSpread10ActiveSheet = 2;
    EXPECT_FALSE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "You must be on the 'All' sheet to remove an entry");
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventDrawId = 2", {show}), 1);
}

TEST_F(UpdateEntryTest, AfterARemovalTheRowsBelowStillReachTheirOwnEntries)
{
    Load();
    Select(2);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    // Entry 4 has moved up from rows 7 and 8 to 5 and 6, and one place up in memory as well. A row
    // or index kept from before the removal would lead to a neighbour.
    Click(4);
    EXPECT_EQ(logic->LoadedEventDrawId(), 4);
    EXPECT_EQ(logic->GetEntryLine(1).memberId, members[3]);
    Change(2, members[0]);
    ASSERT_TRUE(logic->cmdUpdateEntry_Click().Ok);
    EXPECT_EQ(MemberAt(4, 2), members[0]);
    // Entries 3 and 5 lie on either side of entry 4, so an update that was off by one in either
    // direction would show here.
    EXPECT_EQ(MemberAt(3, 2), members[3]);
    EXPECT_EQ(MemberAt(5, 2), members[5]);
}

} // namespace
