/*
 * Checks the team and member points grids that the reports page fills from a show database,
 * without opening a window. Each test selects a show in one of the page's lists, calls a button's
 * handler directly and reads the result back from the sheet, the message log or a printed PDF. A
 * show can only be found in a list that is already loaded, so SetUp loads the page once the base
 * class has prepared the database.
 */
#include "ShowTotalsFixture.h"

#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Printer.h"
#include "platform/grid/SpreadSheet.h"
#include "reports/frmReportsLogic.h"
#include "support/OutputFiles.h"

namespace {

// Every row of the sheet as "col1|col2|...".
QStringList Rows(const Grid::SpreadSheet& s)
{
    QStringList rows;
    // Rows and columns count from 1 because row 0 holds the captions, so a grid without data gives
    // an empty list. Text takes the column before the row.
    for (int r = 1; r <= s.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= s.MaxCols(); ++c) cells << s.Text(c, r);
        rows << cells.join('|');
    }
    return rows;
}

constexpr Grid::Bgr PaleYellow = Grid::RGB(255, 255, 192);

} // namespace

class PointsGridsDb : public ShowTotalsDb {
protected:
    frmReportsLogic page;
    Grid::SpreadSheet sheet;

    void SetUp() override
    {
        ShowTotalsDb::SetUp();
        page.Form_Load();
    }
    void Choose(Choice& shows, qint64 show) { shows.index = shows.FindData(show); }
};

TEST_F(PointsGridsDb, TeamsByTheirPointsWithEachTeamsMembersByEvent)
{
    Choose(page.fields.cbxTeamRace, spring);
    // Red Team's 10 is the sum of its member rows, 5 + 3 + 2, and Blue Team's 5 is 4 + 1. An empty
    // row parts the teams, which puts Blue Team in row 8.
    ASSERT_TRUE(page.cmdTeam_Click(sheet).Ok);
    // The averaged event counts for the teams; Dee and the namesakes ride for no team.
    EXPECT_EQ(Rows(sheet), (QStringList{"Red Team||10", "Barrels||", "|Adams, Ann|5", "|Baker, Bob|3", "Poles||",
                                        "|Adams, Ann|2", "||", "Blue Team||5", "Poles||", "|Cole, Cal|4",
                                        "Yearly Average||", "|Cole, Cal|1"}));
    struct Look {
        int row;
        int spanCols; // 0: no span
        double points;
        bool heading;
    } looks[] = {{1, 2, 14, true}, {2, 3, 12, false}, {3, 0, sheet.DefaultFont().pointSizeF(), false}, {8, 2, 14, true}};
    for (const Look& l : looks) {
        // SpanAt gives null for a cell without a span, which the table writes as 0.
        const Grid::Span* span = sheet.SpanAt(1, l.row);
        EXPECT_EQ(span ? span->cols : 0, l.spanCols) << l.row;
        EXPECT_DOUBLE_EQ(sheet.FontSize(1, l.row), l.points) << l.row;
        // A team's name spans two columns, so the points in column 3 lie outside the span and need
        // the large font on their own cell.
        EXPECT_DOUBLE_EQ(sheet.FontSize(3, l.row), l.points) << l.row;
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(sheet.BackColor(c, l.row) == PaleYellow, l.heading) << l.row << " " << c;
            EXPECT_EQ(sheet.BorderOf(c, l.row).edges, l.heading ? Grid::Edge::Bottom : 0) << l.row << " " << c;
        }
    }
    EXPECT_EQ(sheet.Text(1, 0), "Event");
    EXPECT_EQ(sheet.Text(3, 0), "Points");

    // A show whose contestants ride for no team, and a second Calc, leave the grid empty.
    AddRun(fall, AddEvent(fall, "Barrels"), ann, 0, 3, 0, 15, "OK");
    // The sheet still holds the twelve rows of the spring show here, so the zero below proves that
    // a calculation clears it.
    Choose(page.fields.cbxTeamRace, fall);
    ASSERT_TRUE(page.cmdTeam_Click(sheet).Ok);
    EXPECT_EQ(sheet.MaxRows(), 0);
}

TEST_F(PointsGridsDb, MembersByValidRunsAndTimeOrByName)
{
    // In a member's row column 3 adds up the times and column 4 counts the valid runs. Dee's 17 +
    // 18 + 17 gives 52 from 3 runs; Ann's N/T run is listed but not counted, so 15.2 + 14.8 gives
    // 30 from 2.
    const QStringList dee{"Drew, Dee||52|3||", "|Barrels|17|8|108|OK", "|Barrels|18|10|110|OK", "|Poles|17|9|109|OK"};
    const QStringList ann{"Adams, Ann||30|2||", "|Barrels|15.2|1|101|OK", "|Barrels|0|2|102|N/T", "|Poles|14.8|3|103|OK"};
    const QStringList bob{"Baker, Bob||31|2||", "|Barrels|16|4|104|OK", "|Poles|15|5|105|OK"};
    const QStringList cal{"Cole, Cal||16|1||", "|Poles|16|6|106|OK"}; // its averaged run in neither
    struct Case {
        bool byName;
        // Unless ordered by name, more valid runs come first and the lower total time settles a
        // tie: Dee with 3, then Ann's 30 before Bob's 31 with 2 each, then Cal with 1.
        std::vector<QStringList> members;
    } cases[] = {{false, {dee, ann, bob, cal}}, {true, {ann, bob, cal, dee}}};
    Choose(page.fields.cbxIndivRace, spring);
    for (const Case& c : cases) {
        page.fields.chkByName = c.byName;
        ASSERT_TRUE(page.cmdCalcIndiv_Click(sheet).Ok);
        QStringList rows = Rows(sheet);
        QStringList want;
        for (const QStringList& m : c.members) want << m;
        // Runs of one event keep no order among themselves.
        for (QStringList* list : {&rows, &want})
            for (int i = 0; i + 1 < list->size(); ++i)
                if ((*list)[i].startsWith("|Barrels|") && (*list)[i + 1].startsWith("|Barrels|") && (*list)[i] > (*list)[i + 1])
                    list->swapItemsAt(i, i + 1);
        // One pass of swaps is enough because no member has more than two Barrels runs, and the
        // name rows keep the runs of different members apart.
        EXPECT_EQ(rows, want) << c.byName;
    }
    // The last case was ordered by name, so row 1 is Ann's name row and row 2 is the first of her
    // runs.
    const int member = 1;
    EXPECT_EQ(sheet.SpanAt(1, member)->cols, 2);
    for (int c : {1, 3, 4}) EXPECT_DOUBLE_EQ(sheet.FontSize(c, member), 14) << c;
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(sheet.BackColor(c, member), PaleYellow) << c;
        EXPECT_EQ(sheet.BorderOf(c, member).edges, Grid::Edge::Bottom) << c;
        EXPECT_NE(sheet.BackColor(c, member + 1), PaleYellow) << c;
    }
    EXPECT_EQ(sheet.Text(4, 0), "Draw #");
}

TEST_F(PointsGridsDb, NoShowChosenOrAFailedReadSaysWhyAndFillsNothing)
{
    Ask::SetScripted(true);
    ASSERT_EQ(page.fields.cbxIndivRace.index, -1); // nothing chosen when the page loads
    EXPECT_FALSE(page.cmdCalcIndiv_Click(sheet).Ok);
    EXPECT_EQ(sheet.MaxRows(), 0);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Choose a show first."});

    // The grid is filled once before the table is dropped; otherwise an empty sheet after the
    // failure would prove nothing.
    Choose(page.fields.cbxTeamRace, spring);
    ASSERT_TRUE(page.cmdTeam_Click(sheet).Ok);
    ExpectSqlFailures();
    Sql("drop table Teams");
    const ActionResult r = page.cmdTeam_Click(sheet);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Message.startsWith("The points could not be read from the show database: ")) << r.Message.toStdString();
    EXPECT_EQ(sheet.MaxRows(), 0);
    // One message for the missing show and one for the failed read; the successful calculation
    // between them adds none.
    EXPECT_EQ(Ask::ShownMessages().size(), 2);
}

TEST_F(PointsGridsDb, PrintHeadsEveryPageWithTheTitleAndItsNumber)
{
    Printer::SetPdfFolder(Folder());
    Printer::ClearWritten();
    // Sixty more runs for a team member make the grid too long for a single page.
    for (int i = 0; i < 60; ++i) AddRun(spring, poles, bob, 1, 1, 0, 20, "OK");
    Choose(page.fields.cbxTeamRace, spring);
    ASSERT_TRUE(page.cmdTeam_Click(sheet).Ok);
    ASSERT_TRUE(page.cmdPrintTeam_Click(sheet).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString pdf = Printer::Written()[0];
    ASSERT_EQ(OutputFiles::PdfPages(pdf), 2);
    for (int p = 1; p <= 2; ++p) {
        const QString text = OutputFiles::PdfText(pdf, p);
        EXPECT_TRUE(text.contains("Points by Team")) << text.toStdString();
        // The word boundary keeps "Page #1" from being found in a number such as "Page #10".
        EXPECT_TRUE(text.contains(QRegularExpression(QString("Page #%1\\b").arg(p)))) << text.toStdString();
    }
    EXPECT_TRUE(OutputFiles::PdfText(pdf, 1).contains("Points")); // the column captions print
    Printer::SetPdfFolder(QString());
}
