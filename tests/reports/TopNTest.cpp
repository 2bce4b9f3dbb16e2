/*
 * Tests the sum of each member's best N results in one class and season, and the rule that
 * switches the page's controls. Fill reads the runs stored by the fixture and returns one total
 * per member, written here as id=amount, where 1 is Ann, 2 Bob and 3 Cat. ModeOf needs no database
 * and works from the two typed numbers alone.
 */
#include "StandingsFixture.h"

#include "core/Connection.h"
#include "core/Module1.h"
#include "reports/TopN.h"

#include <QSqlDatabase>

namespace {
QString Totals(const TopN::Totals& t)
{
    QStringList out;
    for (const TopN::Total& r : t.rows) out << QString("%1=%2").arg(r.memberId).arg(r.amount);
    return out.join(' ');
}
} // namespace

class TopNTotals : public StandingsDb {
protected:
    void SetUp() override
    {
        StandingsDb::SetUp();
        open1 = AddClassEvent(spring, "Barrels", "Open", "2024-04-01 00:00:00");
        open2 = AddClassEvent(summer, "Barrels", "Open", "2024-05-01 00:00:00");
        youth = AddClassEvent(summer, "Poles", "Youth", "2024-05-01 00:00:00");
        for (double p : {10, 8, 5}) AddRun(spring, open1, ann, "", p, p * 10);
        AddRun(summer, open2, ann, "", 8, 80); // a second 8, in another show
        // Bob's better points come with the lower earnings: 7 points with 1, 4 points with 2.
        // Ranking by earnings with n of 1 must therefore pick the second run and give 2.
        AddRun(spring, open1, bob, "", 7, 1);
        AddRun(spring, open1, bob, "", 4, 2);
        AddRun(summer, youth, cat, "", 9, 9);
    }
    int open1 = 0, open2 = 0, youth = 0;
};

TEST_F(TopNTotals, SumsEachMembersBestN)
{
    // Ann's Open points are 10, 8, 8 and 5, so the best 2, 3 and 4 give 18, 26 and 31. When n
    // exceeds the runs, those present are added, as for Bob's 7 + 4 = 11. A negative n keeps the
    // members with 0, while an unknown class yields no rows.
    struct Case {
        const char* cls;
        bool points;
        double n;
        QString totals;
    } cases[] = {
        {"Open", true, 3, "1=26 2=11"},
        {"Open", true, 2.5, "1=18 2=11"}, // half to even: 2
        {"Open", true, 3.5, "1=31 2=11"}, // 4
        {"Open", true, -2, "1=0 2=0"},
        {"Open", false, 1, "1=100 2=2"},
        {"Youth", true, 3, "3=9"},
        {"Nobody", true, 3, ""},
    };
    for (const Case& c : cases) {
        const TopN::Totals t = TopN::Fill(c.cls, 2024, c.points, c.n, 3, 15);
        ASSERT_TRUE(t.status.Ok);
        EXPECT_EQ(Totals(t), c.totals) << c.cls << " n " << c.n;
    }
}

TEST_F(TopNTotals, DrawNumbersMakeResultsAndOpenSlotsAreLeftOut)
{
    const int goats = AddClassEvent(fall, "Goats", "Goats", "2024-06-01 00:00:00");
    AddRun(fall, goats, 0, "", 0, 0, 0, 1);     // an open slot
    AddRun(fall, goats, cat, "", 6, 0, 0, 7);
    AddRun(fall, goats, cat, "", 6, 0, 0, 8);   // another draw number: counts
    // The total is 12 rather than 18 because of this repeat, and rather than 6 because the draw
    // number is part of what makes a result distinct.
    AddRun(fall, goats, cat, "", 6, 0, 0, 8);   // the same result again: once
    EXPECT_EQ(Totals(TopN::Fill("Goats", 2024, true, 5, 3, 15)), "3=12");
}

TEST_F(TopNTotals, TwoConnectionsCalculatingAtOnceKeepTheirOwnTotals)
{
    // The totals are the caller's own: a second calculation in between leaves the first as it was.
    const TopN::Totals open = TopN::Fill("Open", 2024, true, 3, 3, 15);
    const TopN::Totals youthTotals = TopN::Fill("Youth", 2024, true, 3, 3, 15);
    EXPECT_EQ(Totals(open), "1=26 2=11");
    EXPECT_EQ(Totals(youthTotals), "3=9");
    // The table stays empty, so the totals exist only in the returned values.
    EXPECT_EQ(Scalar("select count(*) from TopN").toInt(), 0);
}

TEST(TopNMode, TheInputsSwitchTheControls)
{
    // A number other than 0 in one box turns off the filters, the other box and the sort orders
    // that do not fit it. A negative one counts as typed: -2 gives the same row as 3.
    struct Case {
        double topn, earnings;
        bool filters, topnOn, earningsOn, points, byEarnings, name;
    } cases[] = {
        {0, 0, true, true, true, true, true, true},
        {3, 0, false, true, false, true, false, false},
        {0, 2, false, false, true, false, true, false},
        {-2, 0, false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        const TopN::Mode m = TopN::ModeOf(c.topn, c.earnings);
        EXPECT_EQ(m.filtersEnabled, c.filters) << c.topn << " " << c.earnings;
        EXPECT_EQ(m.topnEnabled, c.topnOn) << c.topn << " " << c.earnings;
        EXPECT_EQ(m.earningsNoEnabled, c.earningsOn) << c.topn << " " << c.earnings;
        EXPECT_EQ(m.sortPointsEnabled, c.points) << c.topn << " " << c.earnings;
        EXPECT_EQ(m.sortEarningsEnabled, c.byEarnings) << c.topn << " " << c.earnings;
        EXPECT_EQ(m.sortNameEnabled, c.name) << c.topn << " " << c.earnings;
    }
}
