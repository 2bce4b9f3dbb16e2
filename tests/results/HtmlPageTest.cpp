/*
 * Runs ResultsWriter on hand-made entries and compares the HTML it writes, line by line, with the
 * expected text. A test first fills the fixture's state with entries, column flags or titles, then
 * builds a writer on that state, a folder and the fpPp grid, calls one of ResTime, ResScore,
 * ResPen or ResDivision, and reads the page back through PageLines or Body. PageWritten tells
 * whether the file was made, so the failure test looks there and not at a page. The comparisons
 * are exact, so stray spaces and the order of cells count as part of the output.
 */
#include "ResultsPageFixture.h"

#include "platform/Html.h"

namespace {

// The five lines that open a page with one title line: body tag at index 0, show name at 1, title
// at 2, result table at 3 and the opening row tag at 4. The other tests rely on these positions,
// as page.mid(5, n) starts at the first column caption. An added title line moves everything below
// it down by one.
const QString Head = QStringLiteral(
    "<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\">\n"
    "<table WIDTH=100% border=0><tr><td><div style=\"text-align:center;color:red;font-size=24\">Spring Show</div></td></tr></table>\n"
    "<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=24\">Barrels</div></td></tr></table>\n"
    "<table BORDER=1 WIDTH=100%>\n"
    "<tr>\n");

TEST_F(ResultsPageTest, TimePageWithTheDefaultColumns)
{
    // The five entries cover the ways a run can be listed. "OK" and "ok" both count as valid and
    // take ranks 1 and 2. An OK run with time 0 goes below the No Time row with rank 0, and the
    // N/T run goes below Disqualified with rank 0 although it has a time of 14. The entry with an
    // empty status, Ray, Ed, appears nowhere in the expected page.
    state.m_Results = {Entry("OK", 15.2, "12", {Rider("Smith, Ann")}), Entry("ok", 16, "7", {Rider("Jones, Bo")}),
                       Entry("OK", 0, "3", {Rider("Lee, Cy")}), Entry("N/T", 14, "9", {Rider("Day, Di")}),
                       Entry("", 0, "5", {Rider("Ray, Ed")})};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResTime(OutputMode::Html);
    ASSERT_TRUE(writer.PageWritten().Ok) << writer.PageWritten().Message.toStdString();
    // The file name keeps a space between the date and the extension; the test of a failed write
    // looks for the same name in its message.
    EXPECT_EQ(writer.ResultsFile(), dir.path() + QStringLiteral("/Results 7-4-2024 .htm"));

    // The text continues right after Head, inside the row that Head leaves open, so it starts with
    // caption cells and closes that row itself. Times are shown with three decimals, 15.2 as
    // 15.200. The small table with an empty text near the end is written before the result table
    // is closed, and the order matters to the comparison.
    const QString rows = QStringLiteral(
        "<td style=text-align:center><font style=color:blue>Rank</font></td>\n"
        "<td style=text-align:center><font style=color:blue>Team #</font></td>\n"
        "<td style=text-align:center><font style=color:blue>Name</font></td>\n"
        "<td style=text-align:center><font style=color:blue>Final Time</font></td>\n"
        "</tr>\n"
        "<tr>\n"
        "<td style=text-align:center width=\"50em\"> 1</td>\n"
        "<td style=text-align:center width=\"50em\"> 12</td>\n"
        "<td> Smith, Ann</td> \n"
        "<td style=text-align:right width=\"80em\"> 15.200</td> \n"
        "</tr>\n"
        "<tr>\n"
        "<td style=text-align:center width=\"50em\"> 2</td>\n"
        "<td style=text-align:center width=\"50em\"> 7</td>\n"
        "<td> Jones, Bo</td> \n"
        "<td style=text-align:right width=\"80em\"> 16.000</td> \n"
        "</tr>\n"
        "<tr style=text-align:center;><td colspan=9;><font style=color:red>No Time</font></td></tr> \n"
        "<tr>\n"
        "<td style=text-align:center width=\"50em\"> 0</td>\n"
        "<td style=text-align:center width=\"50em\"> 3</td>\n"
        "<td> Lee, Cy</td> \n"
        "<td style=text-align:right width=\"80em\"> 0.000</td> \n"
        "</tr>\n"
        "<tr style=text-align:center;><td colspan=9;><font style=color:red>Disqualified</font></td></tr> \n"
        "<tr>\n"
        "<td style=text-align:center width=\"50em\"> 0</td>\n"
        "<td style=text-align:center width=\"50em\"> 9</td>\n"
        "<td> Day, Di</td> \n"
        "<td style=text-align:right width=\"80em\"> 14.000</td> \n"
        "</tr>\n"
        "<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=10\"></div></td></tr></table>\n"
        "</table></body>");
    // Joining with line feeds compares the page as a whole, so an extra line anywhere fails the
    // test, not just a changed one.
    EXPECT_EQ(PageLines(writer).join(QLatin1Char('\n')), Head + rows);
}

TEST_F(ResultsPageTest, DataTextsAreEscaped)
{
    // Show name, team number and contestant names each reach the page by their own cell or title,
    // so each gets characters that would otherwise be read as markup.
    state.ShowName = QStringLiteral("R&R <Show>");
    state.m_Results = {Entry("OK", 15.2, "<1>", {Rider("O'Neil <b>"), Rider("Zoë")})};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResTime(OutputMode::Html);
    const QStringList page = PageLines(writer);
    EXPECT_EQ(page.value(1), QStringLiteral("<table WIDTH=100% border=0><tr><td><div style=\"text-align:center;color:red;font-size=24\">"
                                            "R&amp;R &lt;Show&gt;</div></td></tr></table>"));
    EXPECT_TRUE(page.contains(QStringLiteral("<td style=text-align:center width=\"50em\"> &lt;1&gt;</td>")));
    // The expected text comes from Html::Escaped itself, so this line only asks that the name
    // passes through it; how the apostrophe is written is left open here. The next line does fix
    // the form of a letter outside ASCII: ë is code 235 and becomes a numeric reference.
    EXPECT_TRUE(page.contains(QStringLiteral("<td> ") + Html::Escaped(QStringLiteral("O'Neil <b>")) + QStringLiteral("</td> ")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td> Zo&#235;</td> ")));
    // The page's own markup has no bare b tag, so finding one could only mean that the
    // contestant's name got through unescaped.
    EXPECT_FALSE(page.join(QString()).contains(QLatin1String("<b>")));
}

TEST_F(ResultsPageTest, APageThatCannotBeWrittenSaysSo)
{
    state.m_Results = {Entry("OK", 15.2, "1", {Rider("Smith, Ann")})};
    // The writer gets a folder below the test's own that was not made, so the page has nowhere to
    // go. The result must be a failed PageWritten whose message names the file.
    ResultsWriter writer(state, dir.path() + QStringLiteral("/missing"), &fpPp);
    writer.ResTime(OutputMode::Html);
    EXPECT_FALSE(writer.PageWritten().Ok);
    EXPECT_TRUE(writer.PageWritten().Message.contains(QLatin1String("Results 7-4-2024 .htm")))
        << writer.PageWritten().Message.toStdString();
}

} // namespace

namespace {

TEST_F(ResultsPageTest, ScorePageHasNoTimerCellAndShowsScoresAsTimes)
{
    // Timer Time is chosen and the first entry gets a timer time of 9.9, so the missing cell comes
    // from the score page itself and not from an unset flag or an empty value. Name is not among
    // the choices but is still expected, as is the Score column.
    state.flags = ColumnFlags::FromSelected({QStringLiteral("Rank"), QStringLiteral("Timer Time"), QStringLiteral("Status")});
    state.m_Results = {Entry("OK", 72, "1", {Rider("Smith, Ann")}), Entry("N/T", 0, "2", {Rider("Day, Di")})};
    state.m_Results[0].TimerTime = 9.9;
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResScore(OutputMode::Html);
    const QStringList page = PageLines(writer);
    const QString c = QStringLiteral("<td style=text-align:center><font style=color:blue>%1</font></td>");
    // Skips the five opening lines and takes the next five: four captions and the end of the
    // caption row. Ending on the row's close shows that no fifth caption follows.
    EXPECT_EQ(page.mid(5, 5), (QStringList{c.arg("Rank"), c.arg("Name"), c.arg("Status"), c.arg("Score"), "</tr>"}));
    // The second entry has both time 0 and status N/T, so both separator rows come before it, No
    // Time first. A valid entry leaves its status cell blank, while N/T is written out. The score
    // 72 is formatted like a time, 72.000.
    const QStringList body = {
        "<tr>", "<td style=text-align:center width=\"50em\"> 1</td>", "<td> Smith, Ann</td> ", "<td>&nbsp</td> ",
        "<td style=text-align:right width=\"80em\"> 72.000</td> ", "</tr>",
        "<tr style=text-align:center;><td colspan=9;><font style=color:red>No Time</font></td></tr> ",
        "<tr style=text-align:center;><td colspan=9;><font style=color:red>Disqualified</font></td></tr> ",
        "<tr>", "<td style=text-align:center width=\"50em\"> 0</td>", "<td> Day, Di</td> ",
        "<td style=text-align:center> N/T</td> ", "<td style=text-align:right width=\"80em\"> 0.000</td> ", "</tr>"};
    EXPECT_EQ(Body(page), body);
}

TEST_F(ResultsPageTest, PenEntryOfThreeContestants)
{
    // The single choice Ratings brings two columns, Indiv Rating and Team Rating. Name, Penned and
    // Time are not chosen here yet still appear among the eleven captions below.
    state.flags = ColumnFlags::FromSelected({"Rank", "Team #", "Earnings", "Points", "Status", "Ratings", "On"});
    ResultEntry e = Entry("OK", 45.5, "4", {Rider("Ames, Al"), Rider("Bell, Bea"), Rider("Cole, Cy")});
    e.NoPenned = 3;
    e.OnNum = 2;
    // The team rating is the sum of the three contestants: 3 + 4 + 5.5 = 12.5. The half point also
    // checks that ratings are not cut to whole numbers.
    e.Contestants[0].MemberRating = 3;
    e.Contestants[1].MemberRating = 4;
    e.Contestants[2].MemberRating = 5.5;
    // A negative amount must come out in parentheses, ($20.00), and on this contestant's own row,
    // leaving the other two at $0.00.
    e.Contestants[1].Earnings = -20;
    state.m_Results = {e};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResPen(OutputMode::Html);
    const QStringList page = PageLines(writer);
    const QString c = QStringLiteral("<td style=text-align:center><font style=color:blue>%1</font></td>");
    QStringList header;
    for (const char* caption : {"Rank", "Team #", "Name", "Indiv Rating", "Team Rating", "Earnings", "Points", "Status", "On", "Penned", "Time"})
        header << c.arg(QLatin1String(caption));
    EXPECT_EQ(page.mid(5, header.size()), header);
    // The first contestant shares a row with the values of the whole entry: rank, team number,
    // team rating, On, Penned and Time. The spaces around the On and Penned cells differ from
    // their neighbours and are compared as they stand.
    QStringList body = {
        "<tr>",
        "<td style=text-align:center width=\"50em\"> 1</td>",
        "<td style=text-align:center width=\"50em\"> 4</td>",
        "<td style=text-align:left width=\"150em\"> Ames, Al</td> ",
        "<td style=text-align:center width=\"50em\"> 3</td> ",
        "<td style=text-align:center width=\"50em\"> 12.5</td> ",
        "<td> $0.00</td> ",
        "<td style=text-align:center width=\"50em\"> 0</td> ",
        "<td>&nbsp</td> ",
        "<td style=text-align:center>2</td>",
        " <td style=text-align:center width=\"50em\"> 3</td> ",
        "<td style=text-align:right width=\"50em\"> 45.500</td> ",
        "</tr>"};
    // The second and third contestants get rows of their own with just name, rating, earnings and
    // points filled. Blank cells stand in for the entry's values, so each row still has eleven
    // cells and stays aligned with the captions.
    for (const auto& [name, rating, money] : {std::tuple{"Bell, Bea", "4", "($20.00)"}, std::tuple{"Cole, Cy", "5.5", "$0.00"}})
        body << "<tr> " << "<td> </td> " << "<td> </td> " << QStringLiteral("<td> %1</td> ").arg(name)
             << QStringLiteral("<td> %1</td> ").arg(rating) << "<td> </td> " << QStringLiteral("<td> %1</td> ").arg(money)
             << "<td> 0</td> " << "<td> </td> " << "<td>&nbsp</td> " << "<td> </td> " << "<td> </td> " << "</tr>";
    // Takes as many lines as expected from the start of the body, so whatever follows the third
    // contestant is not compared.
    EXPECT_EQ(Body(page).mid(0, body.size()), body);
}

TEST_F(ResultsPageTest, AveragedEventWithHandicapsAddsTwoColumns)
{
    // Both switches must be on for the two columns to appear; either one alone adds nothing. The
    // entry carries a handicap in all three cases, so the switches alone decide.
    const struct {
        bool average, handicaps;
        bool columns;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        state.EventAverage = c.average;
        state.EventHandicaps = c.handicaps;
        ResultEntry e = Entry("OK", 30.5, "1", {Rider("Smith, Ann")});
        e.AllHandicap = 2;
        e.AllFinalTime = 30.5;
        state.m_Results = {e};
        ResultsWriter writer(state, dir.path(), &fpPp);
        writer.ResTime(OutputMode::Html);
        const QStringList page = PageLines(writer);
        EXPECT_EQ(page.contains("<td style=text-align:center><font style=color:blue>Handicap Applied</font></td>"), c.columns);
        EXPECT_EQ(page.contains("<td style=text-align:center><font style=color:blue>Total Final Time</font></td>"), c.columns);
        EXPECT_EQ(page.contains("<td style=text-align:right width=\"70em\"> 2.000</td> "), c.columns);
        // The total adds the handicap to the time: 30.5 + 2 = 32.500.
        EXPECT_EQ(page.contains("<td style=text-align:right width=\"80em\"> 32.500</td> "), c.columns);
    }
}

TEST_F(ResultsPageTest, TitleLinesOfTheNodeOrTheCustomTitle)
{
    const QString t = QStringLiteral("<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=24\">%1</div></td></tr></table>");
    // A key starting with G gives two title lines, Barrels and then the node's text, while the R
    // key gives the node's text alone. A custom title of blanks counts as none. One with text
    // replaces the node's title and is trimmed and escaped: "  Finals <A> " becomes Finals
    // &lt;A&gt;.
    const struct {
        const char *key, *text, *custom;
        QStringList titles;
    } cases[] = {
        {"G*-1*-9*-Barrels*-x", "Go 2", "", {t.arg("Barrels"), t.arg("Go 2")}},
        {"R*-1*-4*-2", "Rotation 2", "   ", {t.arg("Rotation 2")}},
        {"E*-1*-4*-0", "Barrels", "  Finals <A> ", {t.arg("Finals &lt;A&gt;")}},
    };
    for (const auto& c : cases) {
        state.NodeKey = QString::fromLatin1(c.key);
        state.NodeText = QString::fromLatin1(c.text);
        state.CustomTitle = QString::fromLatin1(c.custom);
        ResultsWriter writer(state, dir.path(), &fpPp);
        writer.ResTime(OutputMode::Html);
        const QStringList page = PageLines(writer);
        EXPECT_EQ(page.mid(2, c.titles.size()), c.titles) << c.key;
        // The result table must follow directly after the expected titles, so a title line too
        // many is caught as well as a missing one.
        EXPECT_EQ(page.value(2 + c.titles.size()), "<table BORDER=1 WIDTH=100%>") << c.key;
    }
}

TEST_F(ResultsPageTest, DivisionPageHeadsEachDivisionInPlace)
{
    state.m_iDivisions = 3;
    // The splits are seconds behind the fastest valid time, which is 15.0 and stands third in the
    // list. So 15.6 is 0.6 behind and falls in 2D, between 0.5 and 1; 16.1 is 1.1 behind and falls
    // in 3D; 15.0 itself is 1D. Measuring from the first entry would put A in 1D, and taking the 0
    // of the last entry as fastest would put all three in 3D.
    state.m_Splits = {0, 0.5, 1, 9999};
    state.m_bNeedFastest = true;
    state.m_Results = {Entry("OK", 15.6, "1", {Rider("A")}), Entry("OK", 16.1, "2", {Rider("B")}), Entry("OK", 15.0, "3", {Rider("C")}),
                       Entry("OK", 0, "4", {Rider("D")})};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResDivision(OutputMode::Html);
    // Keeps the separator rows and the name cells. With these columns the name is the one cell
    // without a style, so the plain cell start is enough to pick it out.
    QStringList lines;
    for (const QString& line : Body(PageLines(writer)))
        if (line.startsWith(QLatin1String("<tr style")) || line.startsWith(QLatin1String("<td> "))) lines << line;
    const QString sep = QStringLiteral("<tr style=text-align:center;><td colspan=9;><font style=color:red>%1</font></td></tr> ");
    // Entries stay in the order of the list, so the divisions come as 2D, 3D, 1D. The Disqualified
    // row closes the page even though no entry falls under it.
    EXPECT_EQ(lines, (QStringList{sep.arg(" 2D "), "<td> A</td> ", sep.arg(" 3D "), "<td> B</td> ", sep.arg(" 1D "), "<td> C</td> ",
                                  sep.arg("Final Time = 0"), "<td> D</td> ", sep.arg("Disqualified")}));
    // The grid follows the page: a caption row for every separator, a block for every entry.
    QStringList grid;
    // Grid rows count from 1. A caption row is known by its tag in column 1 and holds its text
    // there, without the spaces the page puts around it; an entry row has the name in column 9.
    // Running to MaxRows makes a surplus row fail the comparison.
    for (int row = 1; row <= fpPp.MaxRows(); ++row)
        grid << (fpPp.TagValue(1, row) == PayoutGrid::CaptionTag ? fpPp.Text(1, row) : fpPp.Text(9, row));
    EXPECT_EQ(grid, (QStringList{"2D", "A", "3D", "B", "1D", "C", "Final Time = 0", "D", "Disqualified"}));
}

} // namespace
