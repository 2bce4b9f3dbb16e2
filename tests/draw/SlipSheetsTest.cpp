// Draw slips and the time sheet built in a grid sheet from a loaded event, their print settings and
// pages, and the tab's one path on the window.
#include "DrawFixture.h"
#include "SlipPrints.h"

#include "draw/SlipSheets.h"
#include "draw/frmDraw.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPrint.h"
#include "support/OutputFiles.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Grid::Span;

// Event "Team Roping" (two contestants per entry, no handicaps):
//   id  draw  contestants
//   1   4     Smith, Ann 3.5 Header; Hall, Bo unrated Heeler
//   2   7     Jones, Cy 4 (second slot open)
class SlipSheetsTest : public DrawTest {
protected:
    // Each test starts on an empty list of written files, because Printer is reached through
    // static calls and its list would otherwise carry over. Tests that assert one written file
    // count from this point.
    void SetUp() override
    {
        DrawTest::SetUp();
        Printer::SetPdfFolder(Folder());
        Printer::ClearWritten();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "Roping", 2);
        // The entry and its contestants are added as separate rows so that each rider can have a
        // rating and a description of their own. Entry 2 gets slot 1 only, which leaves its second
        // slot open although the event takes two contestants per entry.
        AddEntryRow(show, event, 1, {{"DisplayOrder", 1}, {"DrawNumber", 4}});
        AddContestantRow(show, event, 1, 1, AddMember("Ann", "Smith"), {{"MemberRating", 3.5}, {"Description", "Header"}});
        AddContestantRow(show, event, 1, 2, AddMember("Bo", "Hall"), {{"MemberRating", 0}, {"Description", "Heeler"}});
        AddEntryRow(show, event, 2, {{"DisplayOrder", 2}, {"DrawNumber", 7}});
        AddContestantRow(show, event, 2, 1, AddMember("Cy", "Jones"), {{"MemberRating", 4}});
    }
    void TearDown() override
    {
        // The PDF folder is a static setting and would outlive this fixture, so it is emptied
        // before the base class tears down.
        Printer::SetPdfFolder(QString());
        DrawTest::TearDown();
    }
    // Adds entries for both ends of the range, each with its id as draw number and two
    // contestants. With the two entries from SetUp, AddEntries(3, 12) makes 12 entries. Draw
    // numbers 4 and 7 then occur twice, so tests that use this count slips and pages and do not
    // look entries up by draw number.
    void AddEntries(int from, int to)
    {
        for (int id = from; id <= to; ++id) AddEntry(show, event, id, {{"DrawNumber", id}}, 2);
    }
    Grid::SpreadSheet sheet;
    // One settings object serves successive clicks in a test, so whatever a form does not set
    // carries over from the form printed before it.
    Grid::PrintSettings print;
    qint64 show = 0;
    int event = 0;
};

TEST_F(SlipSheetsTest, ASlipIsABlockOfElevenRows)
{
    SlipSheets::BuildSlips(Load(show, event), sheet);
    ASSERT_EQ(sheet.MaxCols(), 6);
    // Two entries of 11 rows each make 22, so the blocks start at rows 1 and 12.
    ASSERT_EQ(sheet.MaxRows(), 22);
    EXPECT_TRUE(sheet.RowHidden(0));
    const double widths[] = {25, 10, 10, 10, 17, 17};
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(sheet.ColWidth(c), widths[c - 1]);
    // (r - 1) % 11 is the offset within a block: even offsets are 26 high and odd ones 14. The
    // pattern restarts with each block, so row 11 (offset 10) and row 12 (offset 0) are both 26.
    for (int r = 1; r <= 22; ++r) EXPECT_EQ(sheet.RowHeight(r), (r - 1) % 11 % 2 == 0 ? 26 : 14) << r;

    const int top = 12; // the second entry's block
    const struct {
        int col, row;
        QString text;
        double points;
    } cells[] = {{1, 0, "Team Roping", 14},        {2, 0, "Cattle Number", 14},   {4, 0, "", 0},
                 {5, 0, "Time", 14},               {6, 0, "# Cattle Penned", 14}, {1, 1, "Team Contestants", 12},
                 {2, 1, "1st Go", 12},             {3, 1, "2nd Go", 12},          {4, 1, "3rd Go", 12},
                 {5, 1, "1st Go", 12},             {6, 1, "1st Go", 12},          {1, 2, "7", 20},
                 {5, 3, "2nd Go", 12},             {6, 3, "2nd Go", 12},          {5, 5, "Total 1st & 2nd", 12},
                 {6, 5, "Total 1st & 2nd", 12},    {5, 7, "3rd Go", 12},          {6, 7, "3rd Go", 12},
                 {5, 9, "Total", 12},              {6, 9, "Total", 12},           {5, 10, "", 0},
                 {1, 8, "", 0}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.col) + "," + std::to_string(c.row));
        EXPECT_EQ(sheet.Text(c.col, top + c.row), c.text);
        // A size of 0 in the table marks a cell that has to be empty, and its font is not
        // compared.
        if (c.points > 0) {
            EXPECT_EQ(sheet.FontSize(c.col, top + c.row), c.points);
        }
    }
    EXPECT_TRUE(sheet.FontBold(1, top + 2));
    EXPECT_FALSE(sheet.FontBold(1, top));
    EXPECT_EQ(sheet.HAlignOf(1, top + 2), Grid::HAlign::Center);
    EXPECT_EQ(sheet.HAlignOf(2, top), Grid::HAlign::Center);
    EXPECT_EQ(sheet.TypeOf(1, top + 3).kind, Grid::CellKind::StaticText);
    EXPECT_EQ(sheet.FontSize(1, top + 3), 16);

    // Spans are listed as column, row, columns, rows. Each block has its "Cattle Number" heading
    // over columns 2 and 3, then four spans of five rows. For the block at 12 those four cover
    // rows 15 to 19, so row 20 (offset 8) is an ordinary empty cell again. The vectors are
    // compared in order, so the build has to add the spans block by block and left to right.
    std::vector<Span> expected;
    for (int t : {1, 12}) {
        expected.push_back({2, t, 2, 1});
        for (int c = 1; c <= 4; ++c) expected.push_back({c, t + 3, 1, 5});
    }
    EXPECT_EQ(sheet.Spans(), expected);

    // Five blanks around the name, a line feed per slot; an open slot leaves its line empty.
    EXPECT_EQ(sheet.Text(1, 4), "3.5     Smith, Ann     Header\n0     Hall, Bo     Heeler\n");
    EXPECT_EQ(sheet.Text(1, top + 3), "4     Jones, Cy     \n\n");
}

TEST_F(SlipSheetsTest, TheSlipsGridShowsEveryCaptionWhole)
{
    // This test needs the real widget, because the column widths in pixels exist only in its view
    // and not in the sheet.
    Grid::Spread grid;
    grid.resize(900, 600);
    SlipSheets::BuildSlips(Load(show, event), grid.Sheet());
    // The grid is shown and its events are processed before any width is read, so that the view
    // has been laid out by then.
    grid.show();
    QCoreApplication::processEvents();
    QTableView* view = grid.View();
    const int margin = 6; // the style's room around a cell's text
    for (int top : {1, 12}) {
        SCOPED_TRACE(top);
        // "Cattle Number" is spread over the first two go columns.
        const double caption = QFontMetricsF(grid.Sheet().FontOf(2, top)).horizontalAdvance("Cattle Number");
        EXPECT_GE(view->columnWidth(1) + view->columnWidth(2), caption + margin);
        // The sheet counts columns from 1 and the table view from 0, hence c - 1. Both heading
        // rows of a block are measured, each in its own font, since the first is 14 points and the
        // second 12.
        for (int c : {1, 5, 6})
            for (int r = top; r <= top + 1; ++r)
                EXPECT_GE(view->columnWidth(c - 1), QFontMetricsF(grid.Sheet().FontOf(c, r)).horizontalAdvance(grid.Sheet().Text(c, r)))
                    << grid.Sheet().Text(c, r).toStdString();
    }
    EXPECT_EQ(grid.Sheet().ColWidth(2), 10) << "the set widths stay the printout's";
}

TEST_F(SlipSheetsTest, TheTimeSheetHasAColumnPerGo)
{
    const struct {
        int gos;
        std::vector<QString> titles; // from column 5
    } cases[] = {{0, {"Total Time"}},
                 {2, {"1st Go Time", "2nd Go Time", "Total Time"}},
                 {12, {"1st Go Time", "2nd Go Time", "3rd Go Time", "4th Go Time", "5th Go Time", "6th Go Time", "7th Go Time",
                       "8th Go Time", "9th Go Time", "10 Go Time", "11 Go Time", "12 Go Time", "Total Time"}}};
    clsEvent& ev = Load(show, event);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gos);
        // The same sheet is rebuilt for each case, so its columns have to follow the new count: 5,
        // then 7, then 17. That is four fixed columns, one per go and the total. With no gos the
        // total moves up to column 5.
        SlipSheets::BuildRopingTimeSheet(ev, c.gos, sheet);
        ASSERT_EQ(sheet.MaxCols(), c.gos + 5);
        EXPECT_FALSE(sheet.RowHidden(0));
        QStringList titles;
        for (int col = 1; col <= sheet.MaxCols(); ++col) titles << sheet.Text(col, 0);
        QStringList wanted{"Draw #", "Name", "Rating", "Handicap"};
        for (const QString& t : c.titles) wanted << t;
        EXPECT_EQ(titles, wanted);
        // Each entry takes one row per contestant slot, open or not, so two entries make four
        // rows.
        ASSERT_EQ(sheet.MaxRows(), 4);
        // Row by row: draw number, name, team rating, handicap.
        const std::vector<QStringList> rows = {
            {"4", "Smith, Ann", "3.5", "0"}, {"4", "Hall, Bo", "3.5", "0"}, {"7", "Jones, Cy", "4", "0"}, {"7", "", "4", "0"}};
        // The rating is the team's and not the rider's: Hall's row shows 3.5 although his own
        // rating is 0. The open slot of entry 2 still repeats the draw number and rating, with an
        // empty name.
        for (int r = 1; r <= 4; ++r)
            for (int col = 1; col <= 4; ++col) EXPECT_EQ(sheet.Text(col, r), rows[r - 1][col - 1]) << col << "," << r;
        // The total cell holds a single blank and not an empty string, so a comparison with ""
        // would fail.
        EXPECT_EQ(sheet.Text(sheet.MaxCols(), 1), " ");
        EXPECT_EQ(sheet.VAlignOf(1, 3), Grid::VAlign::Center);
        // Every column but the names spans the entry's rows.
        for (int first : {1, 3})
            for (int col = 1; col <= sheet.MaxCols(); ++col) {
                // The lookup starts from the entry's second row, which shows that a covered cell
                // finds the span beginning one row above. Column 2 has no span because each name
                // keeps its own row, and a default Span stands in for the null pointer there.
                const Span* span = sheet.SpanAt(col, first + 1);
                const Span none{};
                EXPECT_EQ(span ? *span : none, (col == 2 ? none : Span{col, first, 1, 2})) << col;
            }
    }
    // A rule under each entry across every column, and each column outlined.
    for (int col = 1; col <= sheet.MaxCols(); ++col) {
        // The sheet still holds the last case, so this runs over 17 columns. Only the first entry
        // has a top edge. Between the entries the bottom edge of row 2 is the rule, and row 3 adds
        // none of its own.
        EXPECT_EQ(sheet.BorderOf(col, 1).edges, Grid::Edge::Left | Grid::Edge::Right | Grid::Edge::Top) << col;
        EXPECT_EQ(sheet.BorderOf(col, 2).edges, Grid::Edge::Left | Grid::Edge::Right | Grid::Edge::Bottom) << col;
        EXPECT_EQ(sheet.BorderOf(col, 3).edges, Grid::Edge::Left | Grid::Edge::Right) << col;
        EXPECT_EQ(sheet.BorderOf(col, 4).edges, Grid::Edge::Left | Grid::Edge::Right | Grid::Edge::Bottom) << col;
        EXPECT_EQ(sheet.BorderOf(col, 4).color, Grid::kBlack);
    }
    // Slips built after a time sheet hide the header row again.
    SlipSheets::BuildSlips(ev, sheet);
    EXPECT_TRUE(sheet.RowHidden(0));
}

TEST_F(SlipSheetsTest, TheGosBoxTakesZeroToFifty)
{
    const struct {
        QString typed;
        int gos;
    } cases[] = {{"0", 0}, {"50", 50}, {" 3 ", 3}, {"51", -1}, {"-1", -1}, {"x", -1}, {"", -1}, {"2.5", -1}};
    // -1 means the text was refused. Blanks around a number are ignored, so " 3 " gives 3, while
    // an empty text, a fraction or a number outside 0 to 50 gives -1.
    for (const auto& c : cases) EXPECT_EQ(SlipSheets::TypedGos(c.typed), c.gos) << c.typed.toStdString();

    Load(show, event);
    // Slips are built first so that the refusal has something to leave alone. If the count were
    // checked after the sheet was cleared, the 22 rows would be gone.
    SlipSheets::cmdSlips_Click(*logic, sheet);
    const ActionResult refused = SlipSheets::cmdTimerReport_Click(*logic, "51", sheet);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Message, "Type the number of gos, a whole number from 0 to 50.");
    EXPECT_EQ(sheet.MaxRows(), 22); // the slips stay
}

TEST_F(SlipSheetsTest, NothingIsBuiltOrPrintedWithoutAnEvent)
{
    // No event is loaded here. The marker text would be lost if a click cleared or rebuilt the
    // sheet before finding that out.
    sheet.SetText(1, 1, "kept");
    EXPECT_TRUE(SlipSheets::cmdSlips_Click(*logic, sheet).Skipped);
    EXPECT_TRUE(SlipSheets::cmdTimerReport_Click(*logic, "2", sheet).Skipped);
    EXPECT_TRUE(SlipSheets::cmdPreview_Click(*logic, sheet, print, {}).Skipped);
    EXPECT_EQ(sheet.Text(1, 1), "kept");
    EXPECT_TRUE(Printer::Written().isEmpty());
}

TEST_F(SlipSheetsTest, PrintTakesTheFormOnTheGrid)
{
    Load(show, event);
    SlipSheets::cmdTimerReport_Click(*logic, "2", sheet);
    // The options are all pages, first page, last page and the show's name. Nothing in the call
    // names the form: the same call prints the time sheet here and the slips further down,
    // following what was last built.
    ASSERT_TRUE(SlipSheets::cmdPreview_Click(*logic, sheet, print, {true, {}, {}, "Spring Show"}).Ok);
    EXPECT_EQ(print.jobName, "Time Report");
    EXPECT_EQ(print.abortMessage, "Printing - Click Cancel to quit");
    EXPECT_EQ(print.header, "/cTime Sheet/r/n/cFor: Spring Show/r/n/cTeam Roping/r/n");
    EXPECT_EQ(print.footer, "/cwww.corvane.com/rPage #/p  /n");
    for (int margin : {print.marginTop, print.marginBottom, print.marginLeft, print.marginRight}) EXPECT_EQ(margin, 700);
    EXPECT_TRUE(print.colHeaders && print.rowHeaders && print.border && print.color && print.gridLines && print.useDataMax);
    EXPECT_FALSE(print.shadows);
    ASSERT_EQ(Printer::Written().size(), 1);
    // The printed text shows the markup resolved: the footer's "Page #/p" comes out as "Page #1".
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    for (const char* expected : {"Time Sheet", "For: Spring Show", "Team Roping", "1st Go Time", "Smith, Ann", "Page #1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();

    // The slip form sets its own column and keeps what it does not set.
    SlipSheets::cmdSlips_Click(*logic, sheet);
    // The settings left by the time sheet go in again. Headers, border, color and useDataMax must
    // be switched off by the slip form, while the grid lines and the 700 margins stay because that
    // form leaves them alone.
    ASSERT_TRUE(SlipSheets::cmdPreview_Click(*logic, sheet, print, {true, {}, {}, "Spring Show"}).Ok);
    EXPECT_FALSE(print.colHeaders || print.rowHeaders || print.border || print.color || print.useDataMax || print.shadows);
    EXPECT_TRUE(print.gridLines);
    EXPECT_EQ(print.jobName, "Draw Slips"); // a job is never nameless
    EXPECT_EQ(print.marginLeft, 700);
    EXPECT_EQ(print.range, Grid::PrintRange::All);

    // This button is a second way to print slips with settings of its own: the top margin drops
    // from 700 to 5, and color and useDataMax come back on after the preview had cleared them.
    SlipSheets::cmdPrintSlip_Click(*logic, sheet, print);
    EXPECT_EQ(print.jobName, "Draw Slips");
    EXPECT_EQ(print.marginTop, 5);
    EXPECT_TRUE(print.color && print.useDataMax);
}

TEST_F(SlipSheetsTest, PagesTwoToThreePrintTwoPagesAllPrintsEvery)
{
    // Twelve slips make 132 rows, enough for the more than three pages asserted below. With fewer
    // pages, a range of 2 to 3 could not be told from printing everything.
    AddEntries(3, 12);
    Load(show, event);
    SlipSheets::cmdSlips_Click(*logic, sheet);
    const struct {
        bool all;
        QString start, stop;
        int pages; // 0: every page
    } cases[] = {{false, "2", "3", 2}, {true, "2", "3", 0}, {false, "3", "3", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toStdString() + (c.all ? " all" : ""));
        Printer::ClearWritten();
        ASSERT_TRUE(SlipSheets::cmdPreview_Click(*logic, sheet, print, {c.all, c.start, c.stop, "Spring Show"}).Ok);
        ASSERT_EQ(Printer::Written().size(), 1);
        // The page total is worked out after the click, from the settings the click left in print,
        // so it describes the same layout as the file just written. Both ends of a range count: 2
        // to 3 gives two pages and 3 to 3 gives one. With all pages chosen, the typed range is
        // ignored.
        const int every = Grid::Paginate(sheet, print, Grid::LetterPageTwips(print.orientation)).total;
        ASSERT_GT(every, 3);
        EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), c.pages ? c.pages : every);
    }
    const ActionResult refused = SlipSheets::cmdPreview_Click(*logic, sheet, print, {false, "3", "2", "Spring Show"});
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.Message.isEmpty());

    // A range past the last page names the missing page and prints nothing; one that runs past it prints what exists.
    const int every = Grid::Paginate(sheet, print, Grid::LetterPageTwips(print.orientation)).total;
    // If the slips had 5 pages, the range 6 to 10 would be refused with a message naming page 6,
    // while 5 to 10 would print page 5 alone.
    const QString after = QString::number(every + 1), beyond = QString::number(every + 5);
    Printer::ClearWritten();
    const ActionResult past = SlipSheets::cmdPreview_Click(*logic, sheet, print, {false, after, beyond, "Spring Show"});
    EXPECT_FALSE(past.Ok);
    EXPECT_EQ(past.Message, QStringLiteral("There is no page %1: the slips have %2 pages.").arg(after).arg(every));
    EXPECT_TRUE(Printer::Written().isEmpty());
    ASSERT_TRUE(SlipSheets::cmdPreview_Click(*logic, sheet, print, {false, QString::number(every), beyond, "Spring Show"}).Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), 1);
}

TEST_F(SlipSheetsTest, EverySlipPrintsWholeOnOnePageWithItsCaptionsUncut)
{
    AddEntries(3, 12);
    Load(show, event);
    SlipSheets::cmdSlips_Click(*logic, sheet);
    // Every way of printing slips runs on the same sheet and settings, so a later path also meets
    // whatever an earlier one left in print.
    for (const auto& path : SlipPrints::Paths(*logic, sheet, print)) {
        SCOPED_TRACE(path.name);
        Printer::ClearWritten();
        ASSERT_TRUE(path.print().Ok);
        ASSERT_EQ(Printer::Written().size(), 1);
        const QString pdf = Printer::Written()[0];
        EXPECT_EQ(OutputFiles::PdfTitle(pdf).toStdString(), "Draw Slips");
        // The callback gets one page's texts and n, the number of slips on it. "Cattle" stands in
        // two captions of a slip, "Cattle Number" and "# Cattle Penned", so a page with 3 slips
        // has to hold it 6 times. The returned total then shows that none of the 12 slips was lost
        // or doubled.
        const int slips = SlipPrints::CheckPages(pdf, [](const QStringList& texts, qsizetype n, int page) {
            EXPECT_EQ(texts.count("Cattle"), 2 * n) << "page " << page;
            EXPECT_EQ(texts.count("Roping"), n) << "page " << page << ": the event's name once a slip";
        });
        EXPECT_EQ(slips, 12);
    }
}

TEST_F(SlipSheetsTest, TheTabBuildsSlipsAndPrintsThem)
{
    // The last show is set before the window is constructed, so that the window opens on it and
    // lists its event.
    Module1::SetLastShow(show);
    frmDraw page;
    for (const char* name : {"cmdRunOrder", "cmdPrintAvery", "cmdDrawLabels", "cmdSlips", "txtGos", "cmdTimerReport", "optPrintAll",
                             "OptPrintRange", "txtStartPage", "txtStopPage", "cmdPreview", "fpSpread1"})
        EXPECT_NE(page.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(page.findChild<QPushButton*>("cmdPrintAvery")->text(), "Run Label Summary");
    // The click on the event list is emitted as a signal, which loads the event. Without it the
    // slips button would have nothing to build.
    emit page.findChild<Grid::Spread*>("fpSpread9")->Click(1, 1);
    QTest::mouseClick(page.findChild<QPushButton*>("cmdSlips"), Qt::LeftButton);
    auto* grid = page.findChild<Grid::Spread*>("fpSpread1");
    EXPECT_EQ(grid->Sheet().MaxRows(), 22);
    QTest::mouseClick(page.findChild<QPushButton*>("cmdPreview"), Qt::LeftButton);
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_TRUE(OutputFiles::PdfText(Printer::Written()[0]).contains("Team Contestants"));
    QTest::mouseClick(page.findChild<QPushButton*>("cmdRunOrder"), Qt::LeftButton);
    // The written list is not cleared in between, so the run order is the second file and the
    // slips stay at index 0.
    ASSERT_EQ(Printer::Written().size(), 2);
    EXPECT_TRUE(OutputFiles::PdfText(Printer::Written()[1]).contains("Run Order for Team Roping"));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

} // namespace
