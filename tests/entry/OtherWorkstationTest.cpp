// Two workstations on one show: another workstation acts between this screen's load and its action.
// An action that rests on what the other one changed writes nothing and says so; the other's work stays.
#include "EntryFixture.h"
#include "model/OtherWorkstation.h"

#include "model/StaleView.h"
#include "platform/Clock.h"
#include "support/Said.h"
#include "support/WriteLockHolder.h"

#include <functional>

namespace {

using L = frmShowEntryLogic;

// Event "Sorting" (two contestants) with entries 1 and 2, each a pair; "Sorting Two" holds entry 3,
// the carry-over copy of entry 1.
class OtherWorkstationTest : public EntryTest {
protected:
    // Two tests below also call this and TearDown by hand inside their loops, so it has to work
    // more than once within one test.
    void SetUp() override
    {
        EntryTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        logic->SetupLineGrid();
        show = AddShow();
        event = AddEvent(show, "Sorting", "Time", 2);
        two = AddEvent(show, "Sorting Two", "Time", 2);
        // The order fixes the indexes the tests use: Adams is members[0], Baker 1, Clark 2, Dunn 3
        // and Evans 4. Evans is in no entry, so a row holding members[4] comes from an action and
        // not from the fixture.
        for (const char* last : {"Adams", "Baker", "Clark", "Dunn", "Evans"}) {
            members.push_back(AddMember("Al", last));
            MemberListOps::Append(*Module1::MemberList, last, "Al", members.back());
        }
        logic->LoadMembers();
        Entry(event, 1, {members[0], members[1]}, {{"DrawNumber", 1}});
        Entry(event, 2, {members[2], members[3]}, {{"DrawNumber", 2}});
        Entry(two, 3, {members[0], members[1]}, {{"CarryOver", 1}, {"CarryOverEvent", event}});
        Insert("showeventcarryover", {{"raceid", show}, {"carryovereventid", event}, {"eventid", two}});
        // The three entries were written straight to the tables, so the show's counter is raised
        // by hand to the highest id in use. The last test relies on this when it looks for its new
        // entry above id 3.
        Sql("update Shows set LastEntryId = 3 where RaceId = ?", {show});
        Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    }
    void TearDown() override
    {
        // An empty time replaces the fixed one, so 10:30 does not carry over into a later test.
        Clock::Set(QDateTime());
        Ask::ClearScript();
        EntryTest::TearDown();
    }
    // Writes one entry with its slots, numbered from 1 in the order of who, each with a fee of 25.
    // For entry 1, {Adams, Baker} gives EntryOrder 1 to Adams and 2 to Baker. DisplayOrder is the
    // entry id.
    void Entry(int ev, int id, const std::vector<int>& who, Columns more = {})
    {
        more.insert(more.begin(), {"DisplayOrder", id});
        AddEntryRow(show, ev, id, more);
        for (size_t k = 0; k < who.size(); ++k) AddContestantRow(show, ev, id, int(k) + 1, who[k], {{"EventFee", 25.0}});
    }
    // Brings the event onto the screen as a user would: the show is chosen in the combo, and the
    // event's row in the list carries the event id as its tag, because LoadEvent is given only a
    // column and a row. What the screen holds from here on is what the other workstation makes out
    // of date.
    void Load()
    {
        F().cbxRace.Clear();
        F().cbxRace.Add("Spring Show", show);
        F().cbxRace.index = 0;
        events.SetMaxRows(1);
        events.SetTag(L::ColEventName, 1, qint64(event));
        logic->LoadEvent(L::ColEventName, 1);
        F().fpSpread10ActiveSheet = 1;
    }
    // Evans alone in the first line, for an add.
    void LineUpEvans()
    {
        // The line is read, changed and written back, so fields not named here keep the values the
        // screen gave them.
        EntryLine l = logic->GetEntryLine(1);
        l.memberId = members[4];
        l.memberName = "Evans, Al";
        l.position = "None";
        int line = 1;
        logic->SetEntryLine(line, l);
    }
public:
    using EntryTest::grid;
    using EntryTest::logic;
    // Looks the row up in the grid, not in the database, so it still finds an entry that the other
    // workstation has removed.
    int RowOf(int id) { return grid.SheetAt(1).FindRowByTag(L::AllEntryId, id); }
    void Click(int id)
    {
        grid.SheetAt(1).PickCell(L::AllContestant, RowOf(id));
        logic->fpSpread10_Click(L::AllContestant, RowOf(id));
    }
    // Every row of the show's entries and slots, and its payments, as text.
    QStringList Rows()
    {
        QStringList out;
        // Each statement takes the show as its one parameter and sorts its rows, so snapshots from
        // before and after an action can be compared as lists. Columns not selected, such as
        // DisplayOrder, are not compared.
        for (const char* sql : {"select EventId, EventDrawId, DrawNumber, SectionDraw, CarryOver from EventDraw where RaceId = ? "
                                "order by EventDrawId",
                                "select EventDrawId, EntryOrder, MemberId, EventFee, Paid from EventDrawContestants where RaceId = ? "
                                "order by EventDrawId, EntryOrder",
                                "select MemberId, Amount from ShowPayments where RaceId = ? order by MemberId"}) {
            Recordset rs = Sql(QString::fromLatin1(sql), {show});
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int i = 0; i < rs.FieldCount(); ++i) row << Values::Text(rs.Value(i));
                out << row.join(' ');
            }
        }
        return out;
    }

    qint64 show = 0;
    int event = 0, two = 0;
    std::vector<int> members;
};

struct Step {
    const char* name;
    std::function<void(OtherWorkstationTest&, OtherWorkstation&)> other; // between our load and our action
    std::function<ActionResult(OtherWorkstationTest&)> action;
};

// Takes entry 1 away and puts in one for Evans. With newId 4 the old id is gone; with newId 1 the
// id exists again but belongs to someone else, so finding the id is not enough to show that the
// entry is the same.
void RemoveAndReAdd(OtherWorkstationTest& t, OtherWorkstation& o, int newId)
{
    o.RemoveEntry(t.show, 1);
    o.AddEntry(t.show, t.event, newId, t.members[4], 1);
}

// The answer is queued before the click because the question is asked during it. Any ClearScript
// must therefore come before this call.
ActionResult Remove(OtherWorkstationTest& t)
{
    Ask::PushAnswer(Ask::Answer::Yes);
    return t.logic->cmdRemove_Click();
}

// The lines take Evans in place of Baker, then Update.
ActionResult Update(OtherWorkstationTest& t)
{
    EntryLine l = t.logic->GetEntryLine(2);
    l.memberId = t.members[4];
    l.memberName = "Evans, Al";
    int line = 2;
    t.logic->SetEntryLine(line, l);
    return t.logic->cmdUpdateEntry_Click();
}

// The handler gets the cell's position but not its text, so the new fee has to be in the cell
// before the call.
ActionResult TypeFee(OtherWorkstationTest& t)
{
    t.grid.SheetAt(1).SetText(L::AllFees, t.RowOf(1), "40");
    return t.logic->fpSpread10_EditMode(L::AllFees, t.RowOf(1), 0, true);
}

ActionResult TickPaid(OtherWorkstationTest& t)
{
    t.grid.SheetAt(1).SetText(L::AllPaid, t.RowOf(1), "1");
    return t.logic->fpSpread10_EditMode(L::AllPaid, t.RowOf(1), 0, true);
}

TEST_F(OtherWorkstationTest, AnActionOnAnEntryAnotherWorkstationChangedWritesNothingAndSaysSo)
{
    const std::vector<Step> steps = {
        {"remove after the other removed it and added one", [](auto& t, auto& o) { RemoveAndReAdd(t, o, 4); }, Remove},
        {"remove after the other removed it and added one in its id", [](auto& t, auto& o) { RemoveAndReAdd(t, o, 1); }, Remove},
        {"update after the other removed it and added one", [](auto& t, auto& o) { RemoveAndReAdd(t, o, 4); }, Update},
        {"update after the other removed it and added one in its id", [](auto& t, auto& o) { RemoveAndReAdd(t, o, 1); }, Update},
        {"update after the other changed its partner", [](auto& t, auto& o) {
             // Baker becomes Dunn in slot 2, while the entry keeps its id and draw number. Only a
             // comparison of the members can notice this.
             o.Sql("update EventDrawContestants set MemberId = ? where RaceId = ? and EventDrawId = 1 and EntryOrder = 2",
                   {t.members[3], t.show});
         }, Update},
        {"fee typed after the other changed its draw number", [](auto& t, auto& o) {
             // The draw number goes from 1 to 5. The action writes a fee, a different column in a
             // different table, and is still refused.
             o.Sql("update EventDraw set DrawNumber = 5 where RaceId = ? and EventDrawId = 1", {t.show});
         }, TypeFee},
        {"paid ticked after the other changed its member", [](auto& t, auto& o) {
             o.Sql("update EventDrawContestants set MemberId = ? where RaceId = ? and EventDrawId = 1 and EntryOrder = 1",
                   {t.members[4], t.show});
         }, TickPaid},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The framework has already run SetUp once, so each step tears that down first and leaves
        // a new one for the framework's final TearDown.
        TearDown();
        SetUp();
        Load();
        Click(1);
        {
            OtherWorkstation other(DbFile());
            s.other(*this, other);
        }
        // Taken after the other's change, so equality at the end shows both that the action wrote
        // nothing and that the other's work is still there.
        const QStringList theirs = Rows();
        Ask::ClearScript();
        const ActionResult result = s.action(*this);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(Ask::ShownMessages().last(), Said::EntryChanged);
        EXPECT_EQ(Rows(), theirs);
    }
}

TEST_F(OtherWorkstationTest, ChangesToAnotherEntryOrToFieldsThisScreenDoesNotShowBlockNothing)
{
    Load();
    Click(1);
    {
        OtherWorkstation other(DbFile());
        other.Sql("update EventDraw set DrawNumber = 9 where RaceId = ? and EventDrawId = 2", {show});
        // Slot 2's fee goes from 25 to 30 in the very entry being edited, and this must not count
        // as a change that blocks.
        other.Sql("update EventDrawContestants set EventFee = 30 where RaceId = ? and EventDrawId = 1 and EntryOrder = 2", {show});
    }
    // The three actions run without a reload between them, so what each one writes to entry 1 must
    // not make the next take it for another workstation's change.
    EXPECT_TRUE(TypeFee(*this).Ok);
    EXPECT_TRUE(TickPaid(*this).Ok);
    EXPECT_TRUE(Update(*this).Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
    EXPECT_EQ(Values::ToInt(Scalar("select DrawNumber from EventDraw where RaceId = ? and EventDrawId = 2", {show})), 9);
    EXPECT_EQ(Values::ToInt(Scalar("select MemberId from EventDrawContestants where RaceId = ? and EventDrawId = 1 and EntryOrder = 2",
                                   {show})),
              members[4]);
}

TEST_F(OtherWorkstationTest, ARemoveOfAnEntryAlreadyGoneSaysSo)
{
    Load();
    {
        OtherWorkstation other(DbFile());
        other.RemoveEntry(show, 2);
    }
    // The cell is picked without a click, so the entry is not brought into the lines first; the
    // remove has to go by the picked row.
    grid.SheetAt(1).PickCell(L::AllContestant, RowOf(2));
    EXPECT_FALSE(Remove(*this).Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), Said::EntryChanged);
    EXPECT_GT(RowOf(2), 0); // the screen keeps it until the event is loaded again
}

TEST_F(OtherWorkstationTest, AnAddIntoAnEventOrShowAnotherWorkstationRemovedWritesNoRow)
{
    // The steps read show and event when they run, after the loop's SetUp has assigned them, and
    // not when this list is built.
    const std::vector<std::pair<const char*, std::function<void(OtherWorkstation&)>>> steps = {
        {"event removed", [&](OtherWorkstation& o) { o.Sql("delete from ShowEvents where RaceId = ? and EventId = ?", {show, event}); }},
        {"event removed and another added in its id", [&](OtherWorkstation& o) {
             o.Sql("delete from ShowEvents where RaceId = ? and EventId = ?", {show, event});
             // The id is in use again, but by an event with another name and one contestant where
             // "Sorting" has two. An add for the old event must not land in it.
             o.Sql("insert into ShowEvents (RaceId, EventId, EventName, EventFormat, EventNoOfContestants) values (?, ?, 'Poles', 'Time', 1)",
                   {show, event});
         }},
        {"show removed", [&](OtherWorkstation& o) {
             o.Sql("delete from ShowEvents where RaceId = ?", {show});
             o.Sql("delete from Shows where RaceId = ?", {show});
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        Load();
        LineUpEvans();
        {
            OtherWorkstation other(DbFile());
            step(other);
        }
        const QStringList theirs = Rows();
        Ask::ClearScript();
        EXPECT_FALSE(logic->cmdAdd_Click().Ok);
        EXPECT_EQ(Ask::ShownMessages().last(), Said::EventChanged);
        EXPECT_EQ(Rows(), theirs);
    }
}

// The other workstation holds the write lock past our wait: the add says the database is busy and
// writes nothing; once the lock is free the same add writes the entry.
TEST_F(OtherWorkstationTest, AnAddWhileTheWriteLockIsHeldSaysBusyAndTheSameAddLaterWritesIt)
{
    Load();
    LineUpEvans();
    const QStringList before = Rows();
    WriteLockHolder holder;
    holder.Hold(DbFile());
    // Announced before the add, because the held lock makes its SQL fail on purpose.
    ExpectSqlFailures();
    Ask::ClearScript();
    const ActionResult busy = logic->cmdAdd_Click();
    EXPECT_FALSE(busy.Ok);
    EXPECT_EQ(busy.Message, Said::Busy);
    // Read while the lock is still held: it keeps writers out, not this query.
    EXPECT_EQ(Rows(), before);
    holder.Release();
    // The lines are not filled again, so the failed add must have left Evans in them.
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    // The fixture uses ids 1 to 3, so a count of exactly 1 above them means the busy attempt left
    // no row and the second add wrote one.
    EXPECT_EQ(Sql("select count(*) from EventDrawContestants where RaceId = ? and EventDrawId > 3 and MemberId = ?", {show, members[4]})
                  .Value(0)
                  .toInt(),
              1);
}

} // namespace
