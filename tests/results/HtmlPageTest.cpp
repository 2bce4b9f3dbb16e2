#include "ResultsPageFixture.h"

#include "platform/Html.h"

namespace {

const QString Head = QStringLiteral(
    "<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\">\n"
    "<table WIDTH=100% border=0><tr><td><div style=\"text-align:center;color:red;font-size=24\">Spring Show</div></td></tr></table>\n"
    "<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=24\">Barrels</div></td></tr></table>\n"
    "<table BORDER=1 WIDTH=100%>\n"
    "<tr>\n");

TEST_F(ResultsPageTest, TimePageWithTheDefaultColumns)
{
    state.m_Results = {Entry("OK", 15.2, "12", {Rider("Smith, Ann")}), Entry("ok", 16, "7", {Rider("Jones, Bo")}),
                       Entry("OK", 0, "3", {Rider("Lee, Cy")}), Entry("N/T", 14, "9", {Rider("Day, Di")}),
                       Entry("", 0, "5", {Rider("Ray, Ed")})};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResTime(OutputMode::Html);
    ASSERT_TRUE(writer.PageWritten().Ok) << writer.PageWritten().Message.toStdString();
    EXPECT_EQ(writer.ResultsFile(), dir.path() + QStringLiteral("/Results 7-4-2024 .htm"));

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
    EXPECT_EQ(PageLines(writer).join(QLatin1Char('\n')), Head + rows);
}

TEST_F(ResultsPageTest, DataTextsAreEscaped)
{
    state.ShowName = QStringLiteral("R&R <Show>");
    state.m_Results = {Entry("OK", 15.2, "<1>", {Rider("O'Neil <b>"), Rider("Zoë")})};
    ResultsWriter writer(state, dir.path(), &fpPp);
    writer.ResTime(OutputMode::Html);
    const QStringList page = PageLines(writer);
    EXPECT_EQ(page.value(1), QStringLiteral("<table WIDTH=100% border=0><tr><td><div style=\"text-align:center;color:red;font-size=24\">"
                                            "R&amp;R &lt;Show&gt;</div></td></tr></table>"));
    EXPECT_TRUE(page.contains(QStringLiteral("<td style=text-align:center width=\"50em\"> &lt;1&gt;</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td> ") + Html::Escaped(QStringLiteral("O'Neil <b>")) + QStringLiteral("</td> ")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td> Zo&#235;</td> ")));
    EXPECT_FALSE(page.join(QString()).contains(QLatin1String("<b>")));
}

TEST_F(ResultsPageTest, APageThatCannotBeWrittenSaysSo)
{
    state.m_Results = {Entry("OK", 15.2, "1", {Rider("Smith, Ann")})};
    ResultsWriter writer(state, dir.path() + QStringLiteral("/missing"), &fpPp);
    writer.ResTime(OutputMode::Html);
    EXPECT_FALSE(writer.PageWritten().Ok);
    EXPECT_TRUE(writer.PageWritten().Message.contains(QLatin1String("Results 7-4-2024 .htm")))
        << writer.PageWritten().Message.toStdString();
}

} // namespace
