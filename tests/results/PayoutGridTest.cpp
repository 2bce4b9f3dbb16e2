/*
 * Checks how result entries become rows of the payout grid: text, cell tags, colours and the money
 * chosen by node kind. Team() builds an entry, a test stores it in state.m_Results, and
 * PayoutGrid::AddPayoutRows appends one row per contestant to the shared fpPp. Rows pile up there,
 * so a test that fills the grid again empties it first or relies on the writer's Html pass to do
 * so.
 */
#include "ResultsPageFixture.h"

#include "platform/XlsxBook.h"

namespace {

// The three money scopes hold different figures (100, 30 and 70), so a column read from the wrong
// scope shows. The open slot named ", " earns 0.5, which makes the team's sum differ from the
// first rider's own.
ResultEntry Team()
{
    ResultContestant a = Rider("Smith, Ann", 41);
    a.AssocMemberNumber = "A1";
    a.StockId = 5;
    a.StockName = "Bay";
    a.Description = "Header";
    a.EventFee = 50;
    a.Earnings = 100;
    a.Points = 10;
    a.AllPoints = 1;
    a.RotEarnings = 30;
    a.RotPoints = 3;
    a.PerfEarnings = 70;
    a.PerfPoints = 7;
    ResultContestant open = Rider(", ");
    open.Earnings = 0.5;
    ResultEntry e = Entry("OK", 15.25, "12", {a, open});
    e.EventDrawId = 88;
    e.Place = 2;
    e.NoPenned = 3;
    e.AllHandicap = 1.5;
    return e;
}

TEST_F(ResultsPageTest, AnEntryBlockCarriesTheTagsItsReadersFindItBy)
{
    state.m_Results = {Team()};
    PayoutGrid::AddCaptionRow(fpPp, "No Time");
    PayoutGrid::AddPayoutRows(fpPp, state, 0);
    ASSERT_EQ(fpPp.MaxRows(), 3);
    EXPECT_EQ(fpPp.Text(1, 1), "No Time");
    EXPECT_EQ(fpPp.TagValue(1, 1), 2);
    ASSERT_NE(fpPp.SpanAt(12, 1), nullptr);
    EXPECT_EQ(*fpPp.SpanAt(12, 1), (Grid::Span{1, 1, 12, 1}));
    EXPECT_EQ(fpPp.BackColor(1, 1), Grid::RGB(255, 255, 192));

    // Figures of the whole entry stand on its first row: 100 + 0.5 gives the team's $100.50 there
    // and a blank on the slot row.
    const struct {
        int col;
        QString text;
        qint64 tag;
    } entryRow[] = {{1, "2", 0}, {2, "$100.50", 1}, {3, "$100.00", 1}, {4, "10.00", 1}, {5, "1.00", 1}, {6, "15.250", 2},
                    {7, "3", 0}, {8, "A1", 88}, {9, "Smith, Ann", 41}, {10, "Header", 0}, {11, "Bay", 5}, {12, "$50.00", 0}},
      slotRow[] = {{1, "", 0}, {2, "", 1}, {3, "$0.50", 3}, {4, "0.00", 1}, {5, "0.00", 1}, {6, "", 0},
                   {7, "", 0}, {8, "", 88}, {9, ", ", 0}, {10, "", 0}, {11, "", 0}, {12, "$0.00", 0}};
    for (const auto& c : entryRow) {
        EXPECT_EQ(fpPp.Text(c.col, 2), c.text) << "entry row, column " << c.col;
        EXPECT_EQ(fpPp.TagValue(c.col, 2), c.tag) << "entry row, column " << c.col;
    }
    for (const auto& c : slotRow) {
        EXPECT_EQ(fpPp.Text(c.col, 3), c.text) << "open slot row, column " << c.col;
        EXPECT_EQ(fpPp.TagValue(c.col, 3), c.tag) << "open slot row, column " << c.col;
    }
    const Grid::Bgr blue = Grid::RGB(153, 204, 238);
    for (int col = 1; col <= 12; ++col) {
        // Comparing with a bool checks both sides: the listed columns are blue and the others are
        // not.
        EXPECT_EQ(fpPp.BackColor(col, 2) == blue, (col >= 2 && col <= 5) || col == 12) << col;
        EXPECT_EQ(fpPp.BackColor(col, 3) == blue, (col >= 3 && col <= 5) || col == 12) << col;
    }
}

TEST_F(ResultsPageTest, MoneyAndPointsOfTheNodesScope)
{
    // The handicap of 1.5 joins the score where both flags are on: 15.25 + 1.5 = 16.750 for P,
    // while R with handicaps alone stays at 15.250.
    const struct {
        const char* kind;
        bool average, handicaps;
        QString team, indiv, points, score;
    } cases[] = {
        {"E", false, false, "$100.50", "$100.00", "10.00", "15.250"},
        {"G", true, false, "$100.50", "$100.00", "10.00", "15.250"},
        {"R", false, true, "$30.00", "$30.00", "3.00", "15.250"},
        {"P", true, true, "$70.00", "$70.00", "7.00", "16.750"},
    };
    for (const auto& c : cases) {
        state.m_sNodeKind = c.kind;
        state.EventAverage = c.average;
        state.EventHandicaps = c.handicaps;
        state.m_Results = {Team()};
        // Without this the new rows would land below the last case's, and row 1 would still show
        // the old figures.
        PayoutGrid::Empty(fpPp);
        PayoutGrid::AddPayoutRows(fpPp, state, 0);
        EXPECT_EQ(fpPp.Text(2, 1), c.team) << c.kind;
        EXPECT_EQ(fpPp.Text(3, 1), c.indiv) << c.kind;
        EXPECT_EQ(fpPp.Text(4, 1), c.points) << c.kind;
        EXPECT_EQ(fpPp.Text(6, 1), c.score) << c.kind;
    }
}

TEST_F(ResultsPageTest, NegativeMoneyInParentheses)
{
    ResultEntry e = Team();
    e.Contestants[0].Earnings = -12;
    // With the slot's 0.5 left in, the team's sum would be -11.50 instead of -12.
    e.Contestants[1].Earnings = 0;
    state.m_Results = {e};
    PayoutGrid::AddPayoutRows(fpPp, state, 0);
    EXPECT_EQ(fpPp.Text(2, 1), "($12.00)");
}

TEST_F(ResultsPageTest, EachHtmlPageRefillsTheGridAndExcelLeavesItAlone)
{
    state.m_Results = {Team(), Entry("N/T", 0, "3", {Rider("Day, Di", 9)})};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResTime(OutputMode::Html);
    writer.ResTime(OutputMode::Html);
    QStringList rows;
    for (int row = 1; row <= fpPp.MaxRows(); ++row) rows << fpPp.Text(1, row) + "/" + fpPp.Text(9, row);
    // Two Html passes give the five rows of one: two for the team, two captions and one for the
    // single rider.
    EXPECT_EQ(rows, (QStringList{"1/Smith, Ann", "/, ", "No Time/", "Disqualified/", "0/Day, Di"}));

    XlsxBook book(dir.filePath("results.xlsx"));
    writer.SetWorkbook(&book);
    writer.ResTime(OutputMode::Excel);
    EXPECT_EQ(fpPp.MaxRows(), 5);
}

} // namespace
