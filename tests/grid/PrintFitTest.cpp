// Paper reads as the screen does: a printed column holds every text and caption whole, is never
// narrower than the view shows it, and a page never breaks a cell spread over rows or a kept block.
#include "GridWidget.h"

#include "platform/grid/SpreadPrint.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"

#include <QPrinter>
#include <QTemporaryDir>

using namespace Grid;

namespace {

using GridTest::GridWidget;

// Print writes the grid to a PDF, PdfWords reads the words and their places back, and the tests
// compare these with the texts put in and with the layout from PrintLayout. Both sides use Letter
// paper, so the breaks and widths of the layout can be held against the printed file.
class PrintFit : public GridWidget {
protected:
    // The folder and the PDFs in it are deleted with the fixture.
    QTemporaryDir dir;
    QString Print(const QString& name)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        const QString file = dir.filePath(name);
        printer.setOutputFileName(file);
        // ASSERT needs a function returning void, so this only records the failure, and the path
        // is returned even when nothing was printed.
        EXPECT_GT(grid->PrintSheet(printer), 0);
        return file;
    }
    // Comparing the joined list with an empty string makes a failure message show the entries
    // themselves.
    static QString Joined(const QStringList& list) { return list.join(QLatin1Char('\n')); }
};

TEST_F(PrintFit, ColumnsNarrowerThanTheirTextsPrintThemWholeAndAsWideAsOnView)
{
    // The set widths are meant to be too small for the texts. The shown text is what the cell type
    // makes of the value: 1234.5 as currency with two decimals prints as $1,234.50.
    const struct {
        const char* header;
        CellTypePtr type;
        double set;
        QString value;
        const char* shown;
    } columns[] = {
        {"Team Earnings", CellType::Currency(2, 0, 99999999.99), 7, QStringLiteral("1234.5"), "$1,234.50"},
        {"Indiv Earnings", CellType::Currency(2, 0, 99999999.99), 7.25, QStringLiteral("1234.5"), "$1,234.50"},
        {"Points", CellType::Number(2, 0, 100000000), 4.5, QStringLiteral("8"), "8.00"},
        {"All Around Points", CellType::Number(2, 0, 100000000), 5.37, QStringLiteral("12"), "12.00"},
        {"Time", CellType::Number(3), 3, QStringLiteral("15"), "15.000"},
        {"Member #", CellType::Edit(), 6.12, QStringLiteral("8812345"), "8812345"},
    };
    constexpr int cols = int(std::size(columns));
    SpreadSheet& s = grid->Sheet();
    s.SetMaxCols(cols);
    s.SetMaxRows(3);
    for (int c = 1; c <= cols; ++c) {
        // Row 0 is the header row, and sheet columns count from 1 while the table counts from 0.
        s.SetText(c, 0, QString::fromLatin1(columns[c - 1].header));
        s.SetCellType(Block::Col(c), columns[c - 1].type);
        s.SetColWidth(c, columns[c - 1].set);
        for (int r = 1; r <= 3; ++r) s.SetValue(c, r, columns[c - 1].value);
    }
    PrintSettings& ps = grid->Print();
    ps.rowHeaders = ps.border = ps.gridLines = ps.shadows = false;
    ps.header = QStringLiteral("/cPoints & Payouts for Barrels/rPage #/p/n");
    const struct {
        const char* name;
        double headerPoints; // the header row's height: one line, or room for the captions to wrap
    } headerRows[] = {{"one-line header", s.RowHeight(0)}, {"wrapping header", 30}};
    for (const auto& h : headerRows) {
        SCOPED_TRACE(h.name);
        s.SetRowHeight(0, h.headerPoints);
        // Pending events run first, so that the view's column widths are read after it has dealt
        // with the new header height.
        QCoreApplication::processEvents();
        const QString pdf = Print(QString::fromLatin1(h.name) + QStringLiteral(".pdf"));
        EXPECT_EQ(Joined(PdfWords::Overlaps(pdf)), QString());
        const QStringList words = PdfWords::Texts(PdfWords::Read(pdf));
        for (const auto& c : columns) {
            const QString shown = QString::fromLatin1(c.shown);
            // Two columns show $1,234.50, so over three rows that text must be found 3 * 2 = 6
            // times, while 8.00 is found 3 times.
            const auto same = std::count_if(std::begin(columns), std::end(columns), [&](const auto& o) { return shown == QLatin1String(o.shown); });
            EXPECT_EQ(words.count(shown), 3 * same) << c.shown << "\n" << Joined(words).toStdString();
            // A wrapped caption is spread over lines, so its words are looked up one by one; a
            // word broken in the middle would not be found.
            for (const QString& w : QString::fromLatin1(c.header).split(QLatin1Char(' ')))
                EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << Joined(words).toStdString();
        }
        // The view counts columns from 0 and measures in pixels. At 96 pixels and 1440 twips to
        // the inch a pixel is 15 twips, so a column 60 pixels wide needs at least 900 twips on
        // paper.
        const PageLayout layout = grid->PrintLayout(LetterPageTwips(1));
        for (int c = 1; c <= cols; ++c)
            EXPECT_GE(layout.colTwips[std::size_t(c)], grid->View()->columnWidth(c - 1) * 15.0) << columns[c - 1].header;
    }
}

TEST_F(PrintFit, ATextWiderThanThePagePrintsWholeOnItSmaller)
{
    SpreadSheet& s = grid->Sheet();
    s.SetMaxCols(2);
    s.SetMaxRows(2);
    // With no space to wrap at, these 220 letters can only be found as one word if the text was
    // neither cut nor broken.
    const QString wide = QString(220, QLatin1Char('W'));
    s.SetText(1, 1, QStringLiteral("Notes"));
    s.SetText(2, 1, wide);
    s.SetText(2, 2, QStringLiteral("short"));
    PrintSettings& ps = grid->Print();
    ps.rowHeaders = ps.colHeaders = false;
    const QString pdf = Print(QStringLiteral("wide.pdf"));
    const auto words = PdfWords::Read(pdf);
    EXPECT_TRUE(PdfWords::Texts(words).contains(wide));
    EXPECT_EQ(Joined(PdfWords::Overlaps(pdf)), QString());
    // Letter is 612 points wide and a point is 20 twips: a right margin of 720 twips is 36 points,
    // which puts the limit at 576, plus half a point for rounding.
    for (const auto& w : words) EXPECT_LE(w.xMax, 612.0 - ps.marginRight / 20.0 + 0.5) << w.text.left(10).toStdString();
}

TEST_F(PrintFit, APageNeverEndsInsideACellSpreadOverRowsNorInsideAKeptBlock)
{
    SpreadSheet& s = grid->Sheet();
    s.SetMaxCols(2);
    s.SetMaxRows(60);
    for (int r = 1; r <= 60; ++r) {
        s.SetRowHeight(r, 42); // 17 rows to a page: an odd count breaks every two-row cell
        s.SetText(2, r, QStringLiteral("Line%1").arg(r));
    }
    // Blocks of 4 rows, the first two of each one cell: the block's name.
    for (int first = 1; first <= 60; first += 4) {
        // The arguments are column, first row, number of columns and number of rows, so the name
        // covers the first two of the block's four rows.
        s.AddCellSpan(1, first, 1, 2);
        // The first rows 1, 5, 9 and so on become names 1, 2, 3: (5 + 3) / 4 is 2. Sixty rows make
        // 15 blocks.
        s.SetText(1, first, QStringLiteral("Block%1").arg((first + 3) / 4));
    }
    PrintSettings& ps = grid->Print();
    ps.rowHeaders = ps.colHeaders = false;
    const struct {
        // With keepRows at 0 only the spans bind rows together, so a page may start on any odd
        // row; at 4 it may start only on rows 1, 5, 9 and so on.
        const char* name;
        int keepRows;
        int unit; // rows that always share a page, from row 1
    } cases[] = {{"spans only", 0, 2}, {"blocks kept", 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ps.keepRows = c.keepRows;
        const PageLayout layout = grid->PrintLayout(LetterPageTwips(1));
        // On a single page only row 1 would be checked, which passes whatever the break rule does.
        ASSERT_GT(layout.PageCount(), 1);
        for (const PrintPage& page : layout.pages) {
            ASSERT_FALSE(page.rows.empty());
            // A full page of 17 rows would start the next one at row 18, and (18 - 1) % 2 is 1:
            // the break would fall inside a cell spread over two rows.
            EXPECT_EQ((page.rows.front() - 1) % c.unit, 0) << "page " << page.number << " starts at row " << page.rows.front();
        }
        // Each block's name prints once, on the page that holds its rows.
        const QString pdf = Print(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        const auto words = PdfWords::Read(pdf);
        for (int b = 1; b <= 15; ++b) {
            const QString name = QStringLiteral("Block%1").arg(b);
            EXPECT_EQ(PdfWords::Texts(words).count(name), 1) << name.toStdString();
            const int first = (b - 1) * 4 + 1;
            for (const auto& w : words) {
                if (w.text != name) continue;
                // The second row of the block is covered by the name's span, so its own text in
                // column 2 must be on the same page as the name.
                EXPECT_TRUE(PdfWords::Texts(words, w.page).contains(QStringLiteral("Line%1").arg(first + 1))) << name.toStdString();
            }
        }
    }
}

} // namespace
