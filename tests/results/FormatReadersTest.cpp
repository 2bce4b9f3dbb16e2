// Every scoring format through the results window (ranking, page layout, grid columns, division
// stepper, Apply) and through the go report's ranking, on the show database.
#include "GoReportFixture.h"
#include "ResultsWindowFixture.h"

#include "model/Codes.h"
#include "support/FormatCases.h"

namespace {

class FormatResultsTest : public ResultsWindowTest {};

// Two runs, 10.0 and 10.7 (0.7 behind: division 2 of a 0.5 split). The places pay 100 (division 1,
// place 1), 50 (division 1, place 2) and 40 (division 2, place 1).
TEST_F(FormatResultsTest, TheResultsWindowReadsEveryFormatAsTheClassifierDoes)
{
    const qint64 show = AddShow("Spring Show");
    int n = 0;
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.format);
        const QString name = QStringLiteral("Ev%1").arg(++n);
        const int ev = AddEvent(show, name, c.Format());
        AddDivisionRow(show, ev, 1, 0.5);
        AddDivisionRow(show, ev, 2, 9999);
        AddRun(show, ev, 1, 10.0);
        AddRun(show, ev, 2, 10.7);
        for (auto [division, rank, money] : {std::tuple(1, 1, 100), std::tuple(1, 2, 50), std::tuple(2, 1, 40)})
            Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", division}, {"Rank", rank}, {"Payouts", money}});
        Open(show);
        Click(name);
        const bool placed = c.ranked && !(c.divisions && c.divisionCount < 2);
        EXPECT_EQ(fpPp.MaxRows() > 0, c.ranked);
        if (c.ranked) {
            EXPECT_EQ(fpPp.ColHidden(7), !c.pen);
            EXPECT_EQ(fpPp.ColHidden(10), c.divisions);
        }
        EXPECT_EQ(F().divisionStepperVisible, c.divisions);
        logic->cmdApply_Click();
        const auto money = [&](int id) {
            return Values::Val(Scalar("select Earnings from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?", {show, ev, id}));
        };
        // By division and place, or down the grid: the higher score first under SCORE.
        const double fast = !placed ? 0 : c.score ? 50 : 100;
        const double slow = !placed ? 0 : c.divisions ? 40 : c.score ? 100 : 50;
        EXPECT_EQ(money(1), fast);
        EXPECT_EQ(money(2), slow);
    }
}

// The go report sorts its standings by the report event's format and its previous standings by
// the last feeding go's.
TEST_F(GoReportTest, TheGoReportOrdersByTheClassifiersOrder)
{
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.format);
        // Team 1: 10.7 with 3 head; team 2: 10.0 with 2 head, in both gos.
        const std::vector<TeamRun> runs = {{1, 10.7, RunStatus::ValidRun, 3}, {2, 10.0, RunStatus::ValidRun, 2}};
        const int n = static_cast<int>(&c - kFormatCases);
        const int first = AddGo(QStringLiteral("First %1").arg(n), c.Format(), 0, runs);
        const int second = AddGo(QStringLiteral("Second %1").arg(n), c.Format(), 100, runs);
        Feed(second, first);
        GoReport& r = ReportOn(second);
        ASSERT_EQ(r.RankTotals.size(), 2u);
        const int leader = c.order == 'A' ? 2 : 1;
        EXPECT_EQ(r.ReportEvent()->Entry(r.RankOrderAll.front())->EventDrawId, 100 + leader);
        EXPECT_EQ(r.ReportEvent()->Entry(r.RankDisplayOrder.front())->EventDrawId, 100 + leader);
        EXPECT_EQ(RankOf(100 + leader), 1);
        EXPECT_EQ(RankOf(100 + 3 - leader), 2);
    }
}

} // namespace
