// The calculation of the chosen node, and what is made from it: the Excel export and the prints.
#include "results/frmResultsLogic.h"

#include "core/Module1.h"
#include "core/ReadWatch.h"
#include "model/EventFormat.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Values.h"
#include "platform/XlsxBook.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"
#include "results/PayoffSheet.h"
#include "results/PayoutGrid.h"
#include "results/ResultEntryLoader.h"
#include "results/ResultsWriter.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// Shared by the Go report and the points and payouts prints, which differ only in job name and
// header. The job name is kept in the settings because both callers also pass it to PrintSheet
// separately.
Grid::PrintSettings GridPrint(const QString& jobName, const QString& header)
{
    Grid::PrintSettings ps;
    ps.jobName = jobName;
    ps.header = header;
    ps.abortMessage = QStringLiteral("Printing - Click Cancel to quit");
    ps.colHeaders = true;
    ps.color = true;
    ps.border = ps.gridLines = ps.rowHeaders = ps.shadows = false;
    ps.range = Grid::PrintRange::All;
    ps.useDataMax = true;
    ps.marginTop = ps.marginBottom = 1440;
    ps.marginLeft = ps.marginRight = 720;
    return ps;
}

} // namespace

// Reads the number of contestants from its label, so LoadNode must have filled that first. Column
// 2, the team money, is hidden when a team is a single contestant; column 7 shows only for pen
// formats, and column 10 is hidden for division formats.
void frmResultsLogic::SetColumnsFor(const QString& format)
{
    Grid::SpreadSheet& pp = m_sheets.fpPp;
    pp.SetColHidden(2, Values::Val(fields.lblNoOfContest) == 1);
    pp.SetColHidden(7, !EventFormat::IsPen(format));
    pp.SetColHidden(10, EventFormat::IsDivisions(format));
}

ActionResult frmResultsLogic::cmdRecalc_Click()
{
    if (m_sNodeType.isEmpty()) return ActionResult::Declined();
    // Read again: another workstation may have recorded runs since the node was chosen.
    const ReadWatch watch;
    // A failure also empties m_sNodeType, so another recalculation is declined until a node is
    // chosen again.
    if (!LoadNode(m_node)) {
        ClearNode();
        return watch.Failed(Messages::EventUnread);
    }
    return CalcResults();
}

// Ranks or draw-orders the loaded event, carries its entries into m_state, then writes the page or
// the Go report and refreshes the payoff sheet. A failure does not stop the later steps; the
// outcomes are gathered and the first failure is returned at the end.
ActionResult frmResultsLogic::CalcResults()
{
    if (m_sNodeType.isEmpty()) return ActionResult::Declined(); // no node chosen
    clsEvent& ev = *m_event;
    Loading(QStringLiteral("Loading Results.  Please Wait..."));
    ActionResult ranked = ActionResult::Done();
    // Kept apart from the option itself, which the user may switch before the next calculation.
    m_bDrawOrderShown = fields.optDraw;
    if (fields.optDraw)
        ev.SRDraw();
    else
        ranked = ev.CalcRanking(ev.EventAverage || fields.chkUseOn);
    // The count is shown (and the window repainted) a few times a second, not for every tenth entry.
    QElapsedTimer counted;
    counted.start();
    const ActionResult carried = ResultEntryLoader::LoadResultEntries(ev, m_state, [&](int i) {
        // Entry 0 is always announced; after that a caption appears only when 100 ms have passed
        // since the last one.
        if (i > 0 && counted.elapsed() < 100) return;
        counted.restart();
        Loading(QStringLiteral("Loading Entries: ") + QString::number(i) + QStringLiteral(".  Please Wait..."));
    }, ResultRuns::LoadsHorseNames(m_node));
    // Taken from the same event that was just ranked, so Apply has something to compare the node's
    // current runs with.
    m_runsUsed = ResultRuns::Of(ev);

    fields.fpPpVisible = false;
    PayoutGrid::Empty(m_sheets.fpPp);
    // Back to a single division with the stepper hidden; only a division format raises these again
    // further down.
    fields.lblMaxDiv = QStringLiteral("1");
    fields.divisionStepperVisible = false;
    QStringList selected;
    for (const ListItem& item : fields.lstShowDisplay.items) selected << item.text;
    // The flags and titles are copied into m_state before a writer is made, as the later page
    // rewrite and the Excel export work from m_state too.
    m_state.flags = ColumnFlags::FromSelected(selected);
    m_state.ShowName = fields.lstShows.Text();
    m_state.CustomTitle = fields.txtTitle;
    m_state.NoOfJudges = Values::ToInt(fields.lblNoOfJudges);
    m_state.EventAverage = ev.EventAverage;
    m_state.EventHandicaps = ev.EventHandicaps;
    m_state.m_bNeedFastest = false;

    ActionResult page = ActionResult::Done();
    if (fields.chkGoReport) {
        fields.WebBrowser1Visible = false;
        // LoadNode puts the event's own format back into this label when the node is read again.
        fields.lblFormat = QStringLiteral("GO");
        // The window repaints now and then while a long report adds up its totals.
        QElapsedTimer shown;
        shown.start();
        m_goReport.Run(m_iShowId, m_iEventId, m_sheets.vaspread2, [&](int) {
            if (shown.elapsed() < 100) return;
            shown.restart();
            if (m_host.Yield) m_host.Yield();
        });
    } else {
        fields.WebBrowser1Visible = true;
        const QString format = fields.lblFormat;
        SetColumnsFor(format);
        if (EventFormat::IsDivisions(format)) {
            // The splits must be in m_state before the writer is built on it.
            ResultsWriter::ReadSplits(m_state, m_event->ShowId, m_event->EventId, format);
            // Has to follow SetColumnsFor, which would show column 2 again for teams of two or
            // more.
            m_sheets.fpPp.SetColHidden(2, true);
        }
        // Given the grid, the writer can fill the points and payouts along with the page;
        // RewritePage passes none and so leaves the grid alone.
        ResultsWriter writer(m_state, Module1::OutputPath, &m_sheets.fpPp);
        // For a format the writer does not handle, page stays Done and the browser keeps its file.
        if (writer.WriteFormat(format, OutputMode::Html)) {
            page = writer.PageWritten();
            if (page) {
                fields.WebBrowser1File = writer.ResultsFile();
                ++fields.WebBrowser1Version;
            }
        }
        if (EventFormat::IsDivisions(format)) {
            Recordset rs = ModelSql::Query(QStringLiteral("select count(*) from EventDivisions where RaceId = ? and EventId = ?"),
                                           {ev.ShowId, ev.EventId});
            // This is the upper limit UpDown1_DownClick checks: a count of 3 lets the stepper
            // reach division 3.
            fields.lblMaxDiv = QString::number(rs.RecordCount() > 0 ? Values::ToInt(rs.Value(0)) : 0);
            fields.divisionStepperVisible = true;
        }
    }

    fields.fpPpVisible = true;
    Loading(QString());
    // The payoff sheet's formulas are worked out once, with every input in.
    m_sheets.fpSpread1.SetAutoCalc(false);
    // The entry count and the amount come from the labels, then Load adds what is stored for the
    // event, all before calculation is switched on again.
    m_sheets.fpSpread1.SetText(2, 1, fields.lblNoOfEntries);
    m_sheets.fpSpread1.SetText(2, 3, fields.lblAmt);
    m_sheets.fpSpread1.SetActiveCell(5, 8);
    PayoffSheet::Load(m_sheets.fpSpread1, m_iShowId, m_iEventId);
    m_sheets.fpSpread1.SetAutoCalc(true);

    Grid::SpreadSheet& pp = m_sheets.fpPp;
    // At least one row, so the blocks below are valid for an empty grid as well.
    const int rows = std::max(pp.MaxRows(), 1);
    pp.SetLock(Grid::Block{1, 1, 1, rows}, true);
    // Columns 1 and 6 to 11 are locked, while 2 to 5, with the earnings and points, are not locked
    // here.
    pp.SetLock(Grid::Block{6, 1, 11, rows}, true);
    pp.SetProtect(true);
    // The order sets the priority: a ranking failure is reported before one from carrying the
    // entries, and the page comes last.
    return ActionResult::FirstFailure({ranked, carried, page});
}

ActionResult frmResultsLogic::RewritePage()
{
    // While the Go report stands in the browser's place there is no page to renew.
    if (!fields.WebBrowser1Visible) return ActionResult::Done();
    ResultsWriter writer(m_state, Module1::OutputPath);
    if (!writer.WriteFormat(fields.lblFormat, OutputMode::Html)) return ActionResult::Done();
    // After a failed write the file name and version stay as they were, so the window is not told
    // to load a new page.
    if (!writer.PageWritten()) return writer.PageWritten();
    fields.WebBrowser1File = writer.ResultsFile();
    ++fields.WebBrowser1Version;
    return ActionResult::Done();
}

// Outputs -------------------------------------------------------------------------------------------

ActionResult frmResultsLogic::cmdExportResults_Click()
{
    const QString path = QDir(Module1::OutputPath).filePath(kExcelFile);
    XlsxBook book(path);
    ResultsWriter writer(m_state, Module1::OutputPath);
    writer.SetWorkbook(&book);
    // The writer puts its first line in row 1 of the workbook.
    writer.ExcelRow = 1;
    writer.WriteFormat(fields.lblFormat, OutputMode::Excel);
    const ActionResult written = book.Close();
    // The workbook is opened only after Close has reported success; otherwise the failure goes
    // back to the caller.
    if (!written) return written;
    Desktop::OpenWorkbook(path);
    return written;
}

ActionResult frmResultsLogic::cmdPrint_Click()
{
    // The same flag that switches between page and Go report decides what is printed. Without a
    // PrintPage in the host, printing the page is declined.
    if (fields.WebBrowser1Visible) return m_host.PrintPage ? m_host.PrintPage() : ActionResult::Declined();
    const Grid::PrintSettings ps = GridPrint(QStringLiteral("Go Report"), QStringLiteral("/cGo Report/rPage #/p/n"));
    Grid::PrintSheet(m_sheets.vaspread2, ps, Module1::OutputPath, ps.jobName);
    return ActionResult::Done();
}

ActionResult frmResultsLogic::cmdPrintPP_Click()
{
    // m_event is never null here, since the constructor, ClearNode and LoadNode each put a new
    // event in place.
    const QString header = QStringLiteral("/cPoints & Payouts for ") + m_event->EventName + QStringLiteral("/rPage #/p/n")
                           + QStringLiteral("/cPrinted on: ") + Values::ShortDate(Clock::Now().date());
    const Grid::PrintSettings ps = GridPrint(QStringLiteral("Points & Payouts"), header);
    Grid::PrintSheet(m_sheets.fpPp, ps, Module1::OutputPath, ps.jobName);
    return ActionResult::Done();
}
