// The run results view's rows: the view's row style of the page writer, on a page of one entry.
#include "ResultsPageFixture.h"

#include "support/ShowDb.h"

#include <functional>

// Texts in failures as text.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Entry 7, team 12, drawn third, with a first contestant who has rotation and perf figures.
ResultEntry Team(std::vector<ResultContestant> people, double time)
{
    // Only the first contestant gets these figures, so the rows of the others must show zeros in
    // the same columns. The list must not be empty.
    people[0].RotPoints = 1;
    people[0].RotEarnings = -20;
    people[0].PerfPoints = 2.5;
    // The list is moved into the entry, so the figures above have to be set before this line.
    ResultEntry e = Entry("OK", time, "12", std::move(people));
    // The judges' scores are looked up by this id, so the tests store them for entry 7.
    e.EventDrawId = 7;
    e.DrawNumber = 3;
    e.TimerTime = 15.2;
    e.PenaltyTime = 5;
    e.OnNum = 2;
    return e;
}

// Writes one page straight through the page writer, with no view or calculation in between. A test
// fills the state and the judges' scores, names a layout, and gets the file back as lines. Header
// and Rows cut those lines up, so that cells are compared exactly, with their styles and trailing
// blanks.
class ResultsViewRowsTest : public ResultsDbTest {
protected:
    // The page of one layout in the view's style, line by line.
    QStringList Page(const std::function<void(ResultsWriter&)>& layout)
    {
        ResultsWriter writer(state, m_dir.path());
        // The style has to be set before the layout runs, because the layout writes the rows.
        writer.SetRowStyle(RowStyle::View);
        layout(writer);
        // Asked after the layout, so a page that could not be written is reported as such and not
        // as missing cells.
        EXPECT_TRUE(writer.PageWritten().Ok) << writer.PageWritten().Message.toStdString();
        // Qualified, because this Page hides the one of the base class, which reads the written
        // file.
        return ResultsDbTest::Page(writer);
    }
    // The header captions, and the rows of the entries: each row from "<tr>" to "</tr>".
    static QStringList Header(const QStringList& page)
    {
        // The 2 steps over the table's line and the opening line of the header row, to the first
        // caption.
        const int start = page.indexOf(QStringLiteral("<table BORDER=1 WIDTH=100%>")) + 2;
        QStringList captions;
        for (int i = start; page.value(i) != QLatin1String("</tr>"); ++i) captions << page[i];
        return captions;
    }
    static std::vector<QStringList> Rows(const QStringList& page)
    {
        std::vector<QStringList> rows;
        const int start = page.indexOf(QStringLiteral("<table BORDER=1 WIDTH=100%>")) + 2 + Header(page).size() + 1;
        for (int i = start; i < page.size(); ++i) {
            // The first row of an entry opens with "<tr>" and the rows of its further contestants
            // with "<tr> ". The whole line is compared, so a row that has its cells on the opening
            // line is passed over.
            if (page[i] != QLatin1String("<tr>") && page[i] != QLatin1String("<tr> ")) continue;
            QStringList row;
            // Uses the outer loop's index, so the search goes on behind the closing line. A row
            // keeps both of its tags, which makes its number of cells the size less 2.
            for (; i < page.size(); ++i) {
                row << page[i];
                if (page[i] == QLatin1String("</tr>")) break;
            }
            rows.push_back(row);
        }
        return rows;
    }
    static QStringList Captions(std::initializer_list<const char*> texts)
    {
        QStringList out;
        // Builds the full line of a caption cell, so that comparing headers also checks their
        // markup and not just the words.
        for (const char* t : texts) out << QStringLiteral("<td style=text-align:center><font style=color:blue>%1</font></td>").arg(QLatin1String(t));
        return out;
    }

    // Read by the writer while it lays out the page, so a test has to fill it before calling Page.
    ResultsState state;
};

// Two contestants show which cells belong to the entry and which to the person. The entry's cells
// are filled in the first row and blank in the second, while the person's own are filled in both.
TEST_F(ResultsViewRowsTest, ATimeEntryOfTwoWithEveryColumnAndTwoJudges)
{
    state.flags = ColumnFlags::FromSelected(EveryColumn);
    // Makes two judge columns, whether or not both judges have given a score.
    state.NoOfJudges = 2;
    // The second contestant differs in which fields are empty and has negative earnings, so blank
    // cells and signs are covered in the following row too.
    state.m_Results = {Team({Contestant("A1", "Smith, Ann", "Bay", "Ada", "OK", "Reds", 3, 150, 10, 12.5, "Header"),
                             Contestant("", "Day, Di", "Roan", "", "TX", "", 4.5, -20, 12.5, 0, "Heeler")},
                            20.2)};
    Judge(7, 1, "7");
    Judge(7, 1, "8.5"); // the later row wins
    Judge(8, 2, "9");   // another entry's
    const QStringList page = Page([](ResultsWriter& w) { w.ResTime(OutputMode::Html); });

    // One choice can make several columns: the ratings give Indiv Rating and Team Rating, and the
    // judges' scores one column for each judge. The Name and Final Time columns need no choice.
    EXPECT_EQ(Header(page), Captions({"Rank", "Draw", "Team #", "Final Time", "Membership", "Name", "Stock", "City", "State", "Team",
                                      "Indiv Rating", "Team Rating", "Earnings", "Points", "All Around Points", "Position", "Timer",
                                      "Handicap", "Penalty", "Status", "Judge #1", "Judge #2", "Pick/Draw", "On", "Rot Points",
                                      "Rot Earnings", "Perf Points", "Perf Earnings"}));
    const std::vector<QStringList> rows = Rows(page);
    ASSERT_EQ(rows.size(), 2u);
    // Team Rating is the sum over the contestants, 3 + 4.5 = 7.5. Times and earnings have three
    // decimals, points and ratings only those they need. Judge #2 shows 0, because that judge's
    // only score belongs to entry 8. The status OK leaves its cell as "&nbsp". The rank, draw,
    // team number and on-go cells have no blank after them, and the comparison keeps that
    // difference.
    EXPECT_EQ(rows[0], (QStringList{"<tr>",
                                    "<td style=text-align:center> 1</td>",
                                    "<td style=text-align:center> 3</td>",
                                    "<td style=text-align:center> 12</td>",
                                    "<td> 20.200</td> ",
                                    "<td> A1</td> ",
                                    "<td> Smith, Ann</td> ",
                                    "<td> Bay</td> ",
                                    "<td> Ada</td> ",
                                    "<td> OK</td> ",
                                    "<td> Reds</td> ",
                                    "<td style=text-align:center> 3</td> ",
                                    "<td style=text-align:center> 7.5</td> ",
                                    "<td style=text-align:right> 150.000</td> ",
                                    "<td style=text-align:center> 10</td> ",
                                    "<td style=text-align:center> 12.5</td> ",
                                    "<td> Header</td> ",
                                    "<td style=text-align:right> 15.200</td> ",
                                    "<td style=text-align:right> 0.000</td> ",
                                    "<td style=text-align:right> 5.000</td> ",
                                    "<td>&nbsp</td> ",
                                    "<td style=text-align:right> 8.5</td> ",
                                    "<td style=text-align:right> 0</td> ",
                                    "<td>Draw</td> ",
                                    "<td style=text-align:center>2</td>",
                                    "<td style=text-align:center> 1</td> ",
                                    "<td style=text-align:right> -20.000</td> ",
                                    "<td style=text-align:center> 2.5</td> ",
                                    "<td style=text-align:right> 0.000</td> ",
                                    "</tr>"}));
    // The row still has a cell for each column, so the columns stay in line. Cells of the entry
    // are blank, with "&nbsp" for Pick/Draw and On. The rotation and perf figures belong to the
    // person, so they appear as zeros here and not as blanks.
    EXPECT_EQ(rows[1], (QStringList{"<tr> ",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td> </td>",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td> Day, Di</td> ",
                                    "<td> Roan</td> ",
                                    "<td> </td> ",
                                    "<td> TX</td> ",
                                    "<td> </td> ",
                                    "<td style=text-align:center> 4.5</td> ",
                                    "<td> </td> ",
                                    "<td style=text-align:right> -20.000</td> ",
                                    "<td style=text-align:center> 12.5</td> ",
                                    "<td style=text-align:center> 0</td> ",
                                    "<td> Heeler</td> ",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td> </td> ",
                                    "<td>&nbsp</td> ",
                                    "<td>&nbsp</td> ",
                                    "<td style=text-align:center> 0</td> ",
                                    "<td style=text-align:right> 0.000</td> ",
                                    "<td style=text-align:center> 0</td> ",
                                    "<td style=text-align:right> 0.000</td> ",
                                    "</tr>"}));
}

// The pen layout differs from the time layout in more than its captions. It has two result
// columns, Penned and Time, it leaves out Timer even when that is chosen, and its cells carry no
// alignment.
TEST_F(ResultsViewRowsTest, APenEntryOfThreeWithEveryColumn)
{
    state.flags = ColumnFlags::FromSelected(EveryColumn);
    state.NoOfJudges = 1;
    // A third contestant makes sure that the further rows are repeated for each person and not
    // written for a second one only. The third adds a rating of 0, so the team rating stays 3 +
    // 4.5 = 7.5.
    ResultEntry e = Team({Contestant("A1", "Smith, Ann", "Bay", "Ada", "OK", "Reds", 3, 150, 10, 12.5, "Header"),
                          Contestant("", "Day, Di", "", "Ely", "", "", 4.5, 0, 0, 0, ""), Contestant("", "Fox, Flo", "", "", "", "", 0, 0, 0, 0, "")},
                         61.5);
    e.NoPenned = 4;
    // The value 1 gives "Pick"; the entry of the time page above, which does not set it, gives
    // "Draw".
    e.PickDraw = 1;
    state.m_Results = {e};
    Judge(7, 1, "8.5");
    const QStringList page = Page([](ResultsWriter& w) { w.ResPen(OutputMode::Html); });

    EXPECT_EQ(Header(page), Captions({"Rank", "Draw", "Team #", "Penned", "Time", "Membership", "Name", "Stock", "City", "State", "Team",
                                      "Indiv Rating", "Team Rating", "Earnings", "Points", "All Around Points", "Position", "Handicap",
                                      "Penalty", "Status", "Judge #1", "Pick/Draw", "On", "Rot Points", "Rot Earnings", "Perf Points",
                                      "Perf Earnings"}));
    const std::vector<QStringList> rows = Rows(page);
    ASSERT_EQ(rows.size(), 3u);
    // The penned count has a blank before its tag as well as after it, which the exact comparison
    // keeps.
    EXPECT_EQ(rows[0], (QStringList{"<tr>",          "<td> 1</td>",        "<td> 3</td>",        "<td> 12</td> ",
                                    " <td> 4</td> ", "<td> 61.500</td> ",  "<td> A1</td> ",      "<td> Smith, Ann</td> ",
                                    "<td> Bay</td> ", "<td> Ada</td> ",     "<td> OK</td> ",      "<td> Reds</td> ",
                                    "<td> 3</td> ",  "<td> 7.5</td> ",     "<td> 150.000</td> ", "<td> 10</td> ",
                                    "<td> 12.5</td> ", "<td> Header</td> ", "<td> 0.000</td> ",   "<td> 5.000</td> ",
                                    "<td>&nbsp</td> ", "<td> 8.5</td> ",    "<td>Pick</td> ",     "<td> 2</td> ",
                                    "<td> 1</td> ",  "<td> -20.000</td> ", "<td> 2.5</td> ",     "<td> 0.000</td> ",
                                    "</tr>"}));
    // Earnings, points and the rotation and perf figures are written as 0 or 0.000 for a further
    // contestant, while the entry's own values stay blank.
    EXPECT_EQ(rows[1], (QStringList{"<tr> ",        "<td> </td> ",     "<td> </td> ",     "<td> </td> ",    "<td> </td> ",
                                    "<td> </td> ",  "<td> </td> ",     "<td> Day, Di</td> ", "<td> </td> ", "<td> Ely</td> ",
                                    "<td> </td> ",  "<td> </td> ",     "<td> 4.5</td> ",  "<td> </td> ",    "<td> 0.000</td> ",
                                    "<td> 0</td> ", "<td> 0</td> ",    "<td> </td> ",     "<td> </td> ",    "<td> </td> ",
                                    "<td> </td> ",  "<td> </td> ",     "<td>&nbsp</td> ", "<td>&nbsp</td> ", "<td> 0</td> ",
                                    "<td> 0.000</td> ", "<td> 0</td> ", "<td> 0.000</td> ", "</tr>"}));
    // Index 7 is the name: the opening tag comes first, then rank, draw, team number, penned, time
    // and membership.
    EXPECT_EQ(rows[2][7], "<td> Fox, Flo</td> ");
    EXPECT_EQ(rows[2].size(), rows[1].size());
}

// Each case chooses a single column and changes one thing in a plain entry, so a wrong cell points
// to one rule. The cases fix that OK is recognised in lower and mixed case, that only 1 means
// Pick, that the timer is left out of score pages, and that judge columns need judges.
TEST_F(ResultsViewRowsTest, CellsOfOneColumnByTheEntry)
{
    const struct {
        const char* name;
        const char* column;
        // Picks the layout: the score page when true, the time page otherwise.
        bool score;
        std::function<void(ResultEntry&)> entry;
        QStringList cells; // between the result and the row's end: name, then the column's cells
    } cases[] = {
        {"status ok", "Status", false, [](ResultEntry& e) { e.TimeStatus = "ok"; }, {"<td> Ann</td> ", "<td>&nbsp</td> "}},
        {"status Ok", "Status", false, [](ResultEntry& e) { e.TimeStatus = "Ok"; }, {"<td> Ann</td> ", "<td>&nbsp</td> "}},
        {"status N/T", "Status", false, [](ResultEntry& e) { e.TimeStatus = "N/T"; },
         {"<td> Ann</td> ", "<td style=text-align:center> N/T</td> "}},
        {"pick", "Pick/Draw", false, [](ResultEntry& e) { e.PickDraw = 1; }, {"<td> Ann</td> ", "<td>Pick</td> "}},
        {"pick/draw 0", "Pick/Draw", false, [](ResultEntry& e) { e.PickDraw = 0; }, {"<td> Ann</td> ", "<td>Draw</td> "}},
        {"pick/draw 2", "Pick/Draw", false, [](ResultEntry& e) { e.PickDraw = 2; }, {"<td> Ann</td> ", "<td>Draw</td> "}},
        {"timer on a time page", "Timer Time", false, [](ResultEntry& e) { e.TimerTime = 9.25; },
         {"<td> Ann</td> ", "<td style=text-align:right> 9.250</td> "}},
        {"no timer on a score page", "Timer Time", true, [](ResultEntry& e) { e.TimerTime = 9.25; }, {"<td> Ann</td> "}},
        {"judges of an event without judges", "Judges Scores", false, [](ResultEntry&) {}, {"<td> Ann</td> "}},
        {"names are escaped", "Team", false,
         [](ResultEntry& e) {
             // The ampersand, the angle brackets and the double quotes become entities, while the
             // apostrophe stays as it is.
             e.Contestants[0].Name = "O'Neil & <b>Al</b>";
             e.Contestants[0].TeamName = "\"Reds\"";
         },
         {"<td> O'Neil &amp; &lt;b&gt;Al&lt;/b&gt;</td> ", "<td> &quot;Reds&quot;</td> "}},
        {"an entry without contestants", "Earnings", false, [](ResultEntry& e) { e.Contestants = {ResultContestant{}}; },
         {"<td> </td> ", "<td style=text-align:right> 0.000</td> "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole selection, so the columns of the case before are gone.
        state.flags = ColumnFlags::FromSelected({QString::fromLatin1(c.column)});
        ResultEntry e = Entry("OK", 15, "3", {Rider("Ann")});
        // The change is made before the entry is copied into the state; a later one would not
        // reach the page.
        c.entry(e);
        state.m_Results = {e};
        const QStringList page = Page([&](ResultsWriter& w) {
            if (c.score)
                w.ResScore(OutputMode::Html);
            else
                w.ResTime(OutputMode::Html);
        });
        const std::vector<QStringList> rows = Rows(page);
        // One contestant makes one row, and the blank contestant of the last case counts as one
        // too.
        ASSERT_EQ(rows.size(), 1u);
        // Leaves out the opening tag and the result in front and the closing tag at the end. A
        // status row has five lines, so 5 - 3 = 2 cells are taken from index 2: the name and the
        // status.
        EXPECT_EQ(rows[0].mid(2, rows[0].size() - 3), c.cells);
        // The result stands directly behind the opening tag, since no rank, draw or team number is
        // chosen, and it has the same form on both layouts.
        EXPECT_EQ(rows[0][1], "<td> 15.000</td> ");
    }
}

// Header and rows are written separately, so a column added to one and forgotten in the other
// would shift all the cells after it. This holds their counts together for both layouts.
TEST_F(ResultsViewRowsTest, HeaderAndRowsHoldTheSameCellsForEverySelection)
{
    // No column, all of them, and then each one alone. The single ones show which column is out of
    // step, where in the full selection two errors could cancel each other out.
    std::vector<QStringList> selections{{}, EveryColumn};
    for (const QString& column : EveryColumn) selections.push_back({column});
    // With two judges a single choice makes two cells, so the count also covers a column that
    // repeats.
    state.NoOfJudges = 2;
    for (const bool pen : {false, true}) {
        for (const QStringList& selected : selections) {
            SCOPED_TRACE((pen ? "pen: " : "time: ") + selected.join(", ").toStdString());
            state.flags = ColumnFlags::FromSelected(selected);
            // Two contestants, because the first row and the further rows are filled by different
            // rules and each must match the header.
            state.m_Results = {Team({Contestant("A1", "Smith, Ann", "Bay", "Ada", "OK", "Reds", 3, 150, 10, 12.5, "Header"),
                                     Contestant("", "Day, Di", "Roan", "", "TX", "", 4.5, -20, 12.5, 0, "Heeler")},
                                    20.2)};
            const QStringList page = Page([pen](ResultsWriter& w) {
                if (pen)
                    w.ResPen(OutputMode::Html);
                else
                    w.ResTime(OutputMode::Html);
            });
            const int captions = Header(page).size();
            const std::vector<QStringList> rows = Rows(page);
            ASSERT_EQ(rows.size(), 2u);
            // The 2 are the row's own tags. With nothing chosen, a time page has the captions
            // Final Time and Name, and each row has 4 lines.
            for (const QStringList& row : rows) EXPECT_EQ(row.size() - 2, captions);
            // The name is on the page even when no column is chosen.
            EXPECT_EQ(Header(page).contains(Captions({"Name"})[0]), true);
        }
    }
}

} // namespace
