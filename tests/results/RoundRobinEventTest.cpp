// The results window's "Round Robin" page without its window: the lists, and the round-robin event
// of one position made from the valid runs of a roping event.
#include "model/ModelDb.h"

#include "platform/Ask.h"
#include "platform/Clock.h"
#include "results/frmResultsRoundRobinLogic.h"

namespace {

// Each test starts with one roping of ten runs already in the database and with the page's logic
// standing on that show. The lists are filled through the logic's own click handler, so a test
// that adds events afterwards has to call that handler again before it looks at them.
class RoundRobinEventTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        Clock::Set(QDateTime(QDate(2026, 6, 1), QTime(9, 30)));
        show = AddShow();
        // The two is the number of contestants in a team. The round robin made from this event
        // takes one of them, the contestant of the chosen position.
        roping = AddEvent(show, "Team Roping", "Roping", 2);
        SetColumn("ShowEvents", "EventCap", 9.5, show, roping);
        SetColumn("ShowEvents", "EventOrder", 1, show, roping);
        // Heeler goes in before Header, while the list is expected to open on Header, so the order
        // of insertion does not decide the order of the list.
        AddPositionRow(show, roping, "Heeler");
        AddPositionRow(show, roping, "Header");
        for (int m : {1, 2, 3}) Sql("insert into Members (MemberId, FirstName, LastName) values (?, 'H', ?)", {m, QString::number(m)});
        // Headers A (1), B (2) and C (3), each with another heeler in every team.
        const struct {
            int header;
            const char* as;
            double time;
            // Runs with status 5 count. The two last rows have 3 and 0 and must add neither a time
            // nor a run: A keeps 7.0 + 7.2 + 7.2 = 21.4 over three runs and C keeps 6.0 + 6.0 = 12
            // over two.
            int status;
        } runs[] = {{1, "Header", 7.0, 5}, {1, "Header", 7.2, 5}, {1, "header", 7.2, 5}, {2, "Header", 6.5, 5}, {2, "Header", 6.7, 5},
                    {2, "Header", 6.7, 5}, {3, "Header", 6.0, 5}, {3, "Header", 6.0, 5}, {1, "Header", 99, 3},  {3, "Header", 0, 0}};
        int id = 0;
        for (const auto& r : runs) {
            ++id;
            AddEntryRow(show, roping, id, {{"FinalTime", r.time}, {"RunStatus", r.status}, {"DrawNumber", id}});
            AddContestantRow(show, roping, id, 1, r.header, {{"Description", r.as}});
            AddContestantRow(show, roping, id, 2, 100 + id, {{"Description", "Heeler"}});
        }
        // The show box is filled by hand, and its index must be set before the click, which loads
        // the events and positions of the chosen show.
        logic.fields.cbxRRShow.Add("Spring Show", show);
        logic.fields.cbxRRShow.index = 0;
        logic.cbxRRShow_Click();
    }
    void TearDown() override
    {
        Clock::Set(QDateTime());
        Ask::ClearScript();
        ModelDbTest::TearDown();
    }
    int Events() { return Scalar("select count(*) from ShowEvents where RaceId = ?", {show}).toInt(); }
    // The highest id is the event made last. When nothing was created this is still the id of an
    // older event, so tests of a refusal compare Events() instead.
    int NewEvent() { return Scalar("select max(EventId) from ShowEvents where RaceId = ?", {show}).toInt(); }
    // Clears the recorded messages first, so that ShownMessages() afterwards holds just what this
    // one press said.
    void Create(const QString& name)
    {
        Ask::ClearScript();
        logic.fields.txtEventName = name;
        logic.cmdCreate_Click();
    }

    qint64 show = 0;
    int roping = 0;
    frmResultsRoundRobinLogic logic;
};

TEST_F(RoundRobinEventTest, ListsTheShowsEventsAndTheChosenEventsPositions)
{
    const int other = AddEvent(show, "Barrels");
    SetColumn("ShowEvents", "EventOrder", 2, show, other);
    // SetUp filled the list before Barrels existed, so the show is clicked again.
    logic.cbxRRShow_Click();
    ASSERT_EQ(logic.fields.cbxRREvents.Count(), 2);
    EXPECT_EQ(logic.fields.cbxRREvents.Text(), "Team Roping");
    EXPECT_EQ(logic.fields.cbxRREvents.items[1].data, other);
    EXPECT_EQ(logic.fields.cbxPositions.Count(), 2);
    EXPECT_EQ(logic.fields.cbxPositions.Text(), "Header");
    // Barrels has no position rows: the list must be emptied and its index go to -1, not keep the
    // roping's choice.
    logic.fields.cbxRREvents.index = 1;
    logic.cbxRREvents_Click();
    EXPECT_EQ(logic.fields.cbxPositions.Count(), 0);
    EXPECT_EQ(logic.fields.cbxPositions.index, -1);
}

TEST_F(RoundRobinEventTest, EveryHeaderGetsOneEntryDrawnInRankingOrder)
{
    // The spaces around the name are there to be trimmed: neither the message nor the stored name
    // has them.
    Create(" Headers' Round Robin ");
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Event: Headers' Round Robin created. "});
    EXPECT_EQ(Ask::ShownLog().front().title, "Create RR Event");
    const int ev = NewEvent();
    Recordset row = Sql("select EventName, EventGoId, EventOrder, EventAverage, EventLocked, EventNoOfContestants, EventAmt, "
                        "EventHandicaps, EventCap, EventFormat, EventDate from ShowEvents where RaceId = ? and EventId = ?",
                        {show, ev});
    EXPECT_EQ(row.Text(0), "Headers' Round Robin");
    // EventGoId ties the new event to the roping it was made from, as a go is tied to its base
    // event.
    EXPECT_EQ(row.IntValue(1), roping);
    // The roping has order 1 itself, yet its first round robin gets 1 too and the second one,
    // below, gets 2.
    EXPECT_EQ(row.IntValue(2), 1);
    EXPECT_TRUE(row.BoolValue(3));
    EXPECT_TRUE(row.BoolValue(4));
    EXPECT_EQ(row.IntValue(5), 1);
    EXPECT_EQ(row.Number(6), 0.0);
    EXPECT_FALSE(row.BoolValue(7));
    EXPECT_EQ(row.Number(8), 9.5);
    EXPECT_EQ(row.Text(9), "Roping");
    EXPECT_EQ(row.Text(10), "2026-06-01");
    EXPECT_EQ(Scalar("select count(*) from EventRoles where RaceId = ? and EventId = ?", {show, ev}).toInt(), 0);

    // B 19.9 and A 21.4 over three runs (A's invalid run left out), then C with two.
    Recordset rs = Sql("select b.DrawNumber, b.EntryNumber, c.MemberId, b.OnNum, b.FinalTime, b.TimerTime, b.AllFinalTime, b.RunStatus, "
                       "b.TimeStatus, c.Description, b.GoEventDrawId = b.EventDrawId from EventDraw b join EventDrawContestants c on "
                       "c.RaceId = b.RaceId and c.EventId = b.EventId and c.EventDrawId = b.EventDrawId where b.RaceId = ? and "
                       "b.EventId = ? order by b.DrawNumber",
                       {show, ev});
    // Each entry becomes one line of text: draw, team number, member, number of runs, the three
    // times, status, time status, position, and a 1 when GoEventDrawId is the entry's own id.
    QStringList got;
    for (; !rs.Eof(); rs.MoveNext())
        got << QStringLiteral("%1 %2 m%3 on%4 %5/%6/%7 %8 %9 %10 %11")
                   .arg(rs.IntValue(0))
                   .arg(rs.Text(1))
                   .arg(rs.IntValue(2))
                   .arg(rs.IntValue(3))
                   .arg(rs.Number(4))
                   .arg(rs.Number(5))
                   .arg(rs.Number(6))
                   .arg(rs.IntValue(7))
                   .arg(rs.Text(8), rs.Text(9))
                   .arg(rs.BoolValue(10));
    // The number of runs ranks before the total, so C comes last with the lowest total, 12. A's
    // third run is stored as "header" in lower case; were it not matched, A would have 14.2 over
    // two runs and fall behind C.
    EXPECT_EQ(got, (QStringList{"1 1 m2 on3 19.9/19.9/19.9 5 OK Header 1", "2 2 m1 on3 21.4/21.4/21.4 5 OK Header 1",
                                "3 3 m3 on2 12/12/12 5 OK Header 1"}));

    // The event list shows the new event; the source event and its position stay chosen.
    ASSERT_EQ(logic.fields.cbxRREvents.Count(), 2);
    EXPECT_EQ(logic.fields.cbxRREvents.items[1].data, ev);
    EXPECT_EQ(logic.fields.cbxRREvents.Text(), "Team Roping");
    EXPECT_EQ(logic.fields.cbxPositions.Text(), "Header");

    // No event is chosen anew here: the roping is still selected, so this is a second round robin
    // of the same source.
    Create("Second");
    EXPECT_EQ(NewEvent(), ev + 1);
    EXPECT_EQ(Scalar("select EventOrder from ShowEvents where RaceId = ? and EventId = ?", {show, ev + 1}).toInt(), 2);
}

TEST_F(RoundRobinEventTest, NothingIsWrittenWithoutAChoiceOrNameOrWhenARowIsRefused)
{
    const int before = Events();
    struct Case {
        // These are list indexes, where -1 means nothing chosen. Each case lacks one thing and has
        // its own message.
        int show, event, position;
        QString name, message;
    } cases[] = {
        {-1, 0, 0, "RR", "Please choose a show"},
        {0, -1, 0, "RR", "Please choose the event to make the round robin of"},
        {0, 0, -1, "RR", "Please choose a position"},
        {0, 0, 0, "  ", "Please enter an event name"},
    };
    for (const Case& c : cases) {
        // The click comes before the indexes are set because it makes choices of its own, which
        // would overwrite the missing one under test.
        logic.cbxRRShow_Click();
        logic.fields.cbxRRShow.index = c.show;
        logic.fields.cbxRREvents.index = c.event;
        logic.fields.cbxPositions.index = c.position;
        Create(c.name);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.message});
        EXPECT_EQ(Events(), before);
    }

    ExpectSqlFailures();
    logic.cbxRRShow_Click();
    // Refuses the entry of C, who is drawn third. The event count must be unchanged afterwards, so
    // one refused contestant has to take the whole new event back with it.
    RefuseWrites("EventDrawContestants", "insert", "new.MemberId = 3");
    Create("RR");
    EXPECT_EQ(Events(), before);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages().front().startsWith("Event: RR was not created")) << Ask::ShownMessages().front().toStdString();
}

} // namespace
