// The run page's live standing: rebuilt when a go loads, moved from memory by each saved run
// while AutoRank is ticked, and left alone while it is not.
#include "RunFixture.h"

#include "platform/Ask.h"

#include <gtest/gtest.h>

namespace {

class LiveRankingTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        Ask::SetScripted(true);
        show = AddShow("Spring Show");
        first = AddEvent(show, "Barrels", "Time", 1);
        go = AddGo(show, first, "Barrels Short Go");
        Set(show, go, "EventLocked", 1);
        Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", go}, {"GoEventId", first}});
        const double earlier[] = {10.0, 12.0, 14.0};
        for (int k = 1; k <= 3; ++k) {
            AddEntry(show, first, k, {{"GoEventDrawId", k}, {"DrawNumber", k}, {"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", earlier[k - 1]}});
            AddEntry(show, go, 10 + k, {{"GoEventDrawId", k}, {"DrawNumber", k}});
        }
    }
    void Load()
    {
        Module1::SetLastShow(show);
        logic->Form_Load();
        Click(go);
    }
    void Record(int id, const QString& timer, bool ok = true)
    {
        F().activeSheet = grid.SheetByName("All");
        const int row = Sheet("All").FindRowByTag(frmRunRaceLogic::TagId, id);
        Sheet("All").PickCell(3, row);
        logic->fpSpread10_Click(3, row);
        F().txtTimerTime = timer;
        logic->txtTimerTime_Change();
        ASSERT_TRUE(ok ? logic->cmdRunOk_Click() : logic->cmdRunNoTime_Click());
    }
    std::vector<int> Order() const { return logic->Standing().RankOrderAll; }

    qint64 show = 0;
    int first = 0, go = 0;
};

TEST_F(LiveRankingTest, ASavedRunMovesTheEntryWithoutReadingTheEarlierGoAgain)
{
    Load();
    const GoStanding& s = logic->Standing();
    ASSERT_EQ(s.EntryCount(), 3);
    EXPECT_EQ(F().lblTimeToBeat, "10");
    EXPECT_EQ(s.RankDisplayOrder, (std::vector<int>{0, 1, 2}));
    Sql("update EventDraw set FinalTime = 1 where RaceId = ? and EventId = ? and EventDrawId = 3", {show, first});

    F().lblCutoffPos = "2";
    Record(13, "3");
    const int i = s.Current().SearchEventDrawIdEntry(13);
    EXPECT_DOUBLE_EQ(s.RankTotals[i].PreTime, 14.0); // as loaded
    EXPECT_DOUBLE_EQ(s.RankTotals[i].TotTime, 17.0);
    EXPECT_EQ(s.RankTotals[i].RankAll, 1);           // the only one with two runs
    EXPECT_EQ(F().lblTimeToBeat, "17");
    EXPECT_EQ(F().lblCutoffTime, "10");
    EXPECT_EQ(F().lblCutoffNeeded, "-4.000");
    EXPECT_EQ(rank.Text(2, 4), "1");                 // this go's rank

    Record(11, "0", false);
    EXPECT_EQ(F().lblCutoffTime, "0");
    EXPECT_EQ(F().lblCutoffPen, "0");
    EXPECT_EQ(rank.Text(2, 4), "NA");
}

TEST_F(LiveRankingTest, WithAutoRankOffNothingOfTheStandingChanges)
{
    Load();
    const std::vector<int> before = Order();
    F().optAutoRank = false;
    Record(13, "3");
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(F().lblTimeToBeat, "10");
    EXPECT_DOUBLE_EQ(logic->Standing().RankTotals[logic->Standing().Current().SearchEventDrawIdEntry(13)].TotTime, 14.0);
}

TEST_F(LiveRankingTest, TheSheetHasATotalBlockAndOneBlockPerGo)
{
    Load();
    EXPECT_EQ(ranking.MaxCols(), 13); // 6 + 3 per go + "Draw #"
    EXPECT_EQ(ranking.RowsFrozen(), 2);
    EXPECT_EQ(ranking.ColsFrozen(), 6);
    const struct {
        int col;
        const char* caption;
        int span;
    } heads[] = {{2, "Total", 4}, {7, "Barrels", 3}, {10, "Barrels Short Go", 3}};
    for (const auto& h : heads) {
        SCOPED_TRACE(h.caption);
        EXPECT_EQ(ranking.Text(h.col, 1), h.caption);
        ASSERT_NE(ranking.SpanAt(h.col, 1), nullptr);
        EXPECT_EQ(ranking.SpanAt(h.col, 1)->cols, h.span);
    }
    EXPECT_EQ(ranking.Text(13, 2), "Draw #");
    // Leader first: the earlier go's 10.000, not yet run in this go.
    const QStringList row{ranking.Text(2, 3), ranking.Text(3, 3), ranking.Text(7, 3), ranking.Text(8, 3), ranking.Text(10, 3),
                          ranking.Text(11, 3), ranking.Text(12, 3)};
    EXPECT_EQ(row, (QStringList{"1", "10.000", "1", "10.000", "NA", "0.000", ""}));
    EXPECT_EQ(ranking.BackColor(1, 3), Grid::RGB(255, 255, 255));
    EXPECT_EQ(ranking.BackColor(1, 4), Grid::RGB(255, 255, 192));

    Record(12, "0", false);
    // The N/T entry (draw 2): "NA" and its status in this go's block.
    bool found = false;
    for (int r = 3; r <= ranking.MaxRows(); ++r)
        if (ranking.Text(13, r) == "2") {
            found = true;
            EXPECT_EQ(ranking.Text(10, r), "NA");
            EXPECT_EQ(ranking.Text(12, r), "N/T");
        }
    EXPECT_TRUE(found);
}

} // namespace
