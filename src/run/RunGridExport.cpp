/*
 * Turns the grid on view into an .xlsx workbook with a one-line log beside it, and hands the same
 * grid to the printer. Write settles the shown columns once and uses that list for the header and
 * for each row, so headers and values stay in step and hidden rows or columns leave no gap. The
 * workbook is closed before the log is written, because the log line carries the outcome of the
 * close. When both fail, the workbook's failure is the one returned.
 */
#include "run/RunGridExport.h"

#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/XlsxBook.h"
#include "platform/grid/SpreadSheet.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <vector>

namespace RunGridExport {
namespace {

// The columns on view, up to the last that holds a header or a value.
std::vector<int> ShownColumns(const Grid::SpreadSheet& sheet)
{
    // The search runs on to MaxCols and does not stop at a blank header: with data up to column 5
    // and headers in 6 and 8, last becomes 8 and the blank column 7 is kept.
    int last = sheet.DataColCnt();
    for (int col = last + 1; col <= sheet.MaxCols(); ++col)
        if (!sheet.Text(col, 0).isEmpty()) last = col;
    std::vector<int> cols;
    // The list holds sheet columns, and the position in it gives the workbook column: with column
    // 2 of 4 hidden it is {1, 3, 4}, so sheet column 3 lands in workbook column 2.
    for (int col = 1; col <= last; ++col)
        if (!sheet.ColHidden(col)) cols.push_back(col);
    return cols;
}

// The argument order differs between the two sides: the book takes row then column, the sheet
// column then row. A numeric cell holding only blanks takes the text branch, so no number is
// written for it.
void Put(XlsxBook& book, int row, int col, const Grid::SpreadSheet& sheet, int sheetCol, int sheetRow)
{
    const Grid::CellType& type = sheet.TypeOf(sheetCol, sheetRow);
    if (type.IsNumeric() && !sheet.Value(sheetCol, sheetRow).trimmed().isEmpty()) {
        const auto format = type.decimals == 3 ? XlsxBook::Format::Thousandths : XlsxBook::Format::General;
        book.SetNumber(row, col, sheet.Number(sheetCol, sheetRow), format);
    } else {
        book.SetText(row, col, sheet.Text(sheetCol, sheetRow));
    }
}

// The log of the export, replaced each time: one line.
QString WriteLog(const QString& file, const QString& line)
{
    // QSaveFile writes to a temporary file and replaces the old log only in commit(), which also
    // fails after an earlier write error; that is why write() needs no check of its own.
    QSaveFile log(file);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Text)) return log.errorString();
    log.write((line + QLatin1Char('\n')).toUtf8());
    if (!log.commit()) return log.errorString();
    return {};
}

} // namespace

ActionResult Write(const Grid::SpreadSheet& sheet, const QString& folder)
{
    const QString where = folder.isEmpty() ? QStringLiteral(".") : folder;
    QDir().mkpath(where);
    const QDir dir(where);
    const QString path = dir.filePath(kWorkbook);
    const std::vector<int> cols = ShownColumns(sheet);
    int rows = 0;
    ActionResult written;
    {
        XlsxBook book(path, kWorksheet);
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) book.SetText(1, i + 1, sheet.Text(cols[i], 0));
        for (int r = 1; r <= sheet.DataRowCnt(); ++r) {
            // Skipped before the count, so rows + 1 is the next workbook row below the header:
            // with sheet row 2 hidden, sheet rows 1 and 3 go to workbook rows 2 and 3.
            if (sheet.RowHidden(r)) continue;
            ++rows;
            for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
                const Grid::Span* span = sheet.SpanAt(cols[i], r);
                if (span && (span->col != cols[i] || span->row != r)) continue; // covered by a merged value
                Put(book, rows + 1, i + 1, sheet, cols[i], r);
            }
        }
        written = book.Close();
    }
    const QDateTime now = Clock::Now();
    const QString line = QStringList{Values::GeneralDate(now),
                                     QDir::toNativeSeparators(path), kWorksheet,
                                     QStringLiteral("%1 rows, %2 columns").arg(rows).arg(cols.size()),
                                     written ? QStringLiteral("OK") : written.Message}
                             .join(QLatin1Char('\t'));
    const QString logFile = dir.filePath(kLog);
    const QString logError = WriteLog(logFile, line);
    if (!written) return written;
    if (!logError.isEmpty())
        return ActionResult::Failed(QStringLiteral("%1 was written, but its log %2 could not be: %3")
                                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(logFile), logError));
    return ActionResult::Done();
}

Grid::PrintSettings PrintSettings()
{
    Grid::PrintSettings ps;
    ps.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    ps.jobName = QStringLiteral("Results List");
    ps.header = QStringLiteral("/cEntry List/rPage #/p/n");
    ps.border = false;
    ps.colHeaders = true;
    ps.rowHeaders = false;
    ps.gridLines = false;
    ps.color = true;
    ps.shadows = false;
    ps.marginTop = ps.marginBottom = 1440;
    ps.marginLeft = ps.marginRight = 720;
    ps.range = Grid::PrintRange::All;
    ps.useDataMax = true;
    return ps;
}

// The job name reaches PrintSheet twice, inside ps and as the last argument; both come from
// PrintSettings, so it is changed there alone.
int Print(const Grid::SpreadSheet& sheet, const QString& folder)
{
    const Grid::PrintSettings ps = PrintSettings();
    return Grid::PrintSheet(sheet, ps, folder, ps.jobName);
}

} // namespace RunGridExport
