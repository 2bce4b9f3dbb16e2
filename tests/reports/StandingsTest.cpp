/*
 * Checks the season standings against a few runs whose totals can be added by hand. SetUp stores
 * runs inside the season, just outside it and in another association; a test then takes its inputs
 * from Season, changes some and compares the rows that Calculate returns. The order of the rows is
 * part of the comparison, so a change in sorting fails even when the sums are right.
 */
#include "StandingsFixture.h"

#include "core/Module1.h"
#include "platform/Values.h"
#include "reports/Standings.h"
#include "reports/TopN.h"

using Standings::Inputs;
using Standings::Sort;

namespace {

// Each row as "Last/Category/Points/Earnings/AllPoints" in the data set's order.
QStringList Rows(const Standings::Result& r, const char* extra = nullptr)
{
    QStringList out;
    Recordset rs = r.data;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QString line = rs.Text("LastName") + "/" + rs.Text("Category") + "/" + Values::NumberText(rs.Number(rs.FieldIndex("Points"))) +
                       "/" + Values::NumberText(rs.Number(rs.FieldIndex("Earnings"))) + "/" +
                       Values::NumberText(rs.Number(rs.FieldIndex("AllPoints")));
        if (extra) line += "/" + rs.Text(extra);
        out << line;
    }
    return out;
}

// Association 0 is a real choice here: assocChosen tells it apart from no choice, which takes in
// the runs of both associations, as the calendar year case shows.
Inputs Season(int year)
{
    Inputs in;
    in.cbxStandYear = QString::number(year);
    in.assocChosen = true;
    in.assocId = 0;
    in.startMonth = Module1::StartMonth;
    in.startDay = Module1::StartDay;
    return in;
}

} // namespace

class SeasonStandings : public StandingsDb {
protected:
    void SetUp() override
    {
        StandingsDb::SetUp();
        // The 2024 season runs from 15 March to 14 March of the next year, both days included.
        // This event lies on the first day and the summer Barrels at 23:30 on the last. Ribbon and
        // the fall Barrels miss the season by a day on either side and carry 1000 points, so a
        // wrong boundary shows at once.
        const int open1 = AddClassEvent(spring, "Barrels", "Open", "2024-03-15 00:00:00");
        const int youth = AddClassEvent(spring, "Poles", "Youth", "2024-06-01 00:00:00");
        const int open2 = AddClassEvent(summer, "Barrels", "Open", "2025-03-14 23:30:00");
        const int before = AddClassEvent(summer, "Ribbon", "Open", "2024-03-14 00:00:00");
        const int after = AddClassEvent(fall, "Barrels", "Open", "2025-03-15 00:00:00");
        const int pro = AddClassEvent(fall, "Tie Down", "Open", "2024-08-01 00:00:00", 1);
        // The last argument is a different power of two for each run in the season, so an
        // all-around sum names its runs: 7 is 1 + 2 + 4, Ann's three. The blanks around this
        // Header must not keep it from matching the position.
        AddRun(spring, open1, ann, " Header ", 10, 100, 1);
        AddRun(summer, open2, ann, "Heeler", 5, 50, 2);
        AddRun(spring, youth, ann, "Header", 3, 30, 4);
        AddRun(spring, open1, bob, "Header", 10, 200, 8);
        AddRun(spring, youth, cat, "Heeler", 15, 10, 16);
        AddRun(summer, before, bob, "Header", 1000, 1000);
        AddRun(fall, after, bob, "Header", 1000, 1000);
        AddRun(fall, pro, cat, "Header", 7, 70, 32);
    }
};

// Ann's Open runs give 10 + 5 = 15 points and her Youth run 3. With All she has a row per class,
// and the rows are grouped by class before points count. Aggregate adds them to 18 and leaves the
// category blank, as a single chosen class does too.
TEST_F(SeasonStandings, SumsTheWindowPerClassAggregateOrOneClass)
{
    struct Case {
        const char* cls;
        QStringList rows;
    } cases[] = {
        {"All", {"Adams/Open/15/150/3", "Baker/Open/10/200/8", "Cole/Youth/15/10/16", "Adams/Youth/3/30/4"}},
        {"Aggregate of all classes", {"Adams/ /18/180/7", "Cole/ /15/10/16", "Baker/ /10/200/8"}},
        {"Youth", {"Cole/ /15/10/16", "Adams/ /3/30/4"}},
    };
    for (const Case& c : cases) {
        Inputs in = Season(2024);
        in.cbxStandCategory = c.cls;
        const Standings::Result r = Standings::Calculate(in);
        ASSERT_TRUE(r.status.Ok) << r.status.Message.toStdString();
        EXPECT_EQ(Rows(r), c.rows) << c.cls;
        EXPECT_EQ(r.flags.bCategory, QString(c.cls) == "All") << c.cls;
    }
}

TEST_F(SeasonStandings, AssociationPositionStateAndRatingsNarrow)
{
    // Ann ends up in division Open, so a search for Pro finds nobody: her first row no longer
    // counts, and Bob's Pro rating belongs to association 1 while that case asks for 0.
    AddRating(ann, 0, "H-1", "Pro", 5, "Header");
    AddRating(ann, 0, "H-2", "Open", 6, "Heeler"); // the last row read wins
    AddRating(bob, 1, "P-9", "Pro", 5, "Header");
    // Position limits which runs are added, so Ann keeps 10 + 3 = 13 points without her 5 as
    // Heeler. State, division and rating choose which members are shown, with their full sums.
    struct Case {
        const char* what;
        std::function<void(Inputs&)> set;
        QStringList rows;
        const char* extra;
    } cases[] = {
        {"the other association", [](Inputs& in) { in.assocId = 1; }, {"Cole/ /7/70/32/"}, "MembershipNumber"},
        {"position stored with blanks", [](Inputs& in) { in.cbxPosition = "Header"; },
         {"Adams/ /13/130/5/Header", "Baker/ /10/200/8/Header"}, "Position"},
        {"state hides rows, sums stay", [](Inputs& in) { in.cbxStandState = "UT"; }, {"Adams/ /18/180/7/UT", "Cole/ /15/10/16/UT"}, "State"},
        {"division of the last rating row", [](Inputs& in) { in.cbxStandDivision = "Open"; }, {"Adams/ /18/180/7/H-2"}, "MembershipNumber"},
        {"an earlier row's division is gone", [](Inputs& in) { in.cbxStandDivision = "Pro"; }, {}, "MembershipNumber"},
        {"rating", [](Inputs& in) { in.cbxStandRating = "6"; }, {"Adams/ /18/180/7/Open"}, "RatingDivision"},
    };
    for (const Case& c : cases) {
        Inputs in = Season(2024);
        in.cbxStandCategory = Standings::Aggregate;
        c.set(in);
        const Standings::Result r = Standings::Calculate(in);
        ASSERT_TRUE(r.status.Ok) << c.what;
        EXPECT_EQ(Rows(r, c.extra), c.rows) << c.what;
    }
}

TEST_F(SeasonStandings, SortsWithTheirTieBreaks)
{
    const int ties = AddClassEvent(summer, "Goats", "Youth", "2024-09-01 00:00:00");
    const int dan = AddMember("Dan", "Adams");
    AddRun(summer, ties, bob, "Header", 8, 0, 9);  // Baker 18 points, 200
    AddRun(summer, ties, dan, "Header", 18, 200, 24); // the same points and earnings as Baker
    // Baker reaches 10 + 8 = 18 points, level with both riders named Adams, and earnings then put
    // Ann's 180 behind the two with 200. The rows hold no first name, so the all-around total
    // tells the two apart: 24 is Dan, 7 is Ann.
    struct Case {
        Sort sort;
        QStringList rows;
    } cases[] = {
        {Sort::Points, {"Adams/ /18/200/24", "Baker/ /18/200/17", "Adams/ /18/180/7", "Cole/ /15/10/16"}},
        {Sort::Earnings, {"Adams/ /18/200/24", "Baker/ /18/200/17", "Adams/ /18/180/7", "Cole/ /15/10/16"}},
        {Sort::AllPoints, {"Adams/ /18/200/24", "Baker/ /18/200/17", "Cole/ /15/10/16", "Adams/ /18/180/7"}},
        {Sort::Name, {"Adams/ /18/180/7", "Adams/ /18/200/24", "Baker/ /18/200/17", "Cole/ /15/10/16"}},
    };
    for (const Case& c : cases) {
        Inputs in = Season(2024);
        in.cbxStandCategory = Standings::Aggregate;
        in.sort = c.sort;
        EXPECT_EQ(Rows(Standings::Calculate(in)), c.rows) << int(c.sort);
    }
}

TEST_F(SeasonStandings, SubTitlesAndFlags)
{
    Inputs in = Season(2024);
    in.lstDisplay = QStringList{"Name", "Position", "Points", "Earnings"};
    Standings::Result r = Standings::Calculate(in);
    EXPECT_EQ(r.subTitle, " Class: All Year: 2024");
    // Position is in the display list, but its column appears only once a position is chosen;
    // without one, a row can sum runs of several positions.
    EXPECT_FALSE(r.flags.bPosition);
    EXPECT_TRUE(r.flags.bPoints && r.flags.bEarnings && !r.flags.bCity);

    in.cbxPosition = "Header";
    in.cbxStandState = "UT";
    r = Standings::Calculate(in);
    EXPECT_EQ(r.subTitle, "  State: UT Position: Header Class: All Year: 2024");
    EXPECT_TRUE(r.flags.bPosition);

    in.txtCustomHeader = "Year-end awards";
    EXPECT_EQ(Standings::Calculate(in).subTitle, "Year-end awards");

    in = Season(2024);
    // With a top-N number only the ranked amount is filled, and the association is not applied:
    // Cole's 7 comes from the event of association 1 although Season chose 0.
    in.txtTopn = "3";
    in.cbxStandCategory = "Open";
    r = Standings::Calculate(in);
    EXPECT_EQ(r.subTitle, "Top 3 Points");
    EXPECT_EQ(Rows(r), (QStringList{"Adams/Open/15/0/0", "Baker/Open/10/0/0", "Cole/Open/7/0/0"}));
}

TEST_F(SeasonStandings, CalendarYearAndTheLeapDayStart)
{
    // The three dates give Ann 1, 2 and 4 points. A start of 29 February in 2023, which has no
    // such day, falls on the 28th, and that season ends before 29 February 2024: 1 + 2 = 3. A
    // start of 0/0 means the calendar year, where Ann has 10 + 3 + 2 + 4 = 19 and Bob's run of 14
    // March counts as well.
    for (const char* date : {"2023-02-28 00:00:00", "2024-02-28 00:00:00", "2024-02-29 00:00:00"}) {
        const int e = AddClassEvent(summer, QString("Leap ") + date, "Youth", date);
        AddRun(summer, e, ann, "Header", QString(date).startsWith("2023") ? 1 : QString(date).startsWith("2024-02-28") ? 2 : 4, 0);
    }
    struct Case {
        int month, day, year;
        QStringList rows;
    } cases[] = {
        {0, 0, 2024, {"Adams/ /19/130/5", "Baker/ /1010/1200/8", "Cole/ /22/80/48"}},
        {2, 29, 2023, {"Adams/ /3/0/0"}},
    };
    for (const Case& c : cases) {
        Inputs in = Season(c.year);
        in.startMonth = c.month;
        in.startDay = c.day;
        in.assocChosen = false;
        in.cbxStandCategory = Standings::Aggregate;
        in.sort = Sort::Name;
        const Standings::Result r = Standings::Calculate(in);
        ASSERT_TRUE(r.status.Ok);
        EXPECT_EQ(Rows(r), c.rows) << c.month << "/" << c.day;
    }
}

TEST_F(SeasonStandings, AFailedReadIsAFailureNotAnEmptyReport)
{
    ExpectSqlFailures();
    Sql("drop table MemberRating");
    const Standings::Result r = Standings::Calculate(Season(2024));
    EXPECT_FALSE(r.status.Ok);
    EXPECT_TRUE(r.status.Message.startsWith("The standings could not be read")) << r.status.Message.toStdString();
    // A failed calculation hands back no rows, so a caller cannot take a partial set for a
    // finished one.
    EXPECT_EQ(r.data.RecordCount(), 0);
}
