#pragma once
// Reading the program's output files back the one way every output test reads them: .xlsx
// workbooks from their XML parts (through unzip), printed PDFs through poppler's tools.
#include <QHash>
#include <QRegularExpression> // the printed text is mostly matched by patterns
#include <QStringList>
#include <QString>

namespace OutputFiles {

struct XlsxCell {
    enum class Kind { Number, Text, Boolean, Error };
    Kind kind = Kind::Number;
    QString value;   // a number's stored text ("15.2"), or the string itself
    QString format;  // the number format code, "General" when none was set
    bool formula = false;
};

// One worksheet as the file holds it. Rows and columns count from 1; a cell the file does not
// hold is no cell.
struct XlsxSheet {
    QHash<QString, XlsxCell> cells; // by reference, "C5"
    QHash<int, double> widths;      // column widths set, by column

    const XlsxCell* Cell(int row, int col) const;
    QString At(int row, int col) const; // empty for no cell
    bool IsNumber(int row, int col) const;
    static QString Ref(int row, int col);
};

// The workbook's worksheet names, in order; empty when the file cannot be read.
QStringList XlsxSheetNames(const QString& file);
// Worksheet n of the workbook (from 1); an empty sheet when the file cannot be read.
XlsxSheet ReadXlsx(const QString& file, int sheet = 1);

// The text of a PDF (one page, or all with 0), with word boxes when asked; its page count (-1 when
// it cannot be read).
QString PdfText(const QString& file, int page = 0, bool bbox = false);
int PdfPages(const QString& file);
// The title the PDF carries (its print job's name); empty when it has none.
QString PdfTitle(const QString& file);

} // namespace OutputFiles
