// Filling the next go: the team orders, the completion check after a saved run, the manual push,
// which runs and teams go on, and a failure half-way.
#include "model/GoFixture.h"

#include "model/DrawOrder.h"
#include "platform/RandomSource.h"

#include <functional>

namespace {

// The name doubles as the member key, which lets Names read a sorted list back as letters.
NextGoEntry Team(const QString& name, double total, int penned = 0, double handicap = 0, int draw = 0)
{
    NextGoEntry t;
    t.MemberKey = name;
    t.TotalTime = total;
    t.NoPenned = penned;
    t.Handicap = handicap;
    t.DrawNumber = draw;
    return t;
}

QStringList Names(const std::vector<NextGoEntry>& teams)
{
    QStringList names;
    for (const NextGoEntry& t : teams) names << t.MemberKey;
    return names;
}

TEST(NextGoSorts, OrdersOfTheTeamList)
{
    // a and d tie on every term; c penned more; b is best with its handicap, worst without.
    const std::vector<NextGoEntry> teams{Team("a", 20, 1, 0, 3), Team("b", 25, 1, -8, 1), Team("c", 40, 2, 0, 4), Team("d", 20, 1, 0, 2)};
    // c leads both time orders with its 2 penned, whichever way time runs. Among the rest, b
    // counts 25 without its handicap and 25 - 8 = 17 with it, so ascending it moves from behind
    // the two 20s to before them, and descending the other way round. The tied a and d must keep
    // their list order in the time sorts, and code 0 must leave the list alone.
    struct Case {
        const char* sort;
        std::function<void(std::vector<NextGoEntry>&)> apply;
        QStringList order;
    } cases[] = {
        {"asc", [](auto& t) { SortNextGoAsc(t, false); }, {"c", "a", "d", "b"}},
        {"asc handicap", [](auto& t) { SortNextGoAsc(t, true); }, {"c", "b", "a", "d"}},
        {"desc", [](auto& t) { SortNextGoDesc(t, false); }, {"c", "b", "a", "d"}},
        {"desc handicap", [](auto& t) { SortNextGoDesc(t, true); }, {"c", "a", "d", "b"}},
        {"draw", [](auto& t) { SortNextGoByDraw(t); }, {"b", "d", "a", "c"}},
        {"draw desc", [](auto& t) { SortNextGoByDrawDesc(t); }, {"c", "a", "d", "b"}},
        {"code 1 without handicap", [](auto& t) { PutInDrawOrder(t, 1, false); }, {"c", "a", "d", "b"}},
        {"code 2 with handicap", [](auto& t) { PutInDrawOrder(t, 2, true); }, {"c", "a", "d", "b"}},
        {"code 5", [](auto& t) { PutInDrawOrder(t, 5, true); }, {"c", "a", "d", "b"}},
        {"unknown code", [](auto& t) { PutInDrawOrder(t, 0, true); }, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        // The sorts work in place, so each case starts from a new copy in the order a, b, c, d.
        std::vector<NextGoEntry> t = teams;
        c.apply(t);
        EXPECT_EQ(Names(t), c.order) << c.sort;
    }
}

TEST(NextGoSorts, RandomOrderComesFromTheSeededSource)
{
    std::vector<NextGoEntry> teams;
    // Equal totals and draw numbers leave only the random numbers to tell the teams apart.
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) teams.push_back(Team(n, 10, 0, 0, 1));
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        RandomSource::Seed(seed);
        const std::vector<int> numbers = DrawOrder::Numbers(DrawKind::Random, 6);
        QStringList want(6);
        // numbers holds a 1-based place for each team: if numbers[0] were 3, team a would go to
        // want[2].
        for (int i = 0; i < 6; ++i) want[numbers[size_t(i)] - 1] = teams[size_t(i)].MemberKey;
        // Seeding again rewinds the source, so code 3 has to draw exactly the numbers of the
        // direct call above. An extra draw before it would break the match.
        RandomSource::Seed(seed);
        std::vector<NextGoEntry> t = teams;
        PutInDrawOrder(t, 3, false);
        EXPECT_EQ(Names(t), want) << seed;
    }
}

// Tests of the whole fill, from a base go in the database to the rows of the next go. A test sets
// up the gos, calls On to load the source go, starts the fill by the completion check, the manual
// push or PopulateNextGo, and then reads back the entries and the scripted messages. On loads the
// entries when it is called, so it has to be called again after a run is changed in the database.
class NextGoTest : public GoTest {
protected:
    // A base go of seven two-contestant teams, the best three 5, 2, 7; go 2 brings back half.
    void SevenTeams(bool lastRun = true)
    {
        baseGo = Go("Go 1");
        go2 = Go("Go 2");
        Set(go2, "EventGoId", baseGo);
        BringBack(go2, 50);
        Feed(go2, baseGo);
        // Indexed by id - 1. Half of seven teams is cut down to 3, which are teams 5, 2 and 7 with
        // 10, 11 and 12.
        const double times[] = {15, 11, 14, 16, 10, 13, 12};
        // With lastRun false, team 7 gets status 0 although its time is stored, so the status and
        // not the time marks the run as open.
        for (int id = 1; id <= 7; ++id) AddTeam(baseGo, {id, times[id - 1], id == 7 && !lastRun ? 0 : 5});
    }
    // The teams stand in the order of their base go draw, 2, 5, 7, and not by time, under the draw
    // order BringBack sets. goEvent is 0 here because the base go's id is known only once
    // SevenTeams has run; BestThree fills it in.
    const std::vector<Entered> kBestThree{{1, "T2", 0, 2}, {2, "T5", 0, 5}, {3, "T7", 0, 7}};
    std::vector<Entered> BestThree()
    {
        std::vector<Entered> e = kBestThree;
        for (Entered& x : e) x.goEvent = baseGo;
        return e;
    }
    int go2 = 0;
};

TEST_F(NextGoTest, TheLastSavedRunFillsTheNextGoOnce)
{
    SevenTeams(false);
    On(baseGo).CheckGoComplete();
    EXPECT_EQ(CountOf(go2), 0) << "a run is still to come";
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    SetRun(baseGo, 7, 12);
    On(baseGo).CheckGoComplete();
    EXPECT_EQ(EntriesOf(go2), BestThree());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"3 entries loaded.  Go 2 load complete."});
    EXPECT_EQ(captions.first(), "Loading next go...");
    EXPECT_TRUE(captions.contains("Creating go entries...1 of 3"));
    EXPECT_EQ(captions.last(), "Complete.");
    // done adds up over both On calls, so 1 also shows that the earlier check, with a run still
    // open, did not report itself done.
    EXPECT_EQ(done, 1);
    // Three teams of two contestants make 6. AddTeam gives team ids of 10 + id, so the filter also
    // checks that these are carried over.
    EXPECT_EQ(Scalar("select count(*) from EventDrawContestants where RaceId = ? and EventId = ? and TeamId > 10", {show, go2}).toInt(), 6);

    // A later run that would change the cut adds nothing and removes nothing.
    Ask::ClearScript();
    // A time of 1 would make the best three 1, 5 and 2 and push out 7, yet a go that is already
    // filled must stay as it is.
    SetRun(baseGo, 1, 1);
    On(baseGo).CheckGoComplete();
    EXPECT_EQ(EntriesOf(go2), BestThree());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(NextGoTest, EveryReadyNextGoIsFilledTheLowerIdFirst)
{
    SevenTeams();
    const int go3 = Go("Go 3");
    Set(go3, "EventNextAutoAdv", 1);
    Set(go3, "EventNextTopN", 1);
    Set(go3, "EventNextNum", 2);
    Feed(go3, baseGo);
    // Go 4 is fed by the finished base go and by a go without entries, so one complete source must
    // not be enough to fill it.
    const int other = Go("Other Go"), waiting = Go("Go 4");
    Set(waiting, "EventNextAutoAdv", 1);
    Set(waiting, "EventNextAll", 1);
    Feed(waiting, baseGo);
    Feed(waiting, other); // no entries yet

    On(baseGo).CheckGoComplete();
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"3 entries loaded.  Go 2 load complete.", "2 entries loaded.  Go 3 load complete."}));
    EXPECT_EQ(CountOf(go2), 3);
    EXPECT_EQ(CountOf(go3), 2);
    EXPECT_EQ(CountOf(waiting), 0);
}

TEST_F(NextGoTest, TheManualPushFillsWhatAutoAdvanceLeaves)
{
    SevenTeams();
    Set(go2, "EventNextAutoAdv", 0);
    On(baseGo).CheckGoComplete();
    EXPECT_EQ(CountOf(go2), 0);

    On(baseGo).cmdManualPush_Click(); // answered No
    EXPECT_EQ(CountOf(go2), 0);

    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::Yes);
    On(baseGo).cmdManualPush_Click();
    EXPECT_EQ(EntriesOf(go2), BestThree());
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"This will manually populate the next go with entries.  Are you sure?",
                                                  "3 entries loaded.  Go 2 load complete."}));

    // Again: only teams not there yet are added; here none.
    Ask::ClearScript();
    // Two answers are queued because a next go that already has entries brings a second question.
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::Yes);
    On(baseGo).cmdManualPush_Click();
    EXPECT_EQ(CountOf(go2), 3);
    EXPECT_EQ(Ask::ShownMessages(),
              (QStringList{"This will manually populate the next go with entries.  Are you sure?",
                           "The next go already has 3 entries.  Are you sure?",
                           "0 entries loaded.  Go 2 load complete.  3 teams were not entered: the entry check refused them."}));
}

TEST_F(NextGoTest, NoSecondPopulationStartsWhileOneRuns)
{
    SevenTeams();
    On(baseGo);
    int tries = 0;
    // The caption callback runs in the middle of this population and calls another GoPopulation
    // over the same event, so the guard must hold across objects and not just within one. If the
    // push got through, its question would also show up among the messages checked below.
    GoPopulation again(*loaded, {[&](const QString&) {
                                     ++tries;
                                     population->PopulateNextGo(go2, true); // a click that got through meanwhile
                                     population->cmdManualPush_Click();
                                 },
                                 {}});
    again.CheckGoComplete();
    // Without this check the test would pass even if the callback had never run.
    EXPECT_GT(tries, 0);
    EXPECT_EQ(EntriesOf(go2), BestThree());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"3 entries loaded.  Go 2 load complete."});
    EXPECT_FALSE(GoPopulation::Running());
}

TEST_F(NextGoTest, ANextGoWithoutATickedSourceGetsNothing)
{
    SevenTeams();
    // Feed writes both ShowEventsGo and GoEventsSelected. Only the second is emptied, so go 2 is
    // still linked to its source but has none ticked.
    Sql("delete from GoEventsSelected");
    On(baseGo).CheckGoComplete();
    EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << "only the push says so";
    Ask::PushAnswer(Ask::Answer::Yes);
    On(baseGo).cmdManualPush_Click();
    EXPECT_EQ(CountOf(go2), 0);
    EXPECT_EQ(Ask::ShownMessages().last(), "Go 2 has no source go ticked on the setup page; nothing was loaded.");
}

TEST_F(NextGoTest, WhichRunsAndTeamsGoOn)
{
    struct Case {
        const char* what;
        // Called after the loop has set baseGo to a new go, which the lambdas read through the
        // fixture. The loop feeds the base go into the next one itself, so a case calls Feed only
        // for a further source.
        std::function<int()> build; // returns the next go, fed by baseGo
        QStringList teams;          // team numbers entered
    } cases[] = {
        {"no-time run counts with its time",
         [&] {
             AddTeam(baseGo, {1, 12});
             // Status 3 with a time of 5: the run is ranked by that time, ahead of the valid 12.
             AddTeam(baseGo, {2, 5, 3});
             const int next = Go("Next");
             Set(next, "EventNextAll", 1);
             return next;
         },
         {"T2", "T1"}},
        {"only valid runs",
         [&] {
             AddTeam(baseGo, {1, 12});
             AddTeam(baseGo, {2, 5, 3});
             const int next = Go("Next");
             Set(next, "EventNextAll", 1);
             Set(next, "EventNextOK", 1);
             return next;
         },
         {"T1"}},
        {"a valid run in each go",
         [&] {
             AddTeam(baseGo, {1, 12});
             AddTeam(baseGo, {2, 11});
             const int second = Go("Second");
             // Entry 101 links to team 1, so team 2 has no run in the second go and drops out
             // despite its faster 11.
             AddTeam(second, {101, 12}, 1);
             const int next = Go("Next");
             Set(next, "EventNextAll", 1);
             Set(next, "EventNextValidEach", 1);
             Feed(next, second);
             return next;
         },
         {"T1"}},
        {"one rider on two horses is two teams",
         [&] {
             AddTeam(baseGo, {1, 12});
             AddTeam(baseGo, {2, 11});
             // Team 2's members 1004 and 1005 become 1002 and 1003, the riders of team 1, on
             // horses 6 and 7 in place of 1 and 2. Only the horses still keep the two teams apart.
             Sql("update EventDrawContestants set MemberId = MemberId - 2, StockId = StockId + 5 where EventDrawId = 2");
             const int next = Go("Next");
             Set(next, "EventNextAll", 1);
             return next;
         },
         {"T2", "T1"}},
        {"a team short of contestants is skipped",
         [&] {
             AddTeam(baseGo, {1, 12});
             // One contestant where the event takes two: the team is left out although its 11 is
             // the better time.
             AddTeam(baseGo, {2, 11}, 0, 1);
             const int next = Go("Next");
             Set(next, "EventNextAll", 1);
             return next;
         },
         {"T1"}},
        {"a pen event takes more head penned first",
         [&] {
             Set(baseGo, "EventFormat", "Pen");
             // For the single place, 3 head in 60 must beat 2 head in 30.
             AddTeam(baseGo, {1, 60, 5, 3});
             AddTeam(baseGo, {2, 30, 5, 2});
             const int next = Go("Next", "Pen");
             Set(next, "EventNextTopN", 1);
             Set(next, "EventNextNum", 1);
             return next;
         },
         {"T1"}},
        {"nothing set: all go on",
         [&] {
             AddTeam(baseGo, {1, 12});
             AddTeam(baseGo, {2, 11});
             return Go("Next");
         },
         {"T2", "T1"}},
    };
    for (const Case& c : cases) {
        baseGo = Go("Base");
        const int next = c.build();
        Set(next, "EventLocked", 1);
        // Draw order 1 runs ascending by total, which is why T2 with 11 stands before T1 with 12
        // in the expected lists.
        Set(next, "EventNextDrawOrder", 1);
        Feed(next, baseGo);
        On(baseGo).PopulateNextGo(next, true);
        QStringList teams;
        for (const Entered& e : EntriesOf(next)) teams << e.team;
        EXPECT_EQ(teams, c.teams) << c.what;
        // Entry ids 1 and 2 come back in each case, and the update in the two-horses case picks
        // its rows by entry id alone, so the rows of earlier cases have to be gone.
        Sql("delete from EventDrawContestants");
        Sql("delete from EventDraw");
    }
}

TEST_F(NextGoTest, PositionAndTeamNumberJoinTheKeyWhenAsked)
{
    struct Case {
        bool position, team;
        QStringList descriptions; // of the entries' contestants, in entry order
        double allFinal;          // of the first entry
        QString message;
    } cases[] = {
        {false, false, {"", ""}, 25, "1 entries loaded.  Next load complete."},
        {true, false, {"Header", "Heeler"}, 25, "1 entries loaded.  Next load complete."},
        // The team numbers differ between the gos: two teams of one run each.
        {false, true, {"", "", "", ""}, 12, "2 entries loaded.  Next load complete."},
    };
    for (const Case& c : cases) {
        Ask::ClearScript();
        baseGo = Go("Go 1");
        AddTeam(baseGo, {1, 12});
        const int second = Go("Go 2");
        AddTeam(second, {101, 13}, 1);
        // Entry 101 was made as T1 like the entry it links to. With another number it is the same
        // team only as long as the team number stays out of the key.
        Sql("update EventDraw set EntryNumber = 'X1' where EventDrawId = 101");
        Sql("update EventDrawContestants set Description = case when EntryOrder = 1 then 'Header' else 'Heeler' end");
        const int next = Go("Next");
        Set(next, "EventNextAll", 1);
        Set(next, "EventNextPosition", c.position ? 1 : 0);
        Set(next, "EventNextTeam", c.team ? 1 : 0);
        Feed(next, baseGo);
        Feed(next, second);
        On(second).PopulateNextGo(next, true);
        QStringList descriptions;
        Recordset rs = Sql("select Description from EventDrawContestants where RaceId = ? and EventId = ? order by EventDrawId, EntryOrder",
                           {show, next});
        for (; !rs.Eof(); rs.MoveNext()) descriptions << rs.Text(0);
        EXPECT_EQ(descriptions, c.descriptions) << c.position << c.team;
        // Joined, the one team totals 12 + 13 = 25. Split, the two totals are 12 and 13, and the
        // smaller is read.
        EXPECT_DOUBLE_EQ(Scalar("select min(AllFinalTime) from EventDraw where RaceId = ? and EventId = ?", {show, next}).toDouble(),
                         c.allFinal);
        EXPECT_EQ(Ask::ShownMessages().join('|').toStdString(), c.message.toStdString());
        Sql("delete from EventDrawContestants");
        Sql("delete from EventDraw");
    }
}

TEST_F(NextGoTest, TheHandicapTotalCountsTheGosThatApplyIt)
{
    for (const bool nextApplies : {false, true}) {
        baseGo = Go("Go 1");
        Set(baseGo, "EventNextHandicap", 1);
        AddBand(show, baseGo, 1, -2, 0, 5); // the team's rating is 2
        AddTeam(baseGo, {1, 12});
        const int second = Go("Go 2"); // applies none
        AddTeam(second, {101, 13}, 1);
        const int next = Go("Next");
        Set(next, "EventNextAll", 1);
        Set(next, "EventNextHandicap", nextApplies ? 1 : 0);
        Feed(next, baseGo);
        Feed(next, second);
        On(second).PopulateNextGo(next, true);
        // Go 1 applies its -2 in both passes and Go 2 adds nothing. When the next go applies the
        // handicap too, a second -2 makes -4.
        EXPECT_DOUBLE_EQ(Scalar("select AllHandicap from EventDraw where RaceId = ? and EventId = ?", {show, next}).toDouble(),
                         nextApplies ? -4 : -2);
        Sql("delete from EventDrawContestants");
        Sql("delete from EventDraw");
    }
}

TEST_F(NextGoTest, AnAveragedGoGetsTheTotalsAsAFinishedRun)
{
    baseGo = Go("Go 1");
    AddTeam(baseGo, {1, 12});
    const int second = Go("Go 2");
    AddTeam(second, {101, 13.5}, 1);
    const int average = Go("Average");
    // The totals become the run itself: 12 + 13.5 = 25.5 is expected as final, timer and overall
    // time, with status 5 although nobody has run in this go.
    Set(average, "EventAverage", 1);
    Set(average, "EventNextAll", 1);
    Feed(average, baseGo);
    Feed(average, second);
    On(second).PopulateNextGo(average, true);
    Recordset rs = Sql("select RunStatus, TimeStatus, FinalTime, TimerTime, AllFinalTime from EventDraw where RaceId = ? and EventId = ?",
                       {show, average});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.IntValue(0), 5);
    EXPECT_EQ(rs.Text(1), "OK");
    EXPECT_DOUBLE_EQ(rs.Number(2), 25.5);
    EXPECT_DOUBLE_EQ(rs.Number(3), 25.5);
    EXPECT_DOUBLE_EQ(rs.Number(4), 25.5);
}

TEST_F(NextGoTest, AGoFedByALaterGoKeepsRatingsTeamIdsAndTeamNumbers)
{
    baseGo = Go("Go 1");
    AddTeam(baseGo, {1, 12});
    const int second = Go("Go 2");
    AddTeam(second, {101, 13}, 1);
    const int third = Go("Go 3");
    Set(third, "EventNextAll", 1);
    Feed(third, second);
    On(second).PopulateNextGo(third, true);
    // The link names entry 1 of the base go, not entry 101 of the go that fed this one, so the
    // link to the first go survives a chain of gos. The draw number is 0 because this go is not
    // locked.
    EXPECT_EQ(EntriesOf(third), (std::vector<Entered>{{0, "T1", baseGo, 1}}));
    Recordset rs = Sql("select MemberId, MemberRating, TeamId from EventDrawContestants where RaceId = ? and EventId = ? order by EntryOrder",
                       {show, third});
    ASSERT_EQ(rs.RecordCount(), 2);
    // The first slot as AddTeam wrote it for link 1: member 1000 + 2 * 1, rating 1 and team id 10
    // + 1.
    EXPECT_EQ(rs.IntValue(0), 1002);
    EXPECT_DOUBLE_EQ(rs.Number(1), 1);
    EXPECT_EQ(rs.IntValue(2), 11);
}

TEST_F(NextGoTest, ARefusedInsertHalfWayLeavesTheNextGoEmpty)
{
    ExpectSqlFailures();
    SevenTeams();
    // Only the second entry is refused. The first, with draw number 1, passes this condition, so
    // an empty go afterwards shows that its insert was undone too.
    RefuseWrites("EventDraw", "insert", "new.DrawNumber = 2");
    On(baseGo).CheckGoComplete();
    EXPECT_EQ(CountOf(go2), 0);
    EXPECT_EQ(Scalar("select count(*) from EventDrawContestants where RaceId = ? and EventId = ?", {show, go2}).toInt(), 0);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Ask::ShownMessages()[0], "Go 2 was not loaded, and nothing of it was written: the database refused its entries.");
    // A failed fill still calls the host's done function, once, so a page waiting for it is not
    // left hanging.
    EXPECT_EQ(done, 1);
}

} // namespace
