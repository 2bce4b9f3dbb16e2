// The go report grid: its layouts, headings, frozen parts, the values of each go group, banding,
// lines and tags, and a report event without entries.
#include "GoReportFixture.h"

namespace {

using Grid::Edge::Bottom;
using Grid::Edge::Left;
using Grid::Edge::Right;
constexpr Grid::Bgr kHeading = Grid::RGB(255, 224, 192);
// Lies behind every second entry; the entries between are white.
constexpr Grid::Bgr kBand = Grid::RGB(255, 255, 192);

class GoReportGridTest : public GoReportTest {
protected:
    // Two-contestant pen teams over Go 1, Go 2 and the Short Go fed by both; 5 head a valid run.
    // Totals: team 1 42.0 over 3 runs, teams 2 and 3 45.0, team 4 48.0; 2 runs each for team 5 (no
    // run in go 2) with 28.0 and team 6 (a no-time of 13.5 in go 2) with 41.5.
    int PenChain()
    {
        // Offsets 0, 100 and 200 keep the entry ids of the three gos apart, and team t's later
        // runs link to entry t of the base go. Go 1 therefore has to be added before the others.
        const int go1 = AddGo("Go 1", "PEN", 0,
                              {{1, 14.0, 5, 5}, {2, 15.0, 5, 5}, {3, 15.0, 5, 5}, {4, 16.0, 5, 5}, {5, 14.0, 5, 5}, {6, 14.0, 5, 5}}, 2);
        // Team 5 is left out and team 6 gets status 3, so both end with two valid runs. Team 6's
        // time still adds up: 14.0 + 13.5 + 14.0 = 41.5.
        const int go2 = AddGo("Go 2", "PEN", 100,
                              {{1, 14.0, 5, 5}, {2, 15.0, 5, 5}, {3, 14.0, 5, 5}, {4, 16.0, 5, 5}, {6, 13.5, 3, 0, 0, "N/T"}}, 2);
        const int last = AddGo("Short Go", "PEN", 200,
                               {{1, 14.0, 5, 5}, {2, 15.0, 5, 5}, {3, 16.0, 5, 5}, {4, 16.0, 5, 5}, {5, 14.0, 5, 5}, {6, 14.0, 5, 5}}, 2);
        Feed(last, go1);
        Feed(last, go2);
        return last;
    }
    // The texts of one row, both end columns included. The row comes first here, while the grid's
    // own calls take the column first.
    QStringList Row(int row, int from, int to) const
    {
        QStringList out;
        for (int c = from; c <= to; ++c) out << grid.Text(c, row);
        return out;
    }
};

TEST_F(GoReportGridTest, HeadingsAndFrozenPartsOfThePenLayout)
{
    ReportOn(PenChain());
    // Seven columns from "Name" to "OK Runs", four for each of the three gos and one for "Draw #":
    // 7 + 3 * 4 + 1 = 20.
    ASSERT_EQ(grid.MaxCols(), 20);
    EXPECT_EQ(Row(2, 1, 20), (QStringList{"Name", "Rank", "Time", "Tot Handicap", "Pen", "To 1st", "OK Runs", "Rank", "Time", "Pen",
                                          "Status", "Rank", "Time", "Pen", "Status", "Rank", "Time", "Pen", "Status", "Draw #"}));
    struct Heading {
        int col;
        QString text;
        int cols;
    };
    // "Total" spans columns 2 to 6, so "OK Runs" in column 7 stands outside it, and the first go
    // starts at column 8.
    for (const Heading& h : {Heading{2, "Total", 5}, Heading{8, "Go 1", 4}, Heading{12, "Go 2", 4}, Heading{16, "Short Go", 4}}) {
        EXPECT_EQ(grid.Text(h.col, 1), h.text);
        ASSERT_NE(grid.SpanAt(h.col, 1), nullptr) << h.text.toStdString();
        EXPECT_EQ(*grid.SpanAt(h.col, 1), (Grid::Span{h.col, 1, h.cols, 1}));
    }
    EXPECT_EQ(grid.RowsFrozen(), 2);
    // The frozen columns end with "OK Runs", so names and totals stay in sight while the gos
    // scroll.
    EXPECT_EQ(grid.ColsFrozen(), 7);
    for (int c = 1; c <= 20; ++c) {
        EXPECT_EQ(grid.BackColor(c, 1), kHeading) << c;
        EXPECT_EQ(grid.BackColor(c, 2), kHeading) << c;
    }
    EXPECT_EQ(grid.HAlignOf(2, 2), Grid::HAlign::Center);
    EXPECT_EQ(grid.HAlignOf(1, 2), Grid::HAlign::Default) << "\"Name\" keeps the grid's alignment";
}

TEST_F(GoReportGridTest, EachEntryShowsItsTotalsAndItsRunInEveryGo)
{
    ReportOn(PenChain());
    // Two heading rows, then two rows for each of the six entries, one a contestant.
    ASSERT_EQ(grid.MaxRows(), 2 + 6 * 2);
    // Place, totals and OK runs, in place order, on each entry's first row.
    const std::vector<QStringList> totals = {
        {"1", "42.000", "0", "15", "0.000", "3"},  {"2", "45.000", "0", "15", "-3.000", "3"}, {"2", "45.000", "0", "15", "-3.000", "3"},
        {"4", "48.000", "0", "15", "-6.000", "3"}, {"5", "28.000", "0", "10", "14.000", "2"}, {"6", "41.500", "0", "10", "0.500", "2"}};
    // Entry p starts on row 3 + 2 * p. Valid runs count before time, so team 5's 28.0 over two
    // runs stands below team 4's 48.0 over three. "To 1st" is the leader's total less the entry's
    // own: 42 - 45 = -3, but 42 - 28 = 14.
    for (int p = 0; p < 6; ++p) EXPECT_EQ(Row(3 + 2 * p, 2, 7), totals[p]) << "place row " << p + 1;

    struct Cells {
        const char* what;
        int row, col;
        QStringList texts;
    };
    // Ranks are counted in two ways. In Go 1 a 16.0 is 3, after the distinct times 14.0 and 15.0;
    // in the Short Go it is 5, after three runs of 14.0 and one of 15.0. "NA" stands both for a
    // missing run and for a no-time, which still shows its time and status.
    const Cells cells[] = {
        {"team 1 in go 1, loaded with its rank", 3, 8, {"1", "14.000", "5", ""}},
        {"team 4 in go 1", 9, 8, {"3", "16.000", "5", ""}},
        {"team 6's no-time in go 2", 13, 12, {"NA", "13.500", "0", "N/T"}},
        {"team 5 did not run go 2", 11, 12, {"NA", "0.000", "0", ""}},
        {"team 3's rank in this go", 7, 16, {"5", "16.000", "5", ""}},
        {"team 6's rank in this go", 13, 16, {"1", "14.000", "5", ""}},
        {"the report event's draw number", 3, 20, {"201"}},
        {"a second contestant's row holds its name alone", 4, 1, {"1003, Rider", "", ""}},
    };
    // The last column follows from the number of expected texts, so a case may check a single cell
    // or a whole go group.
    for (const Cells& c : cells) EXPECT_EQ(Row(c.row, c.col, c.col + static_cast<int>(c.texts.size()) - 1), c.texts) << c.what;
    EXPECT_EQ(Row(3, 1, 1), QStringList{"1002, Rider"});
    EXPECT_EQ(grid.HAlignOf(3, 3), Grid::HAlign::Right);
    EXPECT_EQ(grid.HAlignOf(4, 3), Grid::HAlign::Center);
    EXPECT_EQ(grid.HAlignOf(1, 3), Grid::HAlign::Default);
}

TEST_F(GoReportGridTest, EntriesAreBandedTaggedAndRuled)
{
    ReportOn(PenChain());
    // Team 1 on rows 3-4, team 2 on 5-6, team 3 on 7-8.
    const int ids[] = {201, 201, 202, 202, 203, 203};
    for (int row = 3; row <= 8; ++row) {
        SCOPED_TRACE(row);
        // Both rows of an entry carry the report event's entry id, so either row leads back to the
        // entry.
        EXPECT_EQ(grid.TagValue(1, row), ids[row - 3]);
        // Integer division puts an entry's two rows in one band: rows 3 and 4 give 0 (white), 5
        // and 6 give 1 (coloured), 7 and 8 give 2 (white again).
        const Grid::Bgr band = (row - 3) / 2 % 2 == 0 ? Grid::kWhite : kBand;
        for (int c : {1, 7, 20}) EXPECT_EQ(grid.BackColor(c, row), band) << c;
        // With two contestants an entry ends on an even row, and only there is the line drawn
        // beneath it.
        const bool last = row % 2 == 0;
        for (int c : {1, 9, 20}) EXPECT_EQ((grid.BorderOf(c, row).edges & Bottom) != 0, last) << c;
    }
    // Down the left of each "Rank" and the right of "OK Runs", from the top row to the bottom one.
    for (int row : {1, 2, 9, 14}) {
        SCOPED_TRACE(row);
        for (int c : {2, 8, 12, 16}) EXPECT_TRUE(grid.BorderOf(c, row).edges & Left) << c;
        for (int c : {3, 9, 20}) EXPECT_FALSE(grid.BorderOf(c, row).edges & Left) << c;
        EXPECT_TRUE(grid.BorderOf(7, row).edges & Right);
    }
    // Each column as wide as its widest text.
    for (int c = 1; c <= grid.MaxCols(); ++c) EXPECT_GE(grid.ColWidth(c), grid.MaxTextColWidth(c)) << c;
    EXPECT_GT(grid.ColWidth(4), grid.MaxTextColWidth(3)) << "\"Tot Handicap\" is wider than the times";
}

struct LayoutCase {
    const char* firstFormat;
    const char* reportFormat;
    bool fed; // two feeding gos, else the report event alone
    int cols, frozen;
};

TEST_F(GoReportGridTest, TheFirstGosFormatChoosesTheLayout)
{
    const LayoutCase cases[] = {
        {"PEN", "PEN", true, 20, 7}, {"Time", "Time", true, 16, 6}, {"PEN", "PEN", false, 12, 7},
        {"Roping", "Roping", false, 10, 6}, {"pen", "Time", true, 20, 7},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::string(c.firstFormat) + (c.fed ? " fed by two gos" : " alone"));
        // A new show for each case keeps the gos and entry ids of the case before out of the
        // report.
        show = AddShow();
        const int first = AddGo("Go 1", c.firstFormat, 0, {{1, 15.0}});
        const int second = AddGo("Go 2", c.reportFormat, 100, {{1, 15.5}});
        const int last = AddGo("Go 3", c.reportFormat, 200, {{1, 14.0}});
        if (c.fed) {
            Feed(last, first);
            Feed(last, second);
        }
        // Go 2 and Go 3 exist in the show in the "alone" cases too, but they do not feed Go 1 and
        // so must add no columns: pen gives 7 + 4 + 1 = 12, the others 6 + 3 + 1 = 10.
        ReportOn(c.fed ? last : first);
        EXPECT_EQ(grid.MaxCols(), c.cols);
        EXPECT_EQ(grid.Text(c.cols, 2), "Draw #");
        EXPECT_EQ(grid.ColsFrozen(), c.frozen);
        // Without the "Pen" total "OK Runs" moves from column 7 to 6, and the frozen part ends
        // with it in both layouts.
        EXPECT_EQ(grid.Text(c.frozen, 2), "OK Runs");
        EXPECT_EQ(grid.MaxRows(), 3);
    }
}

TEST_F(GoReportGridTest, AnEventWithoutEntriesLeavesOnlyItsHeadings)
{
    // Fills the same grid with a larger report first, so that rows, spans or tags left behind by
    // the next run would show.
    ReportOn(PenChain());
    ASSERT_GT(grid.MaxRows(), 2);
    const int empty = Go("Empty Go", "Time");
    ReportOn(empty);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.MaxCols(), 10);
    EXPECT_EQ(grid.Text(7, 1), "Empty Go");
    // The pen layout had a span starting at column 8. Here the go's heading starts at 7 and covers
    // 8, so the column found tells the new span from the old one.
    EXPECT_EQ(grid.SpanAt(8, 1)->col, 7) << "no span of the earlier report is left";
    EXPECT_EQ(grid.FindRowByTag(1, 201), -1);
}

} // namespace
