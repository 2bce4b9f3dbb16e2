#pragma once
// The grid's own print: page settings, header and footer codes, pagination and drawing of pages.
// Pages are laid out and drawn in twips (1440 to the inch) so that paper and preview agree.
#include "platform/grid/SpreadTypes.h"

#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;

namespace Grid {

class SpreadSheet;

enum class PrintRange { All = 0, CellRange = 1, CurrentPage = 2, PageRange = 3 };

struct PrintSettings {
    QString header, footer;       // in header codes, see ParseHeaderCodes
    QString jobName;
    QString abortMessage;         // shown by a printing notice where the platform has one
    int marginLeft = 720, marginRight = 720, marginTop = 720, marginBottom = 720; // twips
    int orientation = 1;          // 1 portrait, 2 landscape
    bool colHeaders = true, rowHeaders = true, border = true, color = false, gridLines = true, shadows = true;
    bool useDataMax = true;       // print only the rows and columns that hold data
    PrintRange range = PrintRange::All;
    Block block;                  // for CellRange
    int pageStart = 1, pageEnd = 1; // for PageRange
    int copies = 1;
    // Rows go in blocks of this many from row 1 (a slip each), every block whole on one page: never
    // split down, and printed smaller rather than split across pages. 0: no blocks.
    int keepRows = 0;
};

// Header and footer codes: "/l", "/c", "/r" put what follows at the left, centre or right; "/n" starts a
// new line; "/p" is the page number and "/pc" the page count; /fz"12" sets the font size in points.
// Any other "/" stands for itself.
struct HeaderPart {
    QString text;
    double points = 0; // 0: the grid's font size
};
struct HeaderLine {
    HeaderPart left, center, right;
};
std::vector<HeaderLine> ParseHeaderCodes(const QString& codes, int page, int pageCount);

struct PrintPage {
    std::vector<int> rows, cols; // data rows and columns on the page, in order (headers drawn besides)
    int number = 1;              // the page's number in the whole sheet's print
};

struct PageLayout {
    QSizeF page;                 // paper size in twips
    std::vector<PrintPage> pages;
    int total = 0;               // pages of the whole print before a range narrows it ("/pc")
    std::vector<double> colTwips; // the width each column prints at, by column number (0 the row headers)
    double scale = 1;            // the grid is drawn at this size (the page header and footer are not)
    int PageCount() const { return static_cast<int>(pages.size()); }
};

QSizeF LetterPageTwips(int orientation);
// Pages down, then across when the columns need more than one page width. Every column prints wide
// enough for its texts; a column (or, with keepRows, a block) wider than the page prints smaller.
// A page never ends inside a cell spread over rows. Range kinds narrow the pages; currentPage serves
// PrintRange::CurrentPage.
PageLayout Paginate(const SpreadSheet& sheet, const PrintSettings& settings, QSizeF pageTwips, int currentPage = 1);
// Draws page index (0-based) of the layout; the painter's unit must be the twip.
void RenderPage(QPainter& painter, const SpreadSheet& sheet, const PrintSettings& settings, const PageLayout& layout,
                int index);
// Prints the sheet on the printer (its page size, the settings' orientation, copies and job name).
// Returns the number of pages printed, 0 when the printer could not be opened.
int PrintSheet(const SpreadSheet& sheet, const PrintSettings& settings, QPrinter& printer, int currentPage = 1);
// The same through the program's printer (Printer::Job): the default printer, else a PDF in outputFolder
// named from fileStem (the job name when empty).
int PrintSheet(const SpreadSheet& sheet, const PrintSettings& settings, const QString& outputFolder,
               const QString& fileStem, int currentPage = 1);

} // namespace Grid
