// "Create Averaged Event" on the "Average" page: the checks, the event row and its copies, every
// loaded team as a finished valid entry, the fresh page after it, and nothing kept of a refused write.
#include "AverageFixture.h"

#include "model/ChildEvent.h"

namespace {

// Gives the base event something to copy, and adds helpers that press the page's buttons and read
// back what was stored. The order of a test is Calculate, cmdLoad_Click, a name, OKButton_Click,
// and then NewEvent and EntriesOf on the result.
class AverageCreateTest : public AverageTest {
protected:
    void SetUp() override
    {
        AverageTest::SetUp();
        // The new event is later checked for the same two divisions, one handicap band and cap of
        // 9.5, so these numbers tell what was carried over from the base event.
        AddDivisionRow(show, a, 1, 0);
        AddDivisionRow(show, a, 2, 4.5);
        AddBand(show, a, 1, 2.0, 0, 10);
        AddPositionRow(show, a, "Header");
        Set(a, "EventCap", 9.5);
        Set(g1, "EventNextHandicap", 1);
        // A team with an open slot.
        AddEntryRow(show, a, 5, {{"FinalTime", 40.0}, {"RunStatus", 5}, {"TimeStatus", "OK"}, {"NoPenned", 2}});
        Sql("insert into Members (MemberId, FirstName, LastName) values (8000, 'Solo', 'Rider')");
        // Team 5 gets this one rider with a TeamId of his own, 77, and no row for the second
        // place. The new event must still hold two contestant rows for the team.
        AddContestantRow(show, a, 5, 1, 8000, {{"TeamId", 77}});
    }
    // Loads every team of A and G1 with the name typed.
    void LoadAll(const QString& name)
    {
        // Loading takes the teams that Calculate has listed, so the two calls cannot change
        // places.
        Calculate({a, g1});
        logic->cmdLoad_Click();
        logic->fields.txtGoName = name;
    }
    // Takes the highest event id in the show as the new one, so the answer is meaningful only
    // after a successful OK.
    int NewEvent() { return Scalar("select max(EventId) from ShowEvents where RaceId = ?", {show}).toInt(); }

    // One stored entry as a plain value. The defaulted comparison covers every member, and the
    // times can be compared exactly because the expected ones are whole numbers. The members stand
    // in the order of the braces in EntriesOf and in the expected table, so the three must change
    // together.
    struct Written {
        int draw;
        QString number;
        double final, timer, all, allHandicap;
        int penned, allPenned, on, status;
        QString timeStatus;
        bool linksToItself;
        int contestants;
        bool operator==(const Written&) const = default;
    };
    std::vector<Written> EntriesOf(int event)
    {
        std::vector<Written> out;
        // Columns are read by number below, so a change in this list shifts the indexes. The inner
        // select counts the entry's contestants. The three Go columns are folded into
        // linksToItself, which is true when the entry names its own draw, event and show.
        Recordset rs = Sql("select b.DrawNumber, b.EntryNumber, b.FinalTime, b.TimerTime, b.AllFinalTime, b.AllHandicap, b.NoPenned, "
                           "b.AllNoPenned, b.OnNum, b.RunStatus, b.TimeStatus, b.GoEventDrawId, b.EventDrawId, b.GoEventId, b.GoRaceId, "
                           "(select count(*) from EventDrawContestants c where c.RaceId = b.RaceId and c.EventId = b.EventId "
                           "and c.EventDrawId = b.EventDrawId) from EventDraw b where b.RaceId = ? and b.EventId = ? order by b.DrawNumber",
                           {show, event});
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back({rs.IntValue(0), rs.Text(1), rs.Number(2), rs.Number(3), rs.Number(4), rs.Number(5), rs.IntValue(6),
                           rs.IntValue(7), rs.IntValue(8), rs.IntValue(9), rs.Text(10),
                           rs.IntValue(11) == rs.IntValue(12) && rs.IntValue(13) == event && rs.LongValue(14) == show, rs.IntValue(15)});
        return out;
    }
};

TEST_F(AverageCreateTest, WritesALockedAveragedEventWithEveryTeamAsAFinishedRun)
{
    // The outer blanks must be trimmed, and the apostrophe must come through storage and message
    // unchanged.
    LoadAll("  Rider's Average ");
    logic->OKButton_Click();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Average 'Rider's Average' Created"});
    const int ev = NewEvent();
    Recordset row = Sql("select EventName, EventGoId, EventOrder, EventAverage, EventLocked, EventHandicaps, EventAmt, EventCap, "
                        "EventNoOfContestants, EventDate from ShowEvents where RaceId = ? and EventId = ?",
                        {show, ev});
    EXPECT_EQ(row.Text(0), "Rider's Average");
    EXPECT_EQ(row.IntValue(1), a);
    EXPECT_EQ(row.IntValue(2), 3) << "after the gos of orders 1 and 2";
    EXPECT_TRUE(row.BoolValue(3));
    EXPECT_TRUE(row.BoolValue(4));
    EXPECT_FALSE(row.BoolValue(5));
    EXPECT_EQ(row.Number(6), 0.0);
    EXPECT_EQ(row.Number(7), 9.5);
    EXPECT_EQ(row.IntValue(8), 2);
    EXPECT_EQ(row.Text(9), "2026-05-02");
    auto count = [&](const char* table) {
        // A table name cannot be bound as a value, so it is put into the text, while show and
        // event stay bound.
        return Scalar(QStringLiteral("select count(*) from %1 where RaceId = ? and EventId = ?").arg(table), {show, ev}).toInt();
    };
    EXPECT_EQ(count("EventDivisions"), 2);
    EXPECT_EQ(count("EventHandicaps"), 1);
    EXPECT_EQ(count("EventRoles"), 0);
    EXPECT_EQ(Scalar("select count(*) from EventSections where ShowId = ? and EventId = ?", {show, ev}).toInt(), 0);
    EXPECT_EQ(count("ShowEventsGo"), 3);

    // Team 3: 61 over three runs, one of them from G1, which carries the handicap of 2 on.
    const std::vector<Written> expected{
        {1, "1", 61, 61, 61, 2, 0, 0, 3, 5, "OK", true, 2},  {2, "2", 20, 20, 20, 2, 0, 0, 2, 5, "OK", true, 2},
        {3, "3", 45, 45, 45, 2, 0, 0, 2, 5, "OK", true, 2},  {4, "4", 40, 40, 40, 0, 2, 2, 1, 5, "OK", true, 2},
    };
    // More runs come first, then the shorter time: 61 over three runs is draw 1, 20 and 45 over
    // two runs follow, and 40 from one run is last although it is below 45.
    EXPECT_EQ(EntriesOf(ev), expected);
    // The expected table already asks for two contestants in draw 4. The one that is not rider
    // 8000 must be stored as member 0.
    EXPECT_EQ(Scalar("select MemberId from EventDrawContestants where RaceId = ? and EventId = ? and MemberId <> 8000 and "
                     "EventDrawId = (select EventDrawId from EventDraw where RaceId = ? and EventId = ? and DrawNumber = 4)",
                     {show, ev, show, ev})
                  .toInt(),
              0)
        << "the open slot";
    EXPECT_EQ(Scalar("select TeamId from EventDrawContestants where RaceId = ? and EventId = ? and MemberId = 8000", {show, ev}).toInt(), 77);

    // A fresh page that lists the new event; a later go follows it.
    EXPECT_EQ(loaded.MaxRows(), 0);
    EXPECT_EQ(averaged.MaxRows(), 0);
    EXPECT_EQ(logic->fields.txtGoName, "");
    EXPECT_EQ(location.Text(4, 1), "Rider's Average");
    EXPECT_EQ(logic->MarkedRow(), 0);
    WriteTransaction tx(Module1::Db());
    ChildEvent::Row next;
    next.ShowId = show;
    next.BaseEventId = a;
    next.Name = "G4";
    EXPECT_EQ(ChildEvent::Write(tx, next).Order, 4);
}

TEST_F(AverageCreateTest, ChecksComeFirstAndARefusedWriteLeavesNoEvent)
{
    const int before = Events();
    struct Case {
        bool load;
        QString name;
        QString message;
    } cases[] = {
        {false, "Average", "Please load contestants"},
        {true, "   ", "Please enter an event name"},
    };
    for (const Case& c : cases) {
        // Each case starts with no recorded messages and a reloaded page, so the first has no
        // teams. Its name is valid, which leaves the missing load as the only reason to refuse.
        Ask::ClearScript();
        logic->LoadAverageEvents();
        if (c.load) LoadAll(c.name);
        else logic->fields.txtGoName = c.name;
        logic->OKButton_Click();
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.message});
        EXPECT_EQ(Events(), before);
    }

    // The third team's contestant rows are refused: no event, no entry, the loaded teams stay.
    ExpectSqlFailures();
    // The refusal comes at the third team, when rows of earlier teams have already gone in, so the
    // unchanged counts below show that the whole write is undone together.
    RefuseWrites("EventDrawContestants", "insert", "new.MemberId = 1002");
    Ask::ClearScript();
    LoadAll("Average");
    logic->OKButton_Click();
    EXPECT_EQ(Events(), before);
    EXPECT_EQ(Scalar("select count(*) from EventDraw where RaceId = ? and EventId > ?", {show, before}).toInt(), 0);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages().front().startsWith("Average 'Average' was not created")) << Ask::ShownMessages().front().toStdString();
    // One row per loaded contestant: three teams of two and the single rider make 7.
    EXPECT_EQ(loaded.MaxRows(), 7);
    EXPECT_EQ(logic->fields.lblWorkingGo, "");
}

TEST_F(AverageCreateTest, TeamsOfAnotherSizeDoNotShiftIntoEachOther)
{
    // Three-rider teams in a two-rider base event: each team keeps its own rows.
    const int t = Go("Trios", "Time", 2);
    for (int id : {61, 62}) {
        // The time equals the team id and the member ids begin with it, so a rider under the wrong
        // time shows in the compared text. Cutting the six rows into pairs would put 612 together
        // with 620.
        AddEntryRow(show, t, id, {{"FinalTime", double(id)}, {"RunStatus", 5}, {"TimeStatus", "OK"}});
        for (int k = 0; k < 3; ++k) {
            Sql("insert into Members (MemberId, FirstName, LastName) values (?, 'T', 'Rider')", {id * 10 + k});
            AddContestantRow(show, t, id, k + 1, id * 10 + k);
        }
    }
    Calculate({t});
    logic->cmdLoad_Click();
    ASSERT_EQ(loaded.MaxRows(), 6);
    logic->fields.txtGoName = "Trio Average";
    logic->OKButton_Click();
    const int ev = NewEvent();
    Recordset rs = Sql("select b.FinalTime, c.MemberId from EventDraw b join EventDrawContestants c on c.RaceId = b.RaceId and "
                       "c.EventId = b.EventId and c.EventDrawId = b.EventDrawId where b.RaceId = ? and b.EventId = ? "
                       "order by b.DrawNumber, c.EntryOrder",
                       {show, ev});
    QStringList got;
    for (; !rs.Eof(); rs.MoveNext()) got << QStringLiteral("%1:%2").arg(rs.Number(0)).arg(rs.IntValue(1));
    EXPECT_EQ(got, (QStringList{"61:610", "61:611", "61:612", "62:620", "62:621", "62:622"}));
}

} // namespace
