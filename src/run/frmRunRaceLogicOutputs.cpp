// "Excel" and "Print" under the run grid: the sheet on view, as it stands.
#include "run/frmRunRaceLogic.h"

#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "run/RunGridExport.h"

#include <QDir>

ActionResult frmRunRaceLogic::cmdExcel_Click()
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    const Grid::SpreadSheet& sheet = book.SheetAt(fields.activeSheet);
    ActionResult done = RunGridExport::Write(sheet, Module1::OutputPath);
    // With an empty OutputPath this gives the bare workbook name under ".", so the file opened
    // here is looked for in the working directory.
    const QString workbook =
        QDir(Module1::OutputPath.isEmpty() ? QStringLiteral(".") : Module1::OutputPath).filePath(RunGridExport::kWorkbook);
    // Opened only after a successful write; a failed one shows its message instead, and the caller
    // gets the result either way.
    if (done) Desktop::OpenWorkbook(workbook);
    if (!done) Ask::MsgBox(done.Message, Ask::Buttons::OK, QStringLiteral("Run Event"), Ask::Icon::Warning);
    return done;
}

void frmRunRaceLogic::cmdPrintRun_Click()
{
    Grid::SheetBook& book = m_sheets.fpSpread10;
    RunGridExport::Print(book.SheetAt(fields.activeSheet), Module1::OutputPath);
}
