// The grid's own print: header and footer codes, pages, margins and ranges, checked on real PDF output.
#include "support/OutputFiles.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPrint.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Grid;

namespace {

using OutputFiles::PdfPages;
using OutputFiles::PdfText;

// The codes are read for page 2 of 5. The longer /pc must win over /p, so "/p of /pc" gives "2 of
// 5". In "/r/n" the right-hand part is simply empty before the line ends, and a line end at the
// very end adds no further line, whereas two in a row leave an empty line between. An unknown code
// such as /b stays as text, and text before any placing code goes to the left.
TEST(HeaderCodes, CodesPlaceTextAndNumberThePages)
{
    struct Case {
        const char* codes;
        std::vector<std::array<const char*, 3>> lines; // left, centre, right
    } cases[] = {
        {"/cEntry List/rPage #/p/n", {{"", "Entry List", "Page #2"}}},
        {"/cGo Report/rPage #/p of /pc", {{"", "Go Report", "Page #2 of 5"}}},
        {"/cTime Sheet/r/n/cFor: Fall Show/r/n/cBarrels/r/n", {{"", "Time Sheet", ""}, {"", "For: Fall Show", ""}, {"", "Barrels", ""}}},
        {"/lLeft/cMiddle/rRight", {{"Left", "Middle", "Right"}}},
        {"/c/fz\"14\"Ann Lee/n/n/c/fz\"12\"Receipt for: ", {{"", "Ann Lee", ""}, {"", "", ""}, {"", "Receipt for: ", ""}}},
        {"a/b", {{"a/b", "", ""}}},
    };
    for (const auto& c : cases) {
        const auto lines = ParseHeaderCodes(QString::fromUtf8(c.codes), 2, 5);
        // The loop below indexes both lists together, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.codes;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].left.text, QString::fromUtf8(c.lines[i][0])) << c.codes;
            EXPECT_EQ(lines[i].center.text, QString::fromUtf8(c.lines[i][1])) << c.codes;
            EXPECT_EQ(lines[i].right.text, QString::fromUtf8(c.lines[i][2])) << c.codes;
        }
    }
    const auto sized = ParseHeaderCodes(QStringLiteral("/c/fz\"14\"Big/n/cPlain"), 1, 1);
    EXPECT_EQ(sized[0].center.points, 14);
    EXPECT_EQ(sized[1].center.points, 14); // the size holds until changed
}

// The sheet is built to fill three Letter pages. Rows are 60 points high, and one-inch margins
// leave 792 - 144 = 648 points, so a page takes ten rows at most and 30 rows need at least three
// pages. PrintToPdf prints with whatever settings a test has changed by then; the PDF is read back
// for its pages and text.
class GridPrint : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Spread grid{nullptr, 4, 30};
    void SetUp() override
    {
        SpreadSheet& s = grid.Sheet();
        const char* heads[] = {"Draw #", "Contestant", "Time", "Status"};
        for (int c = 1; c <= 4; ++c) s.SetText(c, 0, QString::fromLatin1(heads[c - 1]));
        s.SetColWidth(2, 25);
        for (int r = 1; r <= 30; ++r) {
            s.SetRowHeight(r, 60);
            s.SetText(1, r, QString::number(r));
            s.SetText(2, r, QStringLiteral("Rider%1").arg(r));
            // Row 1 gets 16.5, the text used further down to tell whether column 3 was printed.
            s.SetText(3, r, QString::number(15.5 + r));
        }
        PrintSettings& p = grid.Print();
        p.header = QStringLiteral("/lPrinted by Corvane/cEntry List/rPage #/p of /pc/n");
        p.footer = QStringLiteral("/cEnd of page/rSheet /p");
        // Margins are in twips, 1440 to the inch: half an inch at the sides, one inch at top and
        // bottom.
        p.marginLeft = 720;
        p.marginRight = 720;
        p.marginTop = 1440;
        p.marginBottom = 1440;
        p.rowHeaders = false;
        p.jobName = QStringLiteral("Entry List");
    }
    // The number of pages PrintSheet reports is handed out only when the caller passes a place for
    // it.
    QString PrintToPdf(const QString& name, int* pages = nullptr)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        const QString file = dir.filePath(name);
        printer.setOutputFileName(file);
        const int printed = grid.PrintSheet(printer);
        if (pages) *pages = printed;
        return file;
    }
};

TEST_F(GridPrint, EveryPageCarriesHeaderAndFooterWithPageNumberAndCount)
{
    // The layout, the return value of the print and the finished file are checked separately, as
    // all three must agree on the page count.
    ASSERT_EQ(grid.PrintLayout(LetterPageTwips(1)).PageCount(), 3);
    int printed = 0;
    const QString file = PrintToPdf(QStringLiteral("three.pdf"), &printed);
    EXPECT_EQ(printed, 3);
    ASSERT_EQ(PdfPages(file), 3);
    int riders = 0;
    for (int page = 1; page <= 3; ++page) {
        const QString text = PdfText(file, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Entry List"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Printed by Corvane"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Page #%1 of 3").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("End of page"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Sheet %1").arg(page))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Contestant"))) << "column headers on every page";
        // The pattern takes all the digits, so Rider1 and Rider10 are one match each. The sum over
        // the pages shows that no row is lost or repeated at a page break.
        riders += int(text.count(QRegularExpression(QStringLiteral("Rider\\d+"))));
    }
    EXPECT_EQ(riders, 30); // every row once
}

TEST_F(GridPrint, TextStaysInsideTheMarginsAsSet)
{
    // Left differs from right and top from bottom, so margins applied to the wrong side would
    // show.
    grid.Print().marginLeft = 1440;  // 72 pt
    grid.Print().marginTop = 2160;   // 108 pt
    grid.Print().marginRight = 720;  // 36 pt
    grid.Print().marginBottom = 720;
    // The last argument asks for the words with their boxes, which the pattern below takes apart.
    // Positions are in points from the top left corner of the page.
    const QString bbox = PdfText(PrintToPdf(QStringLiteral("margins.pdf")), 1, true);
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    // Each extreme starts beyond any possible position, so the first word replaces it.
    double xMin = 1e9, yMin = 1e9, xMax = 0, yMax = 0;
    int words = 0;
    for (auto it = word.globalMatch(bbox); it.hasNext(); ++words) {
        const auto m = it.next();
        xMin = std::min(xMin, m.captured(1).toDouble());
        yMin = std::min(yMin, m.captured(2).toDouble());
        xMax = std::max(xMax, m.captured(3).toDouble());
        yMax = std::max(yMax, m.captured(4).toDouble());
    }
    // Had the pattern matched nothing, xMax and yMax would still be 0 and would pass their upper
    // limits.
    ASSERT_GT(words, 10);
    // The lower limits keep the text inside the margins, and the close upper limits show that it
    // starts there rather than somewhere further in.
    EXPECT_GE(xMin, 72.0 - 0.5);
    EXPECT_LE(xMin, 72.0 + 4); // the left-hand header starts at the margin
    EXPECT_GE(yMin, 108.0 - 0.5);
    EXPECT_LE(yMin, 108.0 + 6);
    // Letter is 612 by 792 points; less the 36 point margins, text may reach 576 across and 756
    // down, with half a point for rounding.
    EXPECT_LE(xMax, 612.0 - 36 + 0.5);
    EXPECT_LE(yMax, 792.0 - 36 + 0.5);
}

TEST_F(GridPrint, RangeKindsCopiesAndDataOnlyChooseWhatIsPrinted)
{
    // A range that runs past the end stops at the last page: 3 to 9 of three pages is page 3
    // alone, and two copies make a file of 2 pages. The header keeps the numbers of the whole
    // print, so a range starting at page 2 reads "Page #2 of 3".
    struct Case {
        PrintRange range;
        int pageStart, pageEnd, copies;
        int pages;
        const char* firstPageHas;
    } cases[] = {
        {PrintRange::All, 1, 1, 1, 3, "Rider1"},
        {PrintRange::PageRange, 2, 3, 1, 2, "Page #2 of 3"},
        {PrintRange::PageRange, 3, 9, 2, 2, "Page #3 of 3"},
        {PrintRange::CurrentPage, 1, 1, 1, 1, "Page #2 of 3"},
    };
    int n = 0;
    // Only the CurrentPage case depends on this; its own pageStart of 1 must not decide the page.
    grid.SetPrintCurrentPage(2);
    for (const auto& c : cases) {
        grid.Print().range = c.range;
        grid.Print().pageStart = c.pageStart;
        grid.Print().pageEnd = c.pageEnd;
        grid.Print().copies = c.copies;
        // Each case gets a file of its own, so no result can be read from an earlier print.
        const QString file = PrintToPdf(QStringLiteral("range%1.pdf").arg(n++));
        EXPECT_EQ(PdfPages(file), c.pages) << int(c.range);
        EXPECT_TRUE(PdfText(file, 1).contains(QString::fromLatin1(c.firstPageHas))) << int(c.range);
    }
    // A block of cells: rows 2 to 3 of column 2 only.
    grid.Print().range = PrintRange::CellRange;
    grid.Print().copies = 1;
    // The order is first column, first row, last column, last row.
    grid.Print().block = {2, 2, 2, 3};
    const QString text = PdfText(PrintToPdf(QStringLiteral("block.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rider2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rider3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Rider4")));
    EXPECT_FALSE(text.contains(QStringLiteral("16.5")));
    // Before anything is filled, a data-only print is the header alone.
    Spread empty;
    empty.Print().header = QStringLiteral("/cBalance Detail");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("empty.pdf")));
    // A sheet with nothing filled in still prints one page, which carries the header.
    EXPECT_EQ(empty.PrintSheet(printer), 1);
    EXPECT_TRUE(PdfText(dir.filePath(QStringLiteral("empty.pdf"))).contains(QStringLiteral("Balance Detail")));
}

TEST_F(GridPrint, HiddenColumnsAndSpansPrintAsShown)
{
    SpreadSheet& s = grid.Sheet();
    // The 16.5 in row 1 stands in this column, so finding it on page 1 would mean the hidden
    // column was printed.
    s.SetColHidden(3, true);
    // The span covers rows 1 and 2 of column 4; the count of 1 below shows that its text is drawn
    // for the span and not again for each covered row.
    s.AddCellSpan(4, 1, 1, 2);
    s.SetText(4, 1, QStringLiteral("Merged"));
    grid.Print().range = PrintRange::PageRange;
    grid.Print().pageStart = grid.Print().pageEnd = 1;
    const QString text = PdfText(PrintToPdf(QStringLiteral("hidden.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("16.5")));
    EXPECT_EQ(text.count(QStringLiteral("Merged")), 1);
}

} // namespace
