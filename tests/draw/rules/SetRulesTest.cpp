/*
 * Checks the set rules first on runs built in memory and then on rows of the test database. A set
 * is a block of consecutive draw numbers, and a conflict is a member drawn more than once within
 * one set. The in-memory cases cover the set arithmetic, the conflict list and the exchange of
 * places that clears a conflict. The database cases follow the whole path: read the runs, resolve,
 * write the new numbers, read and check again. ResolveConflicts has to run before Changes or Write
 * has anything to give.
 */
#include "RulesFixture.h"
#include "draw/rules/SetRules.h"

#include <gtest/gtest.h>

namespace {

using SetRules::SetConflict;

TEST(SetRules, SetIndexOfADrawNumber)
{
    struct Case {
        int draw, size, set;
    };
    // The index counts from 0 and equals (draw - 1) / size in whole numbers: draw 5 of size 5 is 4
    // / 5 = 0, draw 6 is 5 / 5 = 1. A draw number or size of 0 or less gives -1, for no set.
    const Case cases[] = {{1, 5, 0},  {3, 5, 0},  {5, 5, 0},   {6, 5, 1},  {10, 5, 1}, {11, 5, 2},
                          {1, 1, 0},  {2, 1, 1},  {0, 5, -1},  {-3, 5, -1}, {4, 0, -1}, {9999, 100, 99}};
    for (const Case& c : cases) EXPECT_EQ(SetRules::SetIndex(c.draw, c.size), c.set) << c.draw << " of " << c.size;
}

TEST(SetRules, NumberOfSets)
{
    struct Case {
        int items, size, sets;
    };
    // A part-filled last set counts as a set, so 11 items of size 5 make 3. A size of 0 or less
    // gives 0 sets instead of a division.
    const Case cases[] = {{11, 5, 3}, {10, 5, 2}, {1, 5, 1}, {5, 5, 1}, {0, 5, 0}, {7, 0, 0}, {7, -2, 0}, {3, 1, 3}};
    for (const Case& c : cases) EXPECT_EQ(SetRules::GetNoOfSets(c.items, c.size), c.sets) << c.items << " / " << c.size;
}

TEST(SetRules, SharedMembersNeverIncludeOpenSlots)
{
    // Member 4 stands in different slots of the two runs, so slots don't have to match.
    EXPECT_TRUE(SetRules::CheckDupContestants({4, 7}, {9, 4}));
    EXPECT_FALSE(SetRules::CheckDupContestants({4, 0}, {9, 0}));
    EXPECT_FALSE(SetRules::CheckDupContestants({}, {9}));
}

// A run is written as entry id, draw number and members; an expected conflict as member, set
// number from 1 and draws.
struct CheckCase {
    const char* title;
    std::vector<SetRun> runs;
    int size;
    std::vector<SetConflict> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheckCase; a failure then names the case by its title.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.title; }

class SetCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SetCheck, ListsEachMemberPerSetInConflict)
{
    const CheckCase& c = GetParam();
    const auto found = SetRules::Check(c.runs, c.size);
    // Stops the test on a length mismatch, since the loop would otherwise read past the end of the
    // expected list.
    ASSERT_EQ(found.size(), c.expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].MemberId, c.expected[i].MemberId) << i;
        EXPECT_EQ(found[i].SetNumber, c.expected[i].SetNumber) << i;
        EXPECT_EQ(found[i].Draws, c.expected[i].Draws) << i;
    }
}

// In the case listed twice, draws 9, 2, 7 and 4 of size 5 fall in sets 2, 1, 2 and 1. Both sets
// hold member 7 twice, and each conflict lists all four draws in rising order. An undrawn run has
// number 0: it can't cause a conflict, but it shows in the list of a member who has one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCheck,
    ::testing::Values(
        CheckCase{"draws 3 and 5 of size 5", {{1, 3, {7}}, {2, 4, {8}}, {3, 5, {7}}}, 5, {{7, 1, {3, 5}}}},
        CheckCase{"draws 5 and 6 are two sets", {{1, 5, {7}}, {2, 6, {7}}}, 5, {}},
        CheckCase{"10 in set 2, 11 in set 3", {{1, 10, {7}}, {2, 11, {7}}}, 5, {}},
        CheckCase{"two sets in conflict: listed twice with every draw", {{1, 9, {7}}, {2, 2, {7}}, {3, 7, {7}}, {4, 4, {7}}}, 5,
                  {{7, 1, {2, 4, 7, 9}}, {7, 2, {2, 4, 7, 9}}}},
        CheckCase{"undrawn runs are in no set but are listed", {{1, 0, {7}}, {2, 0, {7}}, {3, 2, {7}}, {4, 3, {7}}}, 5,
                  {{7, 1, {0, 2, 3}}}},
        CheckCase{"two undrawn runs are no conflict", {{1, 0, {7}}, {2, 0, {7}}}, 5, {}},
        CheckCase{"one member in two slots of one run counts once", {{1, 2, {7, 7}}, {2, 9, {8}}}, 5, {}},
        CheckCase{"open slots are never listed", {{1, 1, {7, 0}}, {2, 2, {8, 0}}}, 5, {}},
        CheckCase{"members in id order; the highest is examined", {{1, 1, {900}}, {2, 2, {900}}, {3, 3, {5}}, {4, 4, {5}}}, 5,
                  {{5, 1, {3, 4}}, {900, 1, {1, 2}}}},
        CheckCase{"size 0 checks nothing", {{1, 1, {7}}, {2, 2, {7}}}, 0, {}}));

TEST(SetRules, ConflictListRows)
{
    // Draws 3 and 5 share set 1 of size 5. That makes one row for the member and one for each of
    // the draws 0, 3 and 5, with the undrawn run shown as "UA".
    const auto rows = SetRules::ConflictRows(SetRules::Check({{1, 0, {7}}, {2, 3, {7}}, {3, 5, {7}}}, 5), 5,
                                             [](int id) { return QStringLiteral("Rider%1, Ann").arg(id); });
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].MemberRow);
    EXPECT_EQ(rows[0].Name, "Rider7, Ann");
    EXPECT_EQ(rows[1].Name, "");
    EXPECT_EQ(rows[1].Draw, "UA");
    EXPECT_EQ(rows[2].Name, "Set 1");
    EXPECT_EQ(rows[2].Draw, "3");
    EXPECT_EQ(rows[3].Draw, "5");

    // An empty conflict list still yields one row, which carries the message.
    const auto none = SetRules::ConflictRows({}, 5, [](int) { return QString(); });
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].Name, "No set conflicts");
}

// Runs of distinct members, each numbered by its place; the first two of the conflict set share one.
std::vector<SetRun> Distinct(int count, int conflictFirst = -1)
{
    std::vector<SetRun> runs;
    for (int i = 0; i < count; ++i) runs.push_back({i + 1, i + 1, {100 + i}});
    // With conflictFirst 2, runs 2 and 3 both hold member 102. The index must be at most count -
    // 2, as the run after it is written too.
    if (conflictFirst >= 0) runs[size_t(conflictFirst) + 1].MemberIds = runs[size_t(conflictFirst)].MemberIds;
    return runs;
}

TEST(SetResolver, PartnerSearchStartsHalfWayRound)
{
    // The expected partner is the conflict set plus half the number of sets, with an odd half
    // rounded to the even neighbour and the sum wrapped past the last set. With 7 sets, 3.5
    // becomes 4 and set 1 leads to set 5; with 9 sets, 4.5 also becomes 4 and gives set 5 again;
    // with 10 sets, set 7 leads to 12, which is set 2.
    struct Case {
        int sets, conflictSet, partner;
    };
    // Size 2: every set's first place is free, so the partner is the start set's first place.
    const Case cases[] = {
        {2, 1, 2}, {2, 2, 1}, {3, 2, 1}, {3, 1, 3}, {4, 4, 2}, {5, 4, 1}, {6, 1, 4}, {7, 1, 5}, {9, 1, 5}, {10, 7, 2},
    };
    for (const Case& c : cases) {
        SetResolver r(Distinct(c.sets * 2, (c.conflictSet - 1) * 2), 2);
        ASSERT_EQ(r.NoOfSets(), c.sets);
        std::vector<int> ids;
        // Fills ids, which the partner search needs, so it has to come first. Sets and places
        // count from 1 here, while the search returns an index into the runs from 0.
        ASSERT_TRUE(r.CheckForSetConflict(c.conflictSet, 1, 2, ids));
        EXPECT_EQ(r.FindAvailableEntry(c.conflictSet, ids), (c.partner - 1) * 2) << c.sets << " sets, conflict in " << c.conflictSet;
    }
}

TEST(SetResolver, PartnerSharesNothingWithTheConflictSet)
{
    // Size 5, eleven runs: set 1 holds the conflict, set 2 all share the conflict set's second
    // member, so the lone run of set 3 is the partner.
    std::vector<SetRun> runs = Distinct(11, 0);
    // Member 102 is not the one in conflict, which is 100. A partner that shares any member of the
    // conflict set is still passed over, since its move there would make a new conflict.
    for (int p = 5; p < 10; ++p) runs[size_t(p)].MemberIds = {runs[2].MemberIds[0], 500 + p};
    SetResolver r(runs, 5);
    EXPECT_EQ(r.NoOfSets(), 3);
    // Place 1 of set 3 is index 2 * 5 = 10, the last of eleven runs; place 2 would be index 11, so
    // it gives -1.
    EXPECT_EQ(r.CalcSetLocation(3, 1), 10);
    EXPECT_EQ(r.CalcSetLocation(3, 2), -1);
    std::vector<int> ids;
    ASSERT_TRUE(r.CheckForSetConflict(1, 1, 2, ids));
    EXPECT_EQ(r.FindAvailableEntry(1, ids), 10);

    // Run 10 now holds member 103 of set 1, so no run outside that set is free. The ids from the
    // check above still fit, because set 1 is unchanged.
    runs[10].MemberIds = {runs[3].MemberIds[0]};
    EXPECT_EQ(SetResolver(runs, 5).FindAvailableEntry(1, ids), -1);
}

TEST(SetResolver, OnePassTradesPlacesAndKeepsEachPlacesNumber)
{
    // Sets of 2: (A, B) share member 1; (C, D) free. A trades with C.
    SetResolver r({{11, 1, {1}}, {12, 2, {1}}, {13, 3, {2}}, {14, 4, {3}}}, 2);
    const auto exchanges = r.ResolveConflicts();
    ASSERT_EQ(exchanges.size(), 1u);
    // The pair holds run indexes from 0, so entry 11 trades with entry 13.
    EXPECT_EQ(exchanges[0], std::make_pair(0, 2));
    std::vector<int> order, draws;
    for (const SetRun& run : r.Runs()) {
        order.push_back(run.EventDrawId);
        draws.push_back(run.DrawNumber);
    }
    EXPECT_EQ(order, (std::vector<int>{13, 12, 11, 14}));
    EXPECT_EQ(draws, (std::vector<int>{1, 2, 3, 4}));
    // Each change is an entry id with its new draw number, in the order of the places; entries 12
    // and 14 kept theirs and are left out.
    EXPECT_EQ(r.Changes(), (std::vector<std::pair<int, int>>{{13, 1}, {11, 3}}));
    EXPECT_TRUE(SetRules::Check(r.Runs(), 2).empty());
}

TEST(SetResolver, NothingMovesWithoutAPartnerOrASetSize)
{
    // Both runs of set 2 hold member 1, the first of them in its second slot, so neither can be a
    // partner.
    SetResolver stuck({{1, 1, {1}}, {2, 2, {1}}, {3, 3, {5, 1}}, {4, 4, {1}}}, 2);
    EXPECT_TRUE(stuck.ResolveConflicts().empty());
    EXPECT_TRUE(stuck.Changes().empty());

    SetResolver noSize({{1, 1, {1}}, {2, 2, {1}}}, 0);
    EXPECT_EQ(noSize.NoOfSets(), 0);
    EXPECT_TRUE(noSize.ResolveConflicts().empty());

    // Two open heeler slots are no conflict.
    SetResolver open({{1, 1, {1, 0}}, {2, 2, {2, 0}}, {3, 3, {3, 0}}, {4, 4, {4, 0}}}, 2);
    EXPECT_TRUE(open.ResolveConflicts().empty());
}

// GoogleTest doesn't allow TEST and TEST_F in one suite, so the database tests need a suite name
// of their own.
class SetRulesDb : public RulesDbTest {};

TEST_F(SetRulesDb, SetSizeIsStoredPerEvent)
{
    MakeEvent();
    const int other = AddEvent(show, QStringLiteral("Barrels"));
    EXPECT_EQ(SetRules::GetSetSize(show, eventId), 0);
    EXPECT_TRUE(SetRules::SetSetSize(show, eventId, 5));
    EXPECT_EQ(SetRules::GetSetSize(show, eventId), 5);
    EXPECT_EQ(SetRules::GetSetSize(show, other), 0);
    // An event that doesn't exist reads as 0, just like one with no size set.
    EXPECT_EQ(SetRules::GetSetSize(show, 99), 0);
}

TEST_F(SetRulesDb, ResolveWritesDrawNumbersOnlyAndANewCheckFindsNone)
{
    MakeEvent(2);
    int m[8];
    for (int i = 0; i < 8; ++i) m[i] = AddMember(QStringLiteral("No%1").arg(i), QStringLiteral("Rider%1").arg(i));
    // Set size 2: entries 1 and 2 share member 0; entries 3 and 4 both have an open heeler slot.
    Entry(1, {m[0], m[1]}, {{"DrawNumber", 1}, {"EntryNumber", "1"}});
    Entry(2, {m[0], m[2]}, {{"DrawNumber", 2}, {"EntryNumber", "2"}});
    Entry(3, {m[3], 0}, {{"DrawNumber", 3}, {"EntryNumber", "3"}});
    Entry(4, {m[4], 0}, {{"DrawNumber", 4}, {"EntryNumber", "4"}});
    // Member m[3] is also in entry 3, but draws 3 and 5 are in different sets. After the trade
    // this entry has draw 1, in set 1, and entry 3 is still in set 2.
    Entry(5, {m[3], m[5]}, {{"DrawNumber", 5}, {"EntryNumber", "5"}});
    Entry(6, {m[6], m[7]}, {{"DrawNumber", 6}, {"EntryNumber", "6"}});
    const auto before = SetRules::Check(SetRules::ReadRuns(show, eventId), 2);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].MemberId, m[0]);
    EXPECT_EQ(before[0].Draws, (std::vector<int>{1, 2}));

    // Three sets: the partner search starts at set 3, whose first entry shares nothing.
    SetResolver r(SetRules::RunsOf(Load()), 2);
    EXPECT_EQ(r.ResolveConflicts(), (std::vector<std::pair<int, int>>{{0, 4}}));
    ASSERT_TRUE(r.Write(show, eventId));
    // Reads the runs from the table again, so the check covers what was written and not the
    // resolver's own runs.
    EXPECT_TRUE(SetRules::Check(SetRules::ReadRuns(show, eventId), 2).empty());
    // The two rows hold each other's former numbers; every team number stays with its entry.
    const int draws[] = {5, 2, 3, 4, 1, 6};
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(Int(id, "DrawNumber"), draws[id - 1]) << id;
        EXPECT_EQ(Int(id, "EntryNumber"), id);
    }
}

TEST_F(SetRulesDb, AFailedWriteLeavesEveryDrawNumber)
{
    MakeEvent();
    const int a = AddMember("Ann", "Able"), b = AddMember("Bo", "Bell");
    Entry(1, {a}, {{"DrawNumber", 1}});
    Entry(2, {a}, {{"DrawNumber", 2}});
    Entry(3, {b}, {{"DrawNumber", 3}});
    SetResolver r(SetRules::RunsOf(Load()), 2);
    r.ResolveConflicts();
    ASSERT_EQ(r.Changes().size(), 2u);
    ExpectSqlFailures();
    // Entries 1 and 3 are to trade numbers. If the update of entry 1 stood while that of entry 3
    // is refused, both would hold draw 3, so the two updates must stand or fall together.
    RefuseWrites("EventDraw", "update", "new.EventDrawId = 3");
    EXPECT_FALSE(r.Write(show, eventId));
    for (int id = 1; id <= 3; ++id) EXPECT_EQ(Int(id, "DrawNumber"), id);
}

} // namespace
