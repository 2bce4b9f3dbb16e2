// One entry's totals over the gos, added up once for the run page's live standing and the go
// report: the same runs give the same head penned, times and handicap; the valid runs counted as
// each counts them when this go's run is not valid.
#include "model/GoFixture.h"

#include "model/GoStanding.h"
#include "results/GoReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

class GoTotalsTest : public GoTest {};

TEST_F(GoTotalsTest, TheStandingAndTheReportAddUpTheSameRuns)
{
    baseGo = Go("Go 1");
    const int event = Go("Go 2");
    Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", event}, {"GoEventId", baseGo}});
    const struct Case {
        const char* what;
        int earlier, now; // run statuses: in the earlier go (-1: no run there) and in this go
        double handicap;
        int standingRuns, reportRuns;
    } cases[] = {
        {"valid twice", 5, 5, 0, 2, 2},
        {"no time now", 5, 3, 0, 1, 0},
        {"not run yet", 5, 0, 0, 1, 0},
        {"no time before", 3, 5, 0, 1, 1},
        {"never valid", 3, 3, 0, 0, 0},
        {"only this go", -1, 5, 0, 1, 1},
        {"only this go, no time", -1, 3, 0, 0, 0},
        {"with a handicap", 5, 5, 1.5, 2, 2},
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        if (c.earlier >= 0) AddTeam(baseGo, {id, 10.0 + id, c.earlier, id % 3});
        AddTeam(event, {100 + id, 20.0 + id, c.now, 1}, id);
        Sql("update EventDraw set AllHandicap = ? where RaceId = ? and EventId = ? and EventDrawId = ?", {c.handicap, show, event, 100 + id});
    }

    // The gos as the report loads them, handed to the standing as the run page hands it its own.
    GoReport report;
    report.LoadGos(show, event);
    ASSERT_EQ(report.RankGos.size(), 2u);
    ASSERT_EQ(report.RankTotals.size(), std::size(cases));
    std::vector<int> reportIds; // record m belongs to this entry
    for (size_t m = 0; m < report.RankTotals.size(); ++m) reportIds.push_back(report.RankGos.back()->Entry(int(m))->EventDrawId);
    GoStanding standing;
    standing.Build(report.RankGos);
    ASSERT_EQ(standing.EntryCount(), int(std::size(cases)));
    for (int i = 0; i < standing.EntryCount(); ++i) {
        const int entry = standing.Current().Entry(i)->EventDrawId, k = entry - 101;
        ASSERT_TRUE(k >= 0 && k < int(std::size(cases)));
        const auto m = std::find(reportIds.begin(), reportIds.end(), entry) - reportIds.begin();
        ASSERT_LT(size_t(m), reportIds.size());
        const Case& c = cases[k];
        SCOPED_TRACE(c.what);
        const RankTotal& s = standing.RankTotals[size_t(i)];
        const GoReport::RankTotal& r = report.RankTotals[size_t(m)];
        const double before = c.earlier >= 0 ? 10.0 + k + 1 : 0.0;
        EXPECT_DOUBLE_EQ(s.PreTime, before);
        EXPECT_DOUBLE_EQ(s.TotTime, before + 20.0 + k + 1 + c.handicap);
        EXPECT_EQ(s.PrePen, c.earlier >= 0 ? (k + 1) % 3 : 0);
        EXPECT_EQ(s.TotPen, s.PrePen + 1);
        EXPECT_EQ(s.RunStatus, c.now);
        EXPECT_DOUBLE_EQ(s.TotHandicap, c.handicap);
        EXPECT_EQ((std::tuple{r.PreTime, r.TotTime, r.PrePen, r.TotPen, r.RunStatus, r.TotHandicap, r.PreRun}),
                  (std::tuple{s.PreTime, s.TotTime, s.PrePen, s.TotPen, s.RunStatus, s.TotHandicap, s.PreRuns}));
        EXPECT_EQ(s.TotRuns, c.standingRuns);
        EXPECT_EQ(r.TotRun, c.reportRuns);
    }
}

} // namespace
