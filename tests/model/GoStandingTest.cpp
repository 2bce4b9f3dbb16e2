// The live standing over loaded gos, built in memory: totals, ranks, the earlier-gos order, the
// time to beat and the cutoff.
#include "model/GoStanding.h"

#include <gtest/gtest.h>

namespace {

struct GoRun {
    int key;            // GoEventDrawId
    double time;
    int pen = 0;
    // A 5 counts as a run, a 3 adds its time but no run, and a 0 adds no run: key 2 below has 11.0
    // with a 3 and 20.0 with a 5, so 31.0 over one run.
    int status = 5;
    double handicap = 0.0;
};

std::shared_ptr<clsEvent> Go(const char* format, std::vector<GoRun> runs)
{
    auto ev = std::make_shared<clsEvent>();
    ev->EventFormat = QString::fromLatin1(format);
    const int m = static_cast<int>(runs.size());
    // ResizeEntry takes the last index, not a count, and leaves EntryCnt to the caller. An empty
    // go skips it and ends with EntryCnt -1.
    if (m > 0) ev->ResizeEntry(m - 1);
    ev->EntryCnt = m - 1;
    for (int i = 0; i < m; ++i) {
        auto e = ev->Entry(i);
        e->GoEventDrawId = runs[i].key;
        // Numbered by place within the go, so one competitor's number changes between gos;
        // matching on it instead of GoEventDrawId would join the wrong runs.
        e->EventDrawId = 100 + i;
        e->FinalTime = runs[i].time;
        e->NoPenned = runs[i].pen;
        e->RunStatus = runs[i].status;
        e->AllHandicap = runs[i].handicap;
    }
    return ev;
}

std::vector<int> RanksAll(const GoStanding& s)
{
    std::vector<int> out;
    for (const RankTotal& t : s.RankTotals) out.push_back(t.RankAll);
    return out;
}

std::vector<int> RanksGo(const GoStanding& s)
{
    std::vector<int> out;
    for (int i = 0; i < s.EntryCount(); ++i) out.push_back(s.Current().Entry(i)->Rank);
    return out;
}

TEST(GoStanding, TotalsFollowTheCompetitorOverTheGos)
{
    GoStanding s;
    // Key 3 misses go 1; key 1 appears twice in go 2 and the first one counts.
    s.Build({Go("TIME", {{1, 10.0, 0, 5}, {2, 11.0, 0, 3}}),
             Go("TIME", {{2, 20.0}, {1, 5.0}, {1, 99.0}}),
             Go("TIME", {{1, 7.0, 0, 5, 0.5}, {2, 0.0, 0, 0, 1.0}, {3, 8.0}})});
    ASSERT_EQ(s.EntryCount(), 3);
    struct Want { int preRuns; double preTime; double totTime; int totRuns; double handicap; std::vector<int> goIndex; };
    // One row per entry of the last go, in its order. Key 1 brings 10.0 + 5.0, and 7.0 + 0.5
    // handicap makes 22.5. Key 2 has not run this go, yet its handicap already counts: 31.0 + 1.0.
    // goIndex is the entry's place in each go, -1 where it is absent.
    const Want want[] = {
        {2, 15.0, 22.5, 3, 0.5, {0, 1, 0}},
        {1, 31.0, 32.0, 1, 1.0, {1, 0, 1}},
        {0, 0.0, 8.0, 1, 0.0, {-1, -1, 2}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RankTotal& t = s.RankTotals[i];
        EXPECT_EQ(t.PreRuns, want[i].preRuns);
        EXPECT_DOUBLE_EQ(t.PreTime, want[i].preTime);
        EXPECT_DOUBLE_EQ(t.TotTime, want[i].totTime);
        EXPECT_EQ(t.TotRuns, want[i].totRuns);
        EXPECT_DOUBLE_EQ(t.TotHandicap, want[i].handicap);
        EXPECT_EQ(t.GoIndex, want[i].goIndex);
    }
}

TEST(GoStanding, RanksByFormat)
{
    struct Case {
        const char* name;
        const char* format;
        std::vector<GoRun> runs;
        std::vector<int> all;
        std::vector<int> go;
        std::vector<double> toFirst;
    };
    // Equal results share a rank and the next rank skips: 10.0, 11.0, 11.0, 12.0 give 1, 2, 2, 4.
    // toFirst is the leader's total minus the entry's own, so it is negative behind a time leader
    // (10.0 - 12.0) and positive behind a score leader (75.5 - 70.0).
    const Case cases[] = {
        {"competition ranks", "TIME", {{1, 12.0}, {2, 10.0}, {3, 11.0}, {4, 11.0}}, {4, 1, 2, 2}, {4, 1, 2, 2}, {-2.0, 0.0, -1.0, -1.0}},
        {"fresh go", "TIME", {{1, 0.0, 0, 0}, {2, 0.0, 0, 0}}, {0, 0}, {0, 0}, {0.0, 0.0}},
        {"pens break a time tie", "PEN", {{1, 30.0, 2}, {2, 30.0, 3}}, {2, 1}, {2, 1}, {0.0, 0.0}},
        {"score leads high", "SCORE", {{1, 70.0}, {2, 75.5}}, {2, 1}, {2, 1}, {5.5, 0.0}},
        {"division like time", "4D", {{1, 9.0}, {2, 7.75}}, {2, 1}, {2, 1}, {-1.25, 0.0}},
        {"no time ranks after a time", "TIME", {{1, 0.0, 0, 3}, {2, 9.0}}, {2, 1}, {2, 1}, {9.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoStanding s;
        s.Build({Go(c.format, c.runs)});
        EXPECT_EQ(RanksAll(s), c.all);
        EXPECT_EQ(RanksGo(s), c.go);
        for (int i = 0; i < s.EntryCount(); ++i) EXPECT_DOUBLE_EQ(s.RankTotals[i].ToFirst, c.toFirst[i]);
        // Entries still at rank 0 count here too, while the display count covers earlier gos and
        // there are none.
        EXPECT_EQ(s.RankCountAll, static_cast<int>(c.runs.size()));
        EXPECT_EQ(s.RankDisplayCount, 0);
    }
}

TEST(GoStanding, EarlierGosOrderKeepsEqualsInEntryOrder)
{
    struct Case {
        const char* name;
        const char* earlier;
        std::vector<GoRun> earlierRuns;
        std::vector<int> order;
    };
    // The orders are entry indexes. For pens, the higher count goes before the better time, so
    // 10.0 with one pen comes last.
    const Case cases[] = {
        {"time", "TIME", {{1, 12.0}, {2, 10.0}, {3, 12.0}, {4, 0.0, 0, 3}}, {1, 0, 2, 3}},
        {"score", "SCORE", {{1, 60.0}, {2, 70.0}, {3, 60.0}, {4, 80.0}}, {3, 1, 0, 2}},
        {"pen", "PEN", {{1, 30.0, 2}, {2, 20.0, 2}, {3, 10.0, 1}, {4, 20.0, 2}}, {1, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoStanding s;
        s.Build({Go(c.earlier, c.earlierRuns), Go("TIME", {{1, 0.0, 0, 0}, {2, 0.0, 0, 0}, {3, 0.0, 0, 0}, {4, 0.0, 0, 0}})});
        EXPECT_EQ(s.RankDisplayOrder, c.order);
        EXPECT_EQ(s.RankDisplayCount, 4);
    }
}

TEST(GoStanding, CutoffIsAPositionInTheAllGosOrder)
{
    GoStanding s;
    s.Build({Go("PEN", {{1, 10.0, 3}, {2, 12.0, 3}, {3, 12.0, 3}, {4, 15.0, 2}})});
    // Positions count from 1, and outside 1 to 4 there is no cutoff. Tied entries take a position
    // each: the two at 12.0 fill 2 and 3.
    const std::pair<int, std::optional<std::pair<double, int>>> cases[] = {
        {0, std::nullopt}, {-1, std::nullopt}, {5, std::nullopt},
        {1, std::make_pair(10.0, 3)}, {3, std::make_pair(12.0, 3)}, {4, std::make_pair(15.0, 2)},
    };
    for (const auto& [p, want] : cases) {
        SCOPED_TRACE(p);
        EXPECT_EQ(s.Cutoff(p), want);
    }
    EXPECT_EQ(s.RankOrderAll[2], 2); // of the tied pair, the later entry stands at 3
}

TEST(GoStanding, ARunMovesTheEntryFromMemory)
{
    GoStanding s;
    s.Build({Go("TIME", {{1, 10.0}, {2, 12.0}}), Go("TIME", {{1, 0.0, 0, 0}, {2, 0.0, 0, 0, 0.5}})});
    EXPECT_EQ(s.RankOrderAll, (std::vector<int>{0, 1}));
    auto e = s.Current().Entry(1);
    e->FinalTime = 4.0;
    e->RunStatus = 5;
    // The entry was edited in place, so its total is refreshed first and the order is then rebuilt
    // from the totals.
    s.SetTime(1);
    s.RankEntries();
    // The leader's total: 12.0 + 4.0 + 0.5. It leads entry 0's smaller 10.0 because two runs rank
    // ahead of one.
    EXPECT_DOUBLE_EQ(s.CalcTimeToBeat(), 16.5);
    EXPECT_EQ(s.RankOrderAll, (std::vector<int>{1, 0}));
    EXPECT_EQ(s.RankTotals[1].TotRuns, 2);
    EXPECT_DOUBLE_EQ(s.RankTotals[0].ToFirst, 6.5);
    EXPECT_EQ(s.RankDisplayOrder, (std::vector<int>{0, 1})); // earlier gos alone: unchanged
}

TEST(GoStanding, AnEventWithoutEntriesLeavesItEmpty)
{
    GoStanding s;
    // The last go decides which entries stand, so the run in the earlier go does not bring its
    // competitor in.
    s.Build({Go("TIME", {{1, 10.0}}), Go("TIME", {})});
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.RankCountAll, 0);
    EXPECT_EQ(s.RankDisplayCount, 0);
    EXPECT_FALSE(s.Cutoff(1));
}

} // namespace
