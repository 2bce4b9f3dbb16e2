// The go report's totals over the feeding gos and its ranking: places over all gos, the rank in
// this go, To 1st and the previous standings.
#include "GoReportFixture.h"

#include <cmath>

namespace {

// GoReport keeps sums for the feeding gos (Pre...) beside sums that include the report event
// (Tot...). Valid runs and times are counted apart: a no-time adds its time but no run.
TEST_F(GoReportTest, TotalsFollowEachTeamOverTheGosThatFeedTheEvent)
{
    // Team 1 ran every go; team 2 missed go 2 and had no time in go 3; team 3 had no time in the report event.
    const int base = AddGo("Go 1", "Time", 0, {{1, 15.0}, {2, 16.0}, {3, 14.0}});
    const int go2 = AddGo("Go 2", "Time", 100, {{1, 15.5}, {3, 14.5}});
    const int go3 = AddGo("Go 3", "Time", 200, {{1, 15.25}, {2, 17.0, 3}, {3, 14.25}});
    const int last = AddGo("Short Go", "Time", 300, {{1, 14.75, 5, 0, 0.5}, {2, 16.5}, {3, 9.0, 3}});
    // The feeding gos take the first places in RankGos and the report event the last, which the
    // index checks at the end rely on.
    for (int go : {base, go2, go3}) Feed(last, go);

    ReportOn(last);
    ASSERT_EQ(report.RankGos.size(), 4u);
    EXPECT_TRUE(report.RankGosLoaded);
    const auto& one = Of(301);
    EXPECT_EQ(one.PreRun, 3);
    EXPECT_EQ(one.TotRun, 4);
    EXPECT_DOUBLE_EQ(one.PreTime, 45.75);
    // The handicap is part of the total time: 45.75 + 14.75 + 0.5 = 61.0.
    EXPECT_DOUBLE_EQ(one.TotTime, 45.75 + 14.75 + 0.5);
    EXPECT_DOUBLE_EQ(one.TotHandicap, 0.5);
    const auto& two = Of(302);
    // -1 marks a go the team did not run. It must be tested before the value is used as an entry
    // index.
    EXPECT_EQ(two.GoIndex[1], -1);
    EXPECT_EQ(two.PreRun, 1) << "the no-time in go 3 is no valid run";
    EXPECT_DOUBLE_EQ(two.PreTime, 16.0 + 17.0) << "its time still counts";
    EXPECT_EQ(two.TotRun, 2);
    const auto& three = Of(303);
    EXPECT_EQ(three.PreRun, 3);
    // A no-time in the report event sets the whole count to 0, although the three earlier runs
    // stay in PreRun. That puts the team behind those with valid runs.
    EXPECT_EQ(three.TotRun, 0) << "no valid run in the report event";
    EXPECT_EQ(three.RunStatus, 3);
    EXPECT_DOUBLE_EQ(three.TotTime, 14.0 + 14.5 + 14.25 + 9.0);
    // Each go index names the team's own run in that go.
    for (int k = 0; k < 4; ++k) {
        const int v = one.GoIndex[k];
        ASSERT_GE(v, 0);
        EXPECT_EQ(report.RankGos[k]->Entry(v)->EventDrawId, 100 * k + 1);
    }
}

TEST_F(GoReportTest, AnEventWithoutFeedingGosStandsAlone)
{
    struct Case {
        const char* what;
        bool fed;      // go 2 is listed as fed by go 1
        bool averaged; // go 2 is an averaged event
    };
    // The averaged event is listed as fed by Go 1, yet its report leaves that go out. Its flag
    // outweighs the feeding list.
    const Case cases[] = {{"a first go", false, false}, {"an averaged event", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show = AddShow(c.what);
        const int base = AddGo("Go 1", "Time", 0, {{1, 15.0}, {2, 16.0}});
        // Team 2 has status 0 and no time, so it is in the report with no run counted.
        const int go2 = AddGo("Go 2", "Time", 100, {{1, 14.0, 5, 0, 1.5}, {2, 0.0, 0}});
        if (c.fed) Feed(go2, base);
        if (c.averaged) Set(go2, "EventAverage", 1);
        ReportOn(go2);
        ASSERT_EQ(report.RankGos.size(), 1u);
        EXPECT_EQ(Of(101).GoIndex, std::vector<int>{0});
        EXPECT_EQ(Of(101).PreRun, 0);
        EXPECT_DOUBLE_EQ(Of(101).PreTime, 0.0);
        EXPECT_EQ(Of(101).TotRun, 1);
        EXPECT_DOUBLE_EQ(Of(101).TotTime, 15.5) << "the time plus its handicap";
        EXPECT_EQ(Of(102).TotRun, 0);
        EXPECT_EQ(report.RankDisplayCount, 0) << "no previous standings";
    }
}

TEST_F(GoReportTest, TwoEntriesOnOneGoLinkEachShowTheirOwnRun)
{
    const int base = AddGo("Go 1", "Time", 0, {{1, 15.0}});
    const int go2 = AddGo("Go 2", "Time", 100, {{1, 14.0}});
    // Both entries name link 1, so both take over the 15.0 of Go 1: 15 + 14 = 29 and 15 + 18 = 33.
    // In Go 2 itself the link cannot tell them apart, so each must be found by its own entry id.
    AddTeam(go2, {150, 18.0}, 1); // a second run of team 1's link in go 2
    Feed(go2, base);
    ReportOn(go2);
    EXPECT_DOUBLE_EQ(Of(101).TotTime, 29.0);
    EXPECT_DOUBLE_EQ(Of(150).TotTime, 33.0);
    EXPECT_EQ(report.RankGos[1]->Entry(Of(150).GoIndex[1])->EventDrawId, 150);
}

struct Team {
    double go1;      // < 0: no run in the feeding go
    double own;
    int ownStatus = 5;
    int pen1 = 0, ownPen = 0;
};

struct RankCase {
    const char* what;
    const char* format;
    std::vector<Team> teams;      // team t + 1
    std::vector<int> places;      // by team
    std::vector<double> toFirst;  // by team
    std::vector<int> thisGo = {}; // this-go ranks by team, when given
};

// GoogleTest finds this overload through the namespace of RankCase and prints the case's
// description instead of its raw bytes.
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.what; }

class GoReportRanking : public GoReportTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(GoReportRanking, PlacesAndToFirst)
{
    const RankCase& c = GetParam();
    std::vector<TeamRun> first, own;
    bool fed = false;
    for (int t = 0; t < static_cast<int>(c.teams.size()); ++t) {
        const Team& team = c.teams[t];
        // Zero counts as a run here; only a negative value leaves the team out of Go 1.
        if (team.go1 >= 0) {
            first.push_back({t + 1, team.go1, 5, team.pen1});
            fed = true;
        }
        own.push_back({t + 1, team.own, team.ownStatus, team.ownPen});
    }
    const int base = AddGo("Go 1", c.format, 0, first);
    const int go2 = AddGo("Go 2", c.format, 100, own);
    // When no team ran Go 1, it stays unlinked and Go 2 is ranked alone.
    if (fed) Feed(go2, base);
    ReportOn(go2);
    for (int t = 0; t < static_cast<int>(c.teams.size()); ++t) {
        SCOPED_TRACE(t + 1);
        EXPECT_EQ(Of(101 + t).Position, c.places[t]);
        // Sums of decimal times are not exact in binary, hence the tolerance.
        EXPECT_NEAR(Of(101 + t).ToFirst, c.toFirst[t], 1e-9);
        if (!c.thisGo.empty()) {
            EXPECT_EQ(RankOf(101 + t), c.thisGo[t]);
        }
    }
    // The place order lists every record once, best first.
    ASSERT_EQ(report.RankCountAll, static_cast<int>(c.teams.size()));
    // Positions may repeat on ties but must not fall along the order. An example is 1, 2, 2, 4.
    for (int p = 1; p < report.RankCountAll; ++p)
        EXPECT_LE(report.RankTotals[report.RankOrderAll[p - 1]].Position, report.RankTotals[report.RankOrderAll[p]].Position);
}

// "To 1st" is the leader's total less the team's own, whatever the format. In the first case the
// totals 61.2, 63.0, 63.0 and 65.5 give 0, -1.8, -1.8 and -4.3. In the roping case the leader has
// 60.0 over two runs and the last team 14.0 over one, so it is last and yet shows 46.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoReportRanking,
    ::testing::Values(
        RankCase{"time ties share a place", "TIME", {{30.0, 31.2}, {31.0, 32.0}, {31.5, 31.5}, {32.0, 33.5}},
                 {1, 2, 2, 4}, {0, -1.8, -1.8, -4.3}},
        RankCase{"sums equal to the thousandth tie", "TIME", {{10.1, 20.2}, {10.2, 20.1}, {10.0, 20.4}}, {1, 1, 3},
                 {0, 0, -0.1}},
        RankCase{"fewer valid runs rank after more", "ROPING", {{30.0, 30.0}, {31.0, 31.0}, {-1, 14.0}}, {1, 2, 3},
                 {0, -2.0, 46.0}},
        // The no-time keeps its time, which the this-go rank compares alone.
        RankCase{"a no-time in this go has no valid runs", "TIME", {{15.0, 15.0}, {14.0, 15.0, 3}}, {1, 2}, {0, 1.0}, {1, 1}},
        RankCase{"higher scores win", "SCORE", {{-1, 148}, {-1, 150}}, {2, 1}, {2, 0}, {2, 1}},
        RankCase{"more head penned win", "PEN", {{-1, 150.0, 5, 0, 10}, {-1, 200.0, 5, 0, 11}}, {2, 1}, {50.0, 0}},
        RankCase{"equal times with other head penned do not tie", "PEN", {{-1, 200.0, 5, 0, 10}, {-1, 200.0, 5, 0, 11}},
                 {2, 1}, {0, 0}, {2, 1}},
        RankCase{"no run anywhere is no place", "TIME", {{-1, 0.0, 0}, {-1, 0.0, 0}}, {0, 0}, {0, 0}, {0, 0}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so every other
        // character becomes an underscore.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(GoReportTest, PreviousStandingsOrderByTheFeedingGosAlone)
{
    // Earlier-gos totals (2 runs, 30.1), (2 runs, 29.7), (1 run, 14.0), loaded in that order.
    const int base = AddGo("Go 1", "Time", 0, {{1, 15.0}, {2, 14.7}, {3, 14.0}});
    const int go2 = AddGo("Go 2", "Time", 100, {{1, 15.1}, {2, 15.0}});
    // These times would turn the order round if they counted: the totals are 40.1 for team 1 and
    // 40.7 for team 2, while the earlier gos alone put team 2 ahead.
    const int go3 = AddGo("Go 3", "Time", 200, {{1, 10.0}, {2, 11.0}, {3, 12.0}});
    Feed(go3, base);
    Feed(go3, go2);
    ReportOn(go3);
    ASSERT_EQ(report.RankDisplayCount, 3);
    std::vector<double> order;
    // Rounding to a tenth makes the sums equal to the literals below, which are compared exactly.
    for (int r : report.RankDisplayOrder) order.push_back(std::round(report.RankTotals[r].PreTime * 10) / 10);
    EXPECT_EQ(order, (std::vector<double>{29.7, 30.1, 14.0}));
}

} // namespace
