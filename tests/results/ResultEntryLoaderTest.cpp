// The results records of a node: contestants' towns, teams, stock and membership numbers, and the runs
// carried over from the events entries were copied from.
#include "ResultsWindowFixture.h"

#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"
#include "results/ResultEntryLoader.h"

namespace {

// Runs ResultEntryLoader::LoadResultEntries against a show database and checks both the records it
// builds and the rows it writes back. Tests put their rows under a show with two events, where
// entries of event can be copies of runs in source, and then call Load. Load reads event through a
// clsEvent, passes it to the loader and returns the state, leaving the outcome in loaded and the
// first entry in loadedEntry, so those two mean something only after a Load. Column reads the
// stored row itself, which lets a test tell what is shown from what is saved. The last test calls
// the loader directly, to count its statements.
class ResultEntryLoaderTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        show = AddShow();
        // The order of the two events matters: the expected lines of the field-by-field test begin
        // with 1|2, show 1 and event 2, so source has to take the first event id.
        source = AddEvent(show, "Barrels");
        event = AddEvent(show, "Barrels Open");
    }
    // horseNamesLoaded: the slots' own horses' names taken from the event's load, not read again.
    ResultsState Load(bool horseNamesLoaded = false)
    {
        clsEvent ev;
        ev.ShowId = show;
        ev.EventId = event;
        ev.GetEvent();
        ev.LoadEntries(3);
        ResultsState state;
        loaded = ResultEntryLoader::LoadResultEntries(ev, state, {}, horseNamesLoaded);
        // The shared pointer keeps the entry alive after ev goes out of scope at the end of this
        // call. It is null when EntryCnt is negative, and each Load replaces it.
        loadedEntry = ev.EntryCnt >= 0 ? ev.Entry(0) : nullptr;
        return state;
    }
    QString Column(const QString& column, int drawId)
    {
        // A placeholder can stand for a value but not for a column, so the name is joined into the
        // text and the ids are bound. The value comes back as text, which is why callers compare
        // with "5" or go through Values::Val.
        return Values::Text(Scalar("select " + column + " from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?",
                                   {show, event, drawId}));
    }
    qint64 show = 0;
    int source = 0, event = 0;
    ActionResult loaded;
    std::shared_ptr<clsEntry> loadedEntry;
};

TEST_F(ResultEntryLoaderTest, ACopyShowsItsSourcesRunAndTakesItOnlyWhenTheSourceRan)
{
    // Each case gives the source's row, then what the record shows, then what the copy's row holds
    // after the load. The copy starts with 9.75 and "own". A source with run status 5 replaces
    // both in the record and in the row; one with status 0 lends the record its 15.5 and empty
    // status while the row keeps 9.75 and "own"; without a source the record shows 9.75 and "own"
    // too.
    const struct Case {
        const char* name;
        bool sourceThere;
        int sourceStatus;
        const char* sourceTime;
        double shownTime;
        const char* shownStatus;
        int shownRunStatus;
        const char* storedRunStatus;
        const char* storedStatus;
    } cases[] = {
        {"valid source", true, 5, "OK", 15.5, "OK", 5, "5", "OK"},
        {"no-time source keeps 3", true, 3, "N/T", 15.5, "N/T", 3, "3", "N/T"},
        {"unrun source: shown, nothing written", true, 0, "", 15.5, "", 0, "0", "own"},
        {"missing source: the entry's own", false, 0, "", 9.75, "own", 0, "0", "own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the draws of both events, since it goes by show alone. Without it the third
        // case's source row would still be there for the missing source case, and the draw ids 1
        // and 2 would be used again.
        Sql("delete from EventDraw where RaceId = ?", {show});
        if (c.sourceThere)
            AddEntryRow(show, source, 1, {{"FinalTime", 15.5}, {"TimerTime", 15.0}, {"PenaltyTime", 0.5}, {"TimeStatus", c.sourceTime},
                                          {"RunStatus", c.sourceStatus}, {"NoPenned", 2}, {"Handicap", 1.5}});
        // CarryOver holds the draw id of the source's entry and CarryOverEvent its event. The
        // copy's own draw id is 2 against the source's 1, so a lookup by the wrong id finds no
        // source.
        AddEntry(show, event, 2, {{"CarryOver", 1}, {"CarryOverEvent", source}, {"FinalTime", 9.75}, {"TimeStatus", "own"},
                                  {"RunStatus", 0}});
        const ResultsState state = Load();
        ASSERT_TRUE(loaded.Ok) << loaded.Message.toStdString();
        // An assertion, because the next line takes a reference to the first record.
        ASSERT_EQ(state.m_Results.size(), 1u);
        const ResultEntry& r = state.m_Results[0];
        // Exact comparison works here because 15.5 and 9.75 have exact binary values; a time such
        // as 15.1 might need a tolerance.
        EXPECT_EQ(r.FinalTime, c.shownTime);
        EXPECT_EQ(r.TimeStatus, c.shownStatus);
        EXPECT_EQ(r.RunStatus, c.shownRunStatus);
        EXPECT_EQ(Column("RunStatus", 2), c.storedRunStatus);
        EXPECT_EQ(Column("TimeStatus", 2), c.storedStatus);
        // A shown run status above 0 marks the two cases where the source ran, and only there is
        // the run expected in the copy's row and in the loaded entry.
        if (c.shownRunStatus > 0) {
            EXPECT_EQ(Values::Val(Column("FinalTime", 2)), 15.5);
            EXPECT_EQ(Column("NoPenned", 2), "2");
            EXPECT_EQ(Values::Val(Column("Handicap", 2)), 1.5);
            EXPECT_EQ(loadedEntry->RunStatus, c.shownRunStatus); // the loaded copy agrees with its row
            EXPECT_EQ(loadedEntry->FinalTime, 15.5);
        } else {
            // For the unrun source this differs from the record on purpose: 15.5 is shown while
            // 9.75 stays stored.
            EXPECT_EQ(Values::Val(Column("FinalTime", 2)), 9.75);
        }
    }
}

TEST_F(ResultEntryLoaderTest, ARefusedWriteSaysSoAndTheRecordsStillShowTheSource)
{
    AddEntryRow(show, source, 1, {{"FinalTime", 15.5}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    AddEntry(show, event, 2, {{"CarryOver", 1}, {"CarryOverEvent", source}, {"RunStatus", 0}});
    // Comes after the rows are built and covers updates only, so it is the loader's write of the
    // run that meets the refusal.
    RefuseWrites("EventDraw", "update");
    ExpectSqlFailures();
    const ResultsState state = Load();
    EXPECT_FALSE(loaded.Ok);
    EXPECT_FALSE(loaded.Message.isEmpty());
    EXPECT_EQ(state.m_Results[0].FinalTime, 15.5);
    EXPECT_EQ(Column("RunStatus", 2), "0");
    // The loaded entry must not get ahead of its row: with the write refused, both stay at run
    // status 0 although the record shows the source's 15.5.
    EXPECT_EQ(loadedEntry->RunStatus, 0);
}

TEST_F(ResultEntryLoaderTest, ContestantsCarryTheirTownTeamStockAndNumber)
{
    // Four slots for three contestant rows, so the fourth has to come back as an empty contestant.
    Set(show, event, "EventNoOfContestants", 4);
    Set(show, event, "EventAssocId", 2);
    AddEntryRow(show, event, 1, {{"DisplayOrder", 1}});
    const int header = AddMember("Ann", "O'Hara");
    const int heeler = AddMember("Bo", "Dee");
    const int older = AddMember("Cy", "Old");
    Sql("update Members set City = 'Ocala', State = 'FL' where MemberId = ?", {header});
    Insert("Teams", {{"TeamId", 4}, {"TeamName", "Blue"}});
    // Horse ids repeat between members: this one and Rusty below are both HorseId 1, so a name is
    // found by member and horse id together.
    Insert("Horses", {{"HorseId", 1}, {"MemberId", header}, {"HorseName", "Dash"}});
    Insert("Stock", {{"StockId", 9}, {"StockName", "Steer 9"}});
    Insert("Horses", {{"HorseId", 1}, {"MemberId", older}, {"HorseName", "Rusty"}});
    // Stock type 0 looks StockId up among the member's own horses, giving "Dash"; type 1 on the
    // next row looks it up in Stock, giving "Steer 9".
    AddContestantRow(show, event, 1, 1, header, {{"TeamId", 4}, {"StockId", 1}, {"StockTypeId", 0}, {"Description", "Header"}});
    AddContestantRow(show, event, 1, 2, heeler, {{"StockId", 9}, {"StockTypeId", 1}});
    // A row from an older file, whose stock type was never set, names the member's own horse.
    AddContestantRow(show, event, 1, 3, older, {{"StockId", 1}});
    // Written as null explicitly, so the case does not depend on what the row builder stores when
    // no type is given.
    Sql("update EventDrawContestants set StockTypeId = null where MemberId = ?", {older});
    AddRating(header, 2, "Header", 3, "A-100");
    AddRating(header, 2, "Heeler", 4, "A-101"); // the last row wins
    // Added after A-101 but for association 0, while the event's is 2. The number has to stay
    // A-101, so the association is matched before the last row is taken.
    AddRating(header, 0, "Header", 5, "HOME-1");
    // The heeler has a number only with association 1, so his is expected to be empty rather than
    // borrowed.
    AddRating(heeler, 1, "Heeler", 5, "OTHER");

    const ResultsState state = Load();
    const ResultEntry& e = state.m_Results.at(0);
    ASSERT_EQ(e.Contestants.size(), 4u);
    const struct {
        const char *name, *city, *state, *team, *stock, *number;
    } expected[] = {{"O'Hara, Ann", "Ocala", "FL", "Blue", "Dash", "A-101"},
                    {"Dee, Bo", "", "", "", "Steer 9", ""},
                    {"Old, Cy", "", "", "", "Rusty", ""},
                    {"", "", "", "", "", ""}}; // the open slot has no name
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const ResultContestant& c = e.Contestants[k];
        EXPECT_EQ(c.Name, expected[k].name);
        EXPECT_EQ(c.City, expected[k].city);
        EXPECT_EQ(c.State, expected[k].state);
        EXPECT_EQ(c.TeamName, expected[k].team);
        EXPECT_EQ(c.StockName, expected[k].stock);
        EXPECT_EQ(c.AssocMemberNumber, expected[k].number);
    }
    EXPECT_EQ(e.Contestants[0].Description, "Header");
}

// Every field of every record, one line a contestant, so one comparison covers the whole output.
std::vector<std::string> Dump(const ResultsState& state)
{
    std::vector<std::string> lines;
    // QString::number writes a double with six significant digits, so 120.25 and whole ids come
    // out unchanged, but a longer value would be rounded and could hide a difference. ShowId is 64
    // bits wide and is written as an integer instead.
    const auto n = [](double v) { return QString::number(v); };
    for (const ResultEntry& r : state.m_Results) {
        const QString entry = QStringList{QString::number(r.ShowId), n(r.EventId), n(r.EventDrawId), r.StockType, n(r.DrawNumber),
                                          n(r.TimerTime), n(r.PenaltyTime), n(r.FinalTime), r.TimeStatus, n(r.CarryOver),
                                          n(r.CarryOverEvent), n(r.Futurity), n(r.NoPenned), r.EntryNumber, n(r.HandiCapVal),
                                          n(r.RunStatus), n(r.PickDraw), n(r.OnNum), n(r.AllHandicap), n(r.AllFinalTime)}
                                  .join('|');
        // The entry's fields are repeated on each contestant's line, and an entry without
        // contestants adds no line at all.
        for (const ResultContestant& c : r.Contestants)
            lines.push_back((entry + " # "
                             + QStringList{c.Name, c.City, c.State, c.TeamName, n(c.StockId), n(c.StockTypeId), c.StockName,
                                           c.AssocMemberNumber, n(c.MemberRating), n(c.Points), n(c.Earnings), c.Description,
                                           n(c.EventFee), n(c.AllPoints), n(c.RotPoints), n(c.RotEarnings), n(c.PerfPoints),
                                           n(c.PerfEarnings)}
                                   .join('|'))
                                .toStdString());
    }
    return lines;
}

// The contestants' lookups are read with their entries' rows in one statement; the records are the
// ones the separate reads of towns, numbers and stock gave (the expected lines are theirs).
TEST_F(ResultEntryLoaderTest, EveryFieldIsTheSameAsTheSeparateReadsGave)
{
    Set(show, event, "EventNoOfContestants", 3);
    Set(show, event, "EventAssocId", 2);
    AddEntryRow(show, event, 1, {{"DisplayOrder", 1}, {"DrawNumber", 4}, {"FinalTime", 8.5}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    // The quotation marks and apostrophes here and in the names below have to come back exactly as
    // stored.
    AddEntryRow(show, event, 2, {{"DisplayOrder", 2}, {"EntryNumber", "E\"2\""}, {"FinalTime", 9.25}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    const int ann = AddMember("Ann", "O'Hara");
    const int bo = AddMember("Bo \"B\"", "Dee");
    const int cy = AddMember("Cy", "Old");
    const int di = AddMember("Di", "Nash");
    Sql("update Members set City = 'Coeur d''Alene', State = 'ID' where MemberId = ?", {ann});
    Sql("update Members set City = 'Ocala', State = 'FL' where MemberId in (?, ?)", {cy, di});
    Insert("Teams", {{"TeamId", 4}, {"TeamName", "Blue \"Sky\""}});
    Insert("Horses", {{"HorseId", 1}, {"MemberId", ann}, {"HorseName", "Dash 'O"}});
    Insert("Horses", {{"HorseId", 2}, {"MemberId", ann}, {"HorseName", "Spare"}});
    Insert("Horses", {{"HorseId", 1}, {"MemberId", cy}, {"HorseName", "Rusty"}});
    // Di has a horse 9 and Stock has a 9 as well, yet her slot names 9 with type 2. The empty name
    // expected there shows that the type decides, not a matching id.
    Insert("Horses", {{"HorseId", 9}, {"MemberId", di}, {"HorseName", "Not stock"}});
    Insert("Stock", {{"StockId", 9}, {"StockName", "Steer 9"}});
    // Shares its id with Ann's horse "Spare". Her second entry has type 0, so it must show "Spare"
    // and not this one.
    Insert("Stock", {{"StockId", 2}, {"StockName", "Steer 2"}});
    // Ann rides her own horse in one entry and a second one in the other; Bo draws stock.
    AddContestantRow(show, event, 1, 1, ann,
                     {{"TeamId", 4}, {"StockId", 1}, {"StockTypeId", 0}, {"Description", "Header"}, {"Points", 3.5},
                      {"Earnings", 120.25}, {"EventFee", 40}, {"MemberRating", 2.5}});
    AddContestantRow(show, event, 1, 2, bo, {{"StockId", 9}, {"StockTypeId", 1}, {"Description", "Heeler"}});
    AddContestantRow(show, event, 1, 3, cy, {{"StockId", 1}}); // an older row: no stock type, the own horse
    Sql("update EventDrawContestants set StockTypeId = null where MemberId = ?", {cy});
    AddContestantRow(show, event, 2, 1, ann, {{"StockId", 2}, {"StockTypeId", 0}});
    AddContestantRow(show, event, 2, 2, di, {{"StockId", 9}, {"StockTypeId", 2}}); // a type with no names
    AddContestantRow(show, event, 2, 3, bo, {{"StockId", 0}, {"StockTypeId", 1}, {"TeamId", 7}}); // no stock, no such team
    AddRating(ann, 2, "Header", 3, "A-100");
    AddRating(ann, 0, "Header", 5, "HOME-1");
    AddRating(ann, 2, "Heeler", 4, "A-101"); // the last row of the association wins
    AddRating(bo, 1, "Heeler", 5, "OTHER");   // only another association's
    AddRating(di, 2, "Heeler", 1, "D-\"7\"");
    AddRating(di, 2, "Header", 2); // a later row without a number
    // Di's last row for association 2 now has a null number, and her expected number is empty: the
    // last row wins even when it has none, with no return to the earlier one.
    Sql("update MemberRating set AssocMemberNumber = null where MemberId = ? and RatingDesc = 'Header'", {di});

    // Twenty entry fields stand before the # and eighteen contestant fields after it, in Dump's
    // order. The sixteenth, RunStatus, is 0 although both rows store 5, and Cy's null stock type
    // reads as 0.
    const std::vector<std::string> expected = {
        R"(1|2|1|0|4|0|0|8.5|OK|0|0|0|0||0|0|0|0|0|0 # O'Hara, Ann|Coeur d'Alene|ID|Blue "Sky"|1|0|Dash 'O|A-101|2.5|3.5|120.25|Header|40|0|0|0|0|0)",
        R"(1|2|1|0|4|0|0|8.5|OK|0|0|0|0||0|0|0|0|0|0 # Dee, Bo "B"||||9|1|Steer 9||0|0|0|Heeler|0|0|0|0|0|0)",
        R"(1|2|1|0|4|0|0|8.5|OK|0|0|0|0||0|0|0|0|0|0 # Old, Cy|Ocala|FL||1|0|Rusty||0|0|0||0|0|0|0|0|0)",
        R"(1|2|2|0|0|0|0|9.25|OK|0|0|0|0|E"2"|0|0|0|0|0|0 # O'Hara, Ann|Coeur d'Alene|ID||2|0|Spare|A-101|0|0|0||0|0|0|0|0|0)",
        R"(1|2|2|0|0|0|0|9.25|OK|0|0|0|0|E"2"|0|0|0|0|0|0 # Nash, Di|Ocala|FL||9|2|||0|0|0||0|0|0|0|0|0)",
        R"(1|2|2|0|0|0|0|9.25|OK|0|0|0|0|E"2"|0|0|0|0|0|0 # Dee, Bo "B"||||0|1|||0|0|0||0|0|0|0|0|0)",
    };
    // The same whether the slots' horse names come from the event's load or from their own read.
    for (const bool horseNamesLoaded : {false, true}) {
        SCOPED_TRACE(horseNamesLoaded);
        const ResultsState state = Load(horseNamesLoaded);
        ASSERT_TRUE(loaded.Ok);
        EXPECT_EQ(Dump(state), expected);
    }
}

TEST_F(ResultEntryLoaderTest, AnEmptyEventGivesOneEmptyRecord)
{
    const ResultsState state = Load();
    // The number of records cannot tell an empty event from one with a single entry; the draw id
    // of 0 can.
    ASSERT_EQ(state.m_Results.size(), 1u);
    EXPECT_TRUE(state.m_Results[0].TimeStatus.isEmpty());
    EXPECT_EQ(state.m_Results[0].EventDrawId, 0);
}

// The node's lookups are one statement each, however many entries, contestants and copies it has
// (the copies' sources have not run, so only reads are counted).
TEST_F(ResultEntryLoaderTest, TenEntriesAndAHundredRunAsManyStatements)
{
    Set(show, event, "EventNoOfContestants", 2);
    auto statementsFor = [&](int entries) {
        WriteTransaction tx(Module1::Db()); // the builders' rows at once
        Sql("delete from EventDraw where RaceId = ?", {show});
        Sql("delete from EventDrawContestants where RaceId = ?", {show});
        for (int id = 1; id <= entries; ++id) {
            // Each copy gets a source row of its own, so a read per copy would take ten statements
            // in one call and a hundred in the other.
            AddEntryRow(show, source, id, {{"FinalTime", 10 + id}, {"RunStatus", 0}});
            AddEntry(show, event, 1000 + id, {{"CarryOver", id}, {"CarryOverEvent", source}}, 2);
        }
        EXPECT_TRUE(tx.Commit());
        clsEvent ev;
        ev.ShowId = show;
        ev.EventId = event;
        ev.GetEvent();
        ev.LoadEntries(3);
        ResultsState state;
        // Taken after the rows are committed and the event and its entries are read, so the
        // difference counts the loader's statements alone.
        const qint64 before = SqlLog::Statements();
        EXPECT_TRUE(ResultEntryLoader::LoadResultEntries(ev, state).Ok);
        // Equal counts would prove nothing if the entries had not been loaded, so their number is
        // checked too.
        EXPECT_EQ(state.m_Results.size(), static_cast<size_t>(entries));
        return SqlLog::Statements() - before;
    };
    const qint64 ten = statementsFor(10);
    // Compared with the smaller run rather than a fixed number, so one more lookup per node passes
    // and one per entry fails.
    EXPECT_EQ(statementsFor(100), ten);
}

} // namespace
