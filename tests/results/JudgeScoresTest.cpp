/*
 * Checks two things result pages depend on: JudgeScores::Read, which loads the scores of one show
 * and event and then answers by entry and judge, and ColumnFlags::FromSelected, which turns chosen
 * column texts into switches.
 */
#include "results/JudgeScores.h"
#include "results/ResultsState.h"

#include "platform/SqlLog.h"
#include "support/ShowDb.h"

namespace {

class JudgeScoresTest : public ShowDbTest {};

TEST_F(JudgeScoresTest, LaterRowsWinAndScoresAreLeadingNumbers)
{
    // The second row for entry 7 and judge 1 wins with 8.5. "9.25 pts" reads as 9.25; "abc", an
    // empty text and a judge without a row give 0. Entry 9 has rows only under another event or
    // show, so it gives 0 too.
    const struct {
        int show, event, entry, judge;
        const char* score;
    } rows[] = {{1, 2, 7, 1, "7"}, {1, 2, 7, 1, "8.5"}, {1, 2, 7, 2, "abc"}, {1, 2, 7, 3, "9.25 pts"}, {1, 2, 8, 1, ""},
                {1, 3, 9, 1, "6"}, {2, 2, 9, 1, "5"}};
    for (const auto& r : rows)
        Sql("insert into EventDrawJudge (RaceId, EventId, EventDrawId, JudgeNo, JudgeScore) values (?, ?, ?, ?, ?)",
            {r.show, r.event, r.entry, r.judge, QString::fromLatin1(r.score)});
    const auto scores = JudgeScores::Read(1, 2);
    const struct {
        int entry, judge;
        double score;
    } cases[] = {{7, 1, 8.5}, {7, 2, 0}, {7, 3, 9.25}, {7, 4, 0}, {8, 1, 0}, {9, 1, 0}, {7, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(scores.Score(c.entry, c.judge), c.score) << c.entry << "/" << c.judge;
}

// A page of many entries and judges reads its scores with one statement.
TEST_F(JudgeScoresTest, APageOfAnySizeReadsItsScoresInOneStatement)
{
    for (int entry = 1; entry <= 200; ++entry)
        for (int judge = 1; judge <= 3; ++judge)
            Sql("insert into EventDrawJudge (RaceId, EventId, EventDrawId, JudgeNo, JudgeScore) values (?, ?, ?, ?, ?)",
                {1, 2, entry, judge, QString::number(entry + judge)});
    const qint64 before = SqlLog::Statements();
    const auto scores = JudgeScores::Read(1, 2);
    EXPECT_EQ(SqlLog::Statements() - before, 1);
    EXPECT_EQ(scores.Score(200, 3), 203.0);
}

TEST(ColumnFlags, OnlyExactChooserTextsSetTheirSwitch)
{
    // "team #" differs in case and " Stock" has a leading space, so neither sets its switch.
    const auto f = ColumnFlags::FromSelected({"Rank", "team #", "Team", " Stock", "Judges Scores", "Name", "Rot Earnings"});
    EXPECT_TRUE(f.m_bShowRank);
    EXPECT_FALSE(f.m_bShowTeamNo);
    EXPECT_TRUE(f.m_bShowTeam);
    EXPECT_FALSE(f.m_bShowStock);
    EXPECT_TRUE(f.m_bShowJudgesScores);
    EXPECT_TRUE(f.m_bShowRotEarnings);
    EXPECT_FALSE(f.m_bShowRotPoints);
    EXPECT_FALSE(ColumnFlags::FromSelected({}).m_bShowRank);
}

} // namespace
