#pragma once
// The "Print" dialog without its widgets: the page range and the seven print switches, applied to a
// grid's print settings, and the print itself.
#include <QString>

class QPrinter;
namespace Grid {
class SpreadSheet;
struct PrintSettings;
} // namespace Grid

struct PrintDlgFields {
    bool optAll = true, optSelected = false, optCurrentPage = false, optPages = false;
    QString txtPageFrom = QStringLiteral("1"), txtPageTo = QStringLiteral("1");
    bool pagesEnabled = false; // the two page boxes
    bool chkColHeaders = true, chkRowHeaders = true, chkGridLines = true, chkBorder = true, chkDataOnly = true,
         chkColor = true, chkShadows = true;
};

class frmPrintDlgLogic {
public:
    frmPrintDlgLogic(Grid::SpreadSheet& sheet, Grid::PrintSettings& print);

    PrintDlgFields fields;

    // A range option clicked: the page boxes serve "Pages" only.
    void optRange_Click();
    // A key released in a page box: a text that is no number becomes "1".
    static QString PageBoxKeyUp(const QString& text);
    // Applies the switches and the range to the grid's settings, which keep them, and prints the sheet:
    // on the printer chosen with "Printer Setup" when there is one, else on the program's printer (a PDF
    // in the output folder when none is installed). "Current Page" prints currentPage. The pages printed.
    int PrintSpread(int currentPage, QPrinter* chosen = nullptr);

private:
    Grid::SpreadSheet& m_sheet;
    Grid::PrintSettings& m_print;
};
