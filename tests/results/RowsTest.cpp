/*
 * Writes the results page of a single two-person roping team with all columns switched on and
 * compares the HTML cell by cell. The team is built in memory and put into the page state, while
 * the judges' scores are rows in the database that the writer looks up by entry. ResTime then
 * produces the page, and its lines are compared in two blocks, first the captions and then the two
 * table rows. Both blocks follow the same column order, so a new or moved column has to be changed
 * in both.
 */
#include "ResultsPageFixture.h"

#include "support/ShowDb.h"

namespace {

// Adds the rotation and perf figures, the same for each contestant. The negative perf earnings are
// there to show that a loss is printed in parentheses, as ($12.00).
ResultContestant Roper(const char* number, const char* name, const char* stock, const char* city, const char* st,
                       const char* team, double rating, double earnings, double points, double all, const char* position)
{
    ResultContestant c = Contestant(number, name, stock, city, st, team, rating, earnings, points, all, position);
    c.RotPoints = 1;
    c.RotEarnings = 5;
    c.PerfPoints = 2;
    c.PerfEarnings = -12;
    return c;
}

// The figures fit together: 15.2 on the timer plus 5 of penalty give the final 20.2, and the
// ratings 3 and 4.5 give the team's 7.5. The second contestant has no number, city or team, which
// must leave blank cells rather than shift the row.
ResultEntry RopingTeam()
{
    ResultEntry e = Entry("OK", 20.2, "12", {Roper("A1", "Smith, Ann", "Bay", "Ada", "OK", "Reds", 3, 1234.5, 10, 2.5, "Header"),
                                             Roper("", "Day, Di", "Roan", "", "TX", "", 4.5, 0, 0, 0, "Heeler")});
    e.EventDrawId = 7;
    e.DrawNumber = 3;
    e.TimerTime = 15.2;
    e.PenaltyTime = 5;
    e.PickDraw = 1;
    e.OnNum = 2;
    return e;
}

// The state stands on an event node, and the payouts sheet is set up before a writer receives it.
class ResultsDbPageTest : public ResultsDbTest {
protected:
    void SetUp() override
    {
        ResultsDbTest::SetUp();
        state.NodeKey = QStringLiteral("E*-1*-1*-0");
        state.m_sNodeKind = QStringLiteral("E");
        PayoutGrid::Setup(fpPp);
    }
    Grid::SpreadSheet fpPp;
};

TEST_F(ResultsDbPageTest, RopingTeamWithEveryColumnAndThreeJudges)
{
    state.flags = ColumnFlags::FromSelected(EveryColumn);
    state.NoOfJudges = 3;
    state.m_Results = {RopingTeam()};
    // The arguments are entry, judge and score. Judge 1 ends at 8.5, judge 2 shows 0 because "abc"
    // is no number, and judge 3 shows 0 because that score belongs to entry 8.
    Judge(7, 1, "7");
    Judge(7, 1, "8.5"); // the later row wins
    Judge(7, 2, "abc");
    Judge(8, 3, "9");   // another entry's
    ResultsWriter writer(state, m_dir.path(), &fpPp);
    writer.ResTime(OutputMode::Html);
    const QStringList page = Page(writer);

    const QString c = QStringLiteral("<td style=text-align:center><font style=color:blue>%1</font></td>");
    QStringList header;
    for (const char* caption : {"Rank", "Draw", "Team #", "Membership", "Name", "Stock", "City", "State", "Team", "Indiv Rating",
                                "Team Rating", "Earnings", "Points", "All Around Points", "Position", "Timer", "Handicap",
                                "Penalty", "Status", "Judge #1", "Judge #2", "Judge #3", "Pick/Draw", "On", "Rot Points",
                                "Rot Earnings", "Perf Points", "Perf Earnings", "Final Time"})
        header << c.arg(QLatin1String(caption));
    // Five lines of page head come before the captions.
    EXPECT_EQ(page.mid(5, header.size()), header);

    // Values of the whole team, such as the draw, times and judges' scores, stand in the first row
    // and are blank in the second; values of a contestant stand in both. The status OK is printed
    // as an empty cell. The spaces inside and after the cells are part of the comparison.
    const QStringList rows = {
        "<tr>",
        "<td style=text-align:center width=\"50em\"> 1</td>",
        "<td style=text-align:center width=\"50em\"> 3</td>",
        "<td style=text-align:center width=\"50em\"> 12</td>",
        "<td> A1</td> ",
        "<td> Smith, Ann</td> ",
        "<td> Bay</td> ",
        "<td> Ada</td> ",
        "<td> OK</td> ",
        "<td> Reds</td> ",
        "<td style=text-align:center> 3</td> ",
        "<td style=text-align:center> 7.5</td> ",
        "<td style=text-align:right> $1,234.50</td> ",
        "<td style=text-align:center width=\"50em\"> 10</td> ",
        "<td style=text-align:center width=\"50em\"> 2.5</td> ",
        "<td> Header</td> ",
        "<td style=text-align:right> 15.200</td> ",
        "<td style=text-align:right> 0.000</td> ",
        "<td style=text-align:right> 5.000</td> ",
        "<td>&nbsp</td> ",
        "<td style=text-align:right> 8.5</td> ",
        "<td style=text-align:right> 0</td> ",
        "<td style=text-align:right> 0</td> ",
        "<td>Pick</td> ",
        "<td style=text-align:center>2</td>",
        "<td style=text-align:center> 1</td> ",
        "<td style=text-align:right> $5.00</td> ",
        "<td style=text-align:center> 2</td> ",
        "<td style=text-align:right> ($12.00)</td> ",
        "<td style=text-align:right width=\"80em\"> 20.200</td> ",
        "</tr>",
        "<tr> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td> </td>",
        "<td> </td> ",
        "<td> Day, Di</td> ",
        "<td> Roan</td> ",
        "<td> </td> ",
        "<td> TX</td> ",
        "<td> </td> ",
        "<td style=text-align:center> 4.5</td> ",
        "<td> </td> ",
        "<td style=text-align:right> $0.00</td> ",
        "<td style=text-align:center> 0</td> ",
        "<td style=text-align:center> 0</td> ",
        "<td> Heeler</td> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td> </td> ",
        "<td>&nbsp</td> ",
        "<td>&nbsp</td> ",
        "<td style=text-align:center> 1</td> ",
        "<td style=text-align:right> $5.00</td> ",
        "<td style=text-align:center> 2</td> ",
        "<td style=text-align:right> ($12.00)</td> ",
        "<td> </td> ",
        "</tr>",
    };
    // Skips the head, the 29 captions and the one line that follows them: 5 + 29 + 1 = 35.
    const int start = 5 + header.size() + 1;
    EXPECT_EQ(page.mid(start, rows.size()), rows);
}

} // namespace
