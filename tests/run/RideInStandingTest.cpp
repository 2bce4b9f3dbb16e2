// A ride-in added from the run page joins the live standing: its first run is ranked, shown on the
// ranking sheet and measured against the leader as a reload would rank it.
#include "RideInFixture.h"

#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

class RideInStandingTest : public RideInTest {
protected:
    void SetUp() override
    {
        RideInTest::SetUp();
        event = AddEvent(show, "Team Roping", "Roping", 2);
        for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"DrawNumber", id}, {"GoEventDrawId", id}}, 2);
        header = Member("Smith", "John");
        heeler = Member("Jones", "Amy");
    }
    // The entry's row on "All" clicked and, with a timer time, its run saved.
    void Record(int id, const QString& timer = {}, bool ok = true)
    {
        F().activeSheet = grid.SheetByName("All");
        const int row = Sheet("All").FindRowByTag(L::TagId, id);
        ASSERT_GT(row, 0);
        Sheet("All").PickCell(3, row);
        logic->fpSpread10_Click(3, row);
        if (timer.isNull()) return;
        F().txtTimerTime = timer;
        logic->txtTimerTime_Change();
        ASSERT_TRUE(ok ? logic->cmdRunOk_Click() : logic->cmdRunNoTime_Click());
    }
    // "Ride In": a header and a heeler, "Add Entry", then the screen closed.
    void RideInTeam()
    {
        logic->WindowHost().OpenRideIn = [this] {
            StartRideIn();
            ASSERT_TRUE(rideIn->Roping());
            R().cbxHeader.index = R().cbxHeader.FindData(header);
            rideIn->cbxHeader_Click();
            R().cbxHeeler.index = R().cbxHeeler.FindData(heeler);
            rideIn->cbxHeeler_Click();
            EXPECT_TRUE(rideIn->cmdAddRoper_Click());
            rideIn.reset();
        };
        logic->cmdRideIn_Click();
    }
    // The ranking sheet's texts of the entry's rows; none when it has no row there.
    QStringList RankingRows(int id)
    {
        QStringList texts;
        for (int r = 3; r <= ranking.MaxRows(); ++r)
            if (ranking.TagValue(1, r) == id)
                for (int c = 1; c <= ranking.MaxCols(); ++c) texts << ranking.Text(c, r);
        return texts;
    }

    int event = 0, header = 0, heeler = 0;
};

TEST_F(RideInStandingTest, ATeamRiddenInIsRankedFromItsFirstRun)
{
    Open(show);
    Click(event);
    Record(1, "7.5");
    Record(2, "6.2", false);
    RideInTeam();
    const int team = Values::ToInt(Scalar("select max(EventDrawId) from EventDraw where RaceId = ? and EventId = ?", {show, event}));
    ASSERT_EQ(team, 4);
    const GoStanding& s = logic->Standing();
    EXPECT_EQ(s.EntryCount(), 4);
    EXPECT_EQ(RankingRows(team).size(), 2 * ranking.MaxCols()); // header and heeler, before it runs

    Record(team);
    const int i = s.Current().SearchEventDrawIdEntry(team);
    ASSERT_GE(i, 0);
    EXPECT_EQ(F().lblTimeToFirst, Values::NumberText(7.5)); // its own figure: nothing run yet

    Record(team, "8.1");
    EXPECT_EQ(s.RankTotals[i].RankAll, 2);
    EXPECT_EQ(F().lblTimeToFirst, Values::NumberText(s.RankTotals[i].ToFirst));
    EXPECT_DOUBLE_EQ(s.RankTotals[i].ToFirst, 7.5 - 8.1);
    EXPECT_EQ(rank.Text(2, 1), "2"); // "All Go's" rank on the panel
    const QStringList live = RankingRows(team);
    ASSERT_FALSE(live.isEmpty());
    EXPECT_EQ(live.mid(0, 6), (QStringList{"Smith, John", "2", "8.100", "0", "-0.600", "1"}));

    // What a rebuild from the database gives.
    logic->CalcAllGoRanking();
    EXPECT_EQ(RankingRows(team), live);
}

} // namespace
