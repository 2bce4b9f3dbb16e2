// Adding ride-ins: pick entries checked, written with their copies and put on the run grid; the
// rows' draw entries; the roping add over rows 1 and 2; the perf a ride-in stays in.
#include "RideInFixture.h"
#include "support/OwnServer.h"
#include "support/Said.h"

#include <gtest/gtest.h>

namespace {

using namespace EntryLines;
using L = frmRunRaceLogic;

// A locked two-rotation event in one perf with draws 1 to 12 and a carry-over entry parked at 9999.
class RideInAddTest : public RideInTest {
protected:
    // Leaves ids 1 to 13 taken, so the first ride-in of a test gets id 14. The tests rely on that
    // number and on the 13 rows counted for this event.
    void SetUp() override
    {
        // Runs first because the lines below already use show, which this class does not declare
        // itself.
        RideInTest::SetUp();
        event = AddEvent(show, "Barrels", "Time", 1);
        copyEvent = AddEvent(show, "Barrels Average", "Time", 1);
        Set(show, event, "EventLocked", 1);
        Set(show, event, "EventAmt", 30);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2, 0, true);
        AddPerf(show, event, 1, "Friday", 1, 0, true);
        // Ids 1 to 6 go to rotation 1 and 7 to 12 to rotation 2. SectionDraw starts again in the
        // second one, so id 7 gets 7 - 6 = 1 while its DrawNumber and PerfDraw stay 7.
        for (int id = 1; id <= 12; ++id)
            AddEntry(show, event, id, {{"DrawNumber", id}, {"SectionId", id <= 6 ? 1 : 2}, {"SectionDraw", id <= 6 ? id : id - 6},
                                       {"PerfId", 1}, {"PerfEventId", event}, {"PerfDraw", id}, {"PickDraw", 1}});
        // The parked entry has the highest DrawNumber but must not steer the next draw: the first
        // test expects 13, which follows 12, and not 10000.
        AddEntry(show, event, 13, {{"DrawNumber", 9999}, {"SectionId", 1}, {"PerfId", 1}, {"PerfEventId", event}, {"carryover", 1}});
        smith = Member("Smith", "John");
        jones = Member("Jones", "Amy");
    }
    // Not part of SetUp, because without the link an add writes no copy. A test that wants the
    // copy calls this before it opens the ride-in page.
    void Link() { Insert("showeventcarryover", {{"raceid", show}, {"eventid", copyEvent}, {"carryovereventid", event}}); }
    // The extra condition is pasted into the SQL as it stands. The default 1 = 1 keeps the
    // statement valid after the trailing "and" when a caller has nothing to add.
    int Entries(int eventId, const QString& more = "1 = 1")
    {
        return Count("EventDraw", "RaceId = ? and EventId = ? and " + more, {show, eventId});
    }
    QString Stored(const QString& column, int id) { return Column(column, show, event, id); }
    int AllEntries() { return Sheet("All").FindRowByTag(L::TagId, 14) > 0 ? 1 : 0; }

    int event = 0, copyEvent = 0, smith = 0, jones = 0;
};

TEST_F(RideInAddTest, ARideInIsLateTakesTheNextDrawAndShowsOnEverySheet)
{
    OpenRideIn(event);
    clsEvent& ev = logic->m_oSEvent();
    const int listed = ev.EntryCnt;
    // Read before the add, since the new row itself lengthens the first rotation and would shift
    // this value.
    const int firstRotationEnd = logic->GetSectionLastRow(0);
    Pick(1, smith);
    EXPECT_TRUE(rideIn->cmdAdd_Click());
    const int id = 14;
    EXPECT_EQ(Stored("DrawNumber", id), "13");
    EXPECT_EQ(Stored("LateEntry", id), "1");
    EXPECT_EQ(Stored("SectionId", id), "1");
    EXPECT_EQ(Stored("PerfId", id), "1");
    EXPECT_EQ(Stored("PerfEventId", id), QString::number(event));
    EXPECT_EQ(ev.EntryCnt, listed + 1);
    // The list counts from 1, so index EntryCnt is its last element: the new entry is appended,
    // whatever place it takes on the sheets.
    EXPECT_EQ(ev.Entry(ev.EntryCnt)->EventDrawId, id);
    EXPECT_GT(Sheet("All").FindRowByTag(L::TagId, id), 0);
    // In rotation A, which is not the last: right after its own rows.
    EXPECT_EQ(Sheet("Rotations").FindRowByTag(L::TagId, id), firstRotationEnd + 1);
    EXPECT_GT(Sheet("Perfs").FindRowByTag(L::TagId, id), 0);
    EXPECT_EQ(R().txtNoOfEntries, "1");
    EXPECT_EQ(Row(1).entryCount, 1);

    // A run saved on its row lands on that entry.
    F().activeSheet = grid.SheetByName("All");
    // The row is looked up by the entry's id because its position depends on the sheet; the same
    // row is then both selected and passed to the click handler.
    const int row = Sheet("All").FindRowByTag(L::TagId, id);
    Sheet("All").PickCell(3, row);
    logic->fpSpread10_Click(3, row);
    F().txtTimerTime = "15.25";
    logic->txtTimerTime_Change();
    EXPECT_TRUE(logic->cmdRunOk_Click());
    // Compared as a number, so the way the database writes the decimals does not matter.
    EXPECT_EQ(Values::Val(Stored("FinalTime", id)), 15.25);
    EXPECT_EQ(Stored("RunStatus", id), "5");
}

// Three entries of the same contestant raise two questions: the first has nothing to duplicate,
// the second is answered Yes and written, the third is answered No. Two rows therefore remain
// although the add returns false; a No does not take back what was written before it.
TEST_F(RideInAddTest, SeveralEntriesAskAboutEachDuplicate)
{
    OpenRideIn(event);
    Pick(1, smith);
    R().txtNoOfEntries = "3";
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(rideIn->cmdAdd_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList({"This will create a duplicate entry.  Continue?", "This will create a duplicate entry.  Continue?"}));
    EXPECT_EQ(Entries(event, "EventDrawId > 13"), 2);
    // The press ended before its counts and the reset of the box.
    EXPECT_EQ(R().txtNoOfEntries, "3");
}

TEST_F(RideInAddTest, ChecksRefuseWithTheirTexts)
{
    // The rating of 6 used below is over both caps, 5 for the team and 4 for the individual, so
    // each case gets both texts in a single message.
    Set(show, event, "EventCap", 5);
    Set(show, event, "EventIndivCap", 4);
    // Gives the event an entry whose contestant can be picked again. The member is put on the
    // member list so that the second case adds the duplicate text to the two cap texts.
    AddEntry(show, event, 20, {{"DrawNumber", 0}});
    const int member = Values::ToInt(Scalar("select MemberId from EventDrawContestants where EventDrawId = 20"));
    MemberListOps::Append(*Module1::MemberList, "Rider20", "No1", member);
    const struct Case {
        int who;
        double rating;
        QString shown;
    } cases[] = {
        {smith, 6, " Team Rating is over the event cap.  \r\n An individual rating is over the event individual cap.  \r\n"},
        {member, 6, " Team Rating is over the event cap.  \r\n An individual rating is over the event individual cap.  \r\n This is a duplicate entry.  "},
    };
    for (const Case& c : cases) {
        OpenRideIn(event);
        // Cleared after the page is open, so that only messages from the add itself are compared.
        Ask::ClearScript();
        Pick(1, c.who);
        // Row is edited through a local copy, so the rating takes effect only once PutRow writes
        // it back.
        EntryLine l = Row(1);
        l.rating = c.rating;
        PutRow(1, l);
        EXPECT_FALSE(rideIn->cmdAdd_Click());
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.shown});
        // Entry 20 holds the highest id before the add, so anything above it would come from the
        // refused add.
        EXPECT_EQ(Entries(event, "EventDrawId > 20"), 0);
    }
}

TEST_F(RideInAddTest, AnOpenRowIsAcceptedWithoutAQuestion)
{
    const int team = AddEvent(show, "Team Sorting", "Time", 2);
    OpenRideIn(team);
    Pick(1, smith);
    EXPECT_TRUE(rideIn->cmdAdd_Click());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_EQ(Entries(team), 1);
    // The second row was left open and is still stored, as a contestant with MemberId 0.
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventId = ? and MemberId = 0", {show, team}), 1);
    EXPECT_TRUE(validations.empty()); // no linked event: no result list
}

TEST_F(RideInAddTest, AnEntryOfOpenRowsOnlyOrABadCountIsRefused)
{
    OpenRideIn(event);
    const struct {
        bool member;
        const char* count;
        const char* shown;
    } cases[] = {
        {false, "1", "Choose a contestant in at least one line before you add the entry."},
        {true, "two", "# of entries takes a whole number from 0 to 999."},
        {true, "1000", "# of entries takes a whole number from 0 to 999."},
    };
    // A count that is not a number and one just past the limit, 1000 against 999, get the same
    // text. In each case the 13 entries from SetUp stay the only ones.
    for (const auto& c : cases) {
        Ask::ClearScript();
        Pick(1, c.member ? smith : 0);
        R().txtNoOfEntries = c.count;
        EXPECT_FALSE(rideIn->cmdAdd_Click());
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.shown});
        EXPECT_EQ(Entries(event), 13);
    }
}

TEST_F(RideInAddTest, ACarryOverLinkWritesTheCopyAndShowsTwoRecords)
{
    Link();
    OpenRideIn(event);
    Pick(1, smith);
    EXPECT_TRUE(rideIn->cmdAdd_Click());
    EXPECT_EQ(Entries(copyEvent), 1);
    // The copy points back to its source: carryover holds the id of the new entry, 14, and
    // CarryOverEvent the event it was added to.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and carryover = 14 and CarryOverEvent = ?", {show, copyEvent, event}), 1);
    ASSERT_EQ(validations.size(), 1u);
    EXPECT_EQ(validations[0].caption, "Add Entry");
    // One record for the entry and one for its copy.
    EXPECT_EQ(validations[0].records, 2);
}

TEST_F(RideInAddTest, ARefusedCopyLeavesNothingAnywhere)
{
    Link();
    // Only inserts for the copy's event are refused. The entry's own insert is not blocked, so its
    // absence below shows that the two are written together or not at all.
    RefuseWrites("EventDraw", "insert", QStringLiteral("new.EventId = %1").arg(copyEvent));
    ExpectSqlFailures();
    OpenRideIn(event);
    // Both sizes are taken after the page is open, as the baseline for the list and the grid that
    // a failed add must leave alone.
    const int listed = logic->m_oSEvent().EntryCnt;
    const int allRows = Sheet("All").MaxRows();
    Pick(1, smith);
    EXPECT_FALSE(rideIn->cmdAdd_Click());
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Entries(event), 13);
    EXPECT_EQ(Entries(copyEvent), 0);
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and MemberId = ?", {show, smith}), 0);
    EXPECT_EQ(logic->m_oSEvent().EntryCnt, listed);
    EXPECT_EQ(Sheet("All").MaxRows(), allRows);
}

TEST_F(RideInAddTest, DrawEntriesAreWrittenFreshAndStayOffTheRunGrid)
{
    const int team = AddEvent(show, "Team Roping", "Time", 2);
    OpenRideIn(team);
    Pick(1, smith);
    EntryLine l = Row(1);
    l.drawEntries = 2;
    PutRow(1, l);
    // With no pick entries asked for, everything written comes from the row's drawEntries.
    R().txtNoOfEntries = "0";
    const int allRows = Sheet("All").MaxRows();
    EXPECT_TRUE(rideIn->cmdAdd_Click());
    Recordset rs = Sql("select EventDrawId, GoEventDrawId, PickDraw from EventDraw where RaceId = ? and EventId = ? order by EventDrawId",
                       {show, team});
    std::vector<std::pair<int, int>> links;
    for (; !rs.Eof(); rs.MoveNext()) {
        // PickDraw 2 marks a draw entry; pick entries carry 1.
        EXPECT_EQ(Values::ToInt(rs.Value(2)), 2);
        links.emplace_back(Values::ToInt(rs.Value(0)), Values::ToInt(rs.Value(1)));
    }
    ASSERT_EQ(links.size(), 2u);
    // A fresh draw entry refers to itself, so GoEventDrawId equals its own id.
    for (const auto& [id, go] : links) EXPECT_EQ(id, go);
    // Only row 1 was picked in an event for two, which fits one open place in each of the two
    // entries.
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventId = ? and MemberId = 0", {show, team}), 2);
    EXPECT_EQ(Sheet("All").MaxRows(), allRows);
    // The row's count grows by draw entries too: 0 picks plus 2 draws.
    EXPECT_EQ(Row(1).entryCount, 2);
}

TEST_F(RideInAddTest, TheRopingAddOverRowsOneAndTwo)
{
    const int roping = AddEvent(show, "Team Roping", "Roping", 2);
    // A pick needs both header and heeler, and the draws are the sum of the two boxes: 1 + 2 = 3
    // in the second case. In the third, "x" counts as none, which leaves 2 + 0 = 2 draws and no
    // pick.
    const struct Case {
        bool header, heeler;
        const char *headerDraws, *heelerDraws;
        bool headerPaid;
        int picks, draws;
    } cases[] = {
        {true, true, "0", "0", true, 1, 0},
        {true, true, "1", "2", false, 1, 3},
        {true, false, "2", "x", false, 0, 2},
    };
    // Highest id before the current case. The cases share one event, so the counts look only at
    // ids above it.
    int before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        OpenRideIn(roping);
        ASSERT_TRUE(rideIn->Roping());
        if (c.header) Pick(1, smith);
        if (c.heeler) Pick(2, jones);
        R().txtHeaderDraw = c.headerDraws;
        R().txtHeelerDraw = c.heelerDraws;
        R().optHeaderPaid = c.headerPaid;
        Ask::PushAnswer(Ask::Answer::Yes); // the same team again
        EXPECT_TRUE(rideIn->cmdAddRoper_Click());
        EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and PickDraw = 1 and EventDrawId > ?", {show, roping, before}), c.picks);
        EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and PickDraw = 2 and EventDrawId > ?", {show, roping, before}), c.draws);
        // The last case writes no pick, so there is no heeler or paid header to look at.
        if (c.picks) {
            EXPECT_EQ(Values::Text(Scalar("select Description from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = ? "
                                          "order by EventDrawId desc",
                                          {show, roping, jones})),
                      "Heeler");
            EXPECT_EQ(Values::ToInt(Scalar("select Paid from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = ? "
                                           "and EventDrawId > ? order by EventDrawId",
                                           {show, roping, smith, before})),
                      c.headerPaid ? 1 : 0);
        }
        before = Values::ToInt(Scalar("select max(EventDrawId) from EventDraw where RaceId = ?", {show}));
    }
}

TEST_F(RideInAddTest, ARideInStaysInItsPerfAfterAReload)
{
    const int base = AddEvent(show, "Poles", "Time", 1);
    AddPerf(show, base, 1, "Friday", 1);
    const int go = AddGo(show, base, "Poles 2");
    const int two = AddEvent(show, "Flags", "Time", 1);
    AddPerf(show, two, 1, "Friday", 1);
    AddPerf(show, two, 2, "Saturday", 2);
    // perfIndex is the place in the combo box, from 0, while perfId is the stored id, from 1:
    // index 1 is perf 2. The go has no perfs of its own here, so its entry is stored under the
    // perf of the base event.
    const struct Case {
        int event;
        int perfIndex;
        int perfId;
        int perfEvent;
    } cases[] = {{base, 0, 1, base}, {go, 0, 1, base}, {two, 1, 2, two}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        OpenRideIn(c.event);
        R().cbxPerf.index = c.perfIndex;
        Pick(1, smith);
        Ask::PushAnswer(Ask::Answer::Yes);
        ASSERT_TRUE(rideIn->cmdAdd_Click());
        // Works because ids run on across the show: SetUp has used 1 to 13 in another event, so
        // the newest entry has the highest id.
        const int id = Values::ToInt(Scalar("select max(EventDrawId) from EventDraw where RaceId = ?", {show}));
        EXPECT_EQ(Column("PerfId", show, c.event, id), QString::number(c.perfId));
        EXPECT_EQ(Column("PerfEventId", show, c.event, id), QString::number(c.perfEvent));
        // Loaded again, the entry is in its perf.
        Open(show);
        // Fetched after the reload, so the perf's list is built from the database and not left
        // over from the add.
        clsEvent& ev = Click(c.event);
        Sheet("Perfs");
        const auto perf = ev.Perf(c.perfIndex);
        bool found = false;
        for (int j = 0; j <= perf->EntryCnt; ++j) found = found || perf->Entry(j)->EventDrawId == id;
        EXPECT_TRUE(found);
    }
}

// The ride-in page on a server of the test's own, which the test stops and starts.
class RideInServerStopTest : public OnOwnServer<RideInAddTest> {};

// With the server down the add's first reads fail: the add says the connection was lost, writes
// nothing, and once the server is up the same add is written.
TEST_F(RideInServerStopTest, WithTheServerDownAddEntrySaysTheConnectionWasLost)
{
    // Page and pick are made ready while the server still runs, so the add is the first thing to
    // meet the stopped one.
    OpenRideIn(event);
    Pick(1, smith);
    ExpectSqlFailures();
    ASSERT_TRUE(server->Down());
    Ask::ClearScript();
    EXPECT_FALSE(rideIn->cmdAdd_Click());
    // Joining all messages makes a second one fail the comparison as well.
    EXPECT_EQ(Ask::ShownMessages().join('|').trimmed().toStdString(), Said::ConnectionLost.toStdString());
    ASSERT_TRUE(server->Up());
    // Counted only now, because the count itself needs the server.
    EXPECT_EQ(Entries(event), 13);
    Ask::ClearScript();
    // The page is not opened again and nothing is picked anew: the failed add must have left the
    // row as it was.
    EXPECT_TRUE(rideIn->cmdAdd_Click()) << Ask::ShownMessages().join(' ').toStdString();
    EXPECT_EQ(Entries(event), 14);
    // The id is still 14, so the failed attempt used none up.
    EXPECT_EQ(Sheet("All").Text(L::AllContestant, Sheet("All").FindRowByTag(L::TagId, 14)), "Smith, John");
}

} // namespace
