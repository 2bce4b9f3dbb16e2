/*
 * Copies the print choices held in the fields into the grid's print settings and starts the print.
 * The range handler and the key check keep the page boxes in step beforehand, and PrintSpread
 * reads the fields once, when it runs.
 */
#include "entry/frmPrintDlgLogic.h"

#include "core/Module1.h"
#include "platform/Values.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

frmPrintDlgLogic::frmPrintDlgLogic(Grid::SpreadSheet& sheet, Grid::PrintSettings& print) : m_sheet(sheet), m_print(print) {}

void frmPrintDlgLogic::optRange_Click() { fields.pagesEnabled = fields.optPages; }

QString frmPrintDlgLogic::PageBoxKeyUp(const QString& text)
{
    // Whatever parses as a double passes, so "2.5" and "-3" stay as typed, while an empty box
    // becomes "1".
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    return numeric ? text : QStringLiteral("1");
}

int frmPrintDlgLogic::PrintSpread(int currentPage, QPrinter* chosen)
{
    const PrintDlgFields& f = fields;
    Grid::PrintSettings& ps = m_print;
    ps.colHeaders = f.chkColHeaders;
    ps.rowHeaders = f.chkRowHeaders;
    ps.border = f.chkBorder;
    ps.color = f.chkColor;
    ps.gridLines = f.chkGridLines;
    ps.shadows = f.chkShadows;
    ps.useDataMax = f.chkDataOnly;
    if (f.optAll) {
        ps.range = Grid::PrintRange::All;
    } else if (f.optSelected) {
        ps.block = m_sheet.Selection();
        ps.range = Grid::PrintRange::CellRange;
    } else if (f.optCurrentPage) {
        ps.range = Grid::PrintRange::CurrentPage;
    } else {
        // Reached when the three options above are off; optPages itself is not tested. Val and
        // CInt turn the typed text into whole page numbers.
        ps.pageStart = Values::CInt(Values::Val(f.txtPageFrom));
        ps.pageEnd = Values::CInt(Values::Val(f.txtPageTo));
        ps.range = Grid::PrintRange::PageRange;
    }
    if (chosen) return Grid::PrintSheet(m_sheet, ps, *chosen, currentPage);
    return Grid::PrintSheet(m_sheet, ps, Module1::OutputPath, QString(), currentPage);
}
