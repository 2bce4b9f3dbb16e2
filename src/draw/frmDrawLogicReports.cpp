// The draw screen's "Draw Reports" tab: the column chooser, Calc of the draw sheet and its export.
#include "draw/frmDrawLogic.h"

#include "draw/DrawExport.h"
#include "draw/DrawSheetColumns.h"
#include "draw/DrawSheetData.h"
#include "draw/rptDraw.h"
#include "core/Module1.h"
#include "platform/Values.h"
#include "platform/report/Export.h"

namespace {
// Columns of the scope list fpSpread4. The kind is read from the text of its column, the index
// from the tag on the name.
constexpr int kScopeName = 1, kScopeKind = 2;

QStringList Texts(const Choice& list)
{
    QStringList texts;
    for (const ListItem& item : list.items) texts << item.text;
    return texts;
}
} // namespace

// Replaces m_oTotal when the previous-times item is among the chosen columns. Otherwise, or when
// the read fails, the totals already held stay. A new shared recordset is made each time, so a
// report still holding the older one keeps its own rows.
ActionResult frmDrawLogic::ReadPrevGoTotals(qint64 raceId, const QStringList& selected)
{
    if (!selected.contains(DrawSheet::PrevTimesItem)) return ActionResult::Done();
    ActionResult read;
    Recordset totals = DrawSheet::LoadPrevGoTotals(raceId, m_oEvent->EventId, &read);
    if (!read) return read;
    m_oTotal = std::make_shared<const Recordset>(std::move(totals));
    return read;
}

bool frmDrawLogic::cmdAddDisplay_Click() { return DrawSheet::AddDisplay(fields.lstSource, fields.lstDisplay); }

bool frmDrawLogic::cmdRemoveDisplay_Click() { return DrawSheet::RemoveDisplay(fields.lstDisplay, fields.lstSource); }

// Turns the screen's choices into one request for both Calc and the Excel export, so the two read
// them alike. It is empty when no race or event is loaded or no scope row is selected.
std::optional<DrawSheet::Request> frmDrawLogic::OutputRequest() const
{
    const Grid::SpreadSheet& list = m_sheets.fpSpread4;
    const int row = list.SelectedRow();
    const qint64 raceId = RaceId();
    if (raceId <= 0 || !m_bEventLoaded || row < 1 || row > list.MaxRows()) return std::nullopt;
    DrawSheet::Request request;
    request.raceId = raceId;
    request.showName = fields.cbxRace.Text();
    // A bare pointer into m_oEvent, so the request must be used before another event is loaded.
    request.event = m_oEvent.get();
    request.scopeKind = Values::ToInt(list.Text(kScopeKind, row));
    request.scopeIndex = static_cast<int>(list.TagValue(kScopeName, row));
    // Even is looked at first, then odd; with neither set, all entries are taken.
    request.parity = fields.optEven ? DrawSheet::Parity::Even : fields.OptOdd ? DrawSheet::Parity::Odd : DrawSheet::Parity::All;
    request.sortByName = fields.optSortName;
    request.customHeader = fields.txtCustomHeader;
    return request;
}

// Builds the rows, reads the totals, runs the report and then keeps it in m_rptDraw for the HTML
// export. A declined request returns before anything is touched, so an earlier report stays.
ActionResult frmDrawLogic::cmdDrawCalc_Click()
{
    const std::optional<DrawSheet::Request> request = OutputRequest();
    if (!request) return ActionResult::Declined();
    const qint64 raceId = request->raceId;

    fields.lblWorking = QStringLiteral("Retreiving results...");
    fields.lblWorkingVisible = true;
    // The host is told before the build starts, so that the label can show while the work goes on.
    if (m_host.ShowWorking) m_host.ShowWorking();

    DrawSheet::Data data = DrawSheet::Build(*request);
    fields.lblWorkingVisible = false;
    // A failed read or an empty scope leaves no sheet to stand for this one.
    if (!data.result || data.rows.RecordCount() == 0) m_rptDraw.reset();
    if (!data.result) return data.result;
    if (data.rows.RecordCount() == 0) {
        return ActionResult::Failed(QStringLiteral("No entries to show for this selection."));
    }

    const QStringList selected = Texts(fields.lstDisplay);
    if (const ActionResult read = ReadPrevGoTotals(raceId, selected); !read) {
        // The rows were read but the totals were not, so the earlier report is dropped here as
        // well; otherwise an export would write a sheet that does not match the screen.
        m_rptDraw.reset();
        return read;
    }

    auto report = std::make_shared<rptDraw>();
    // The rows move into the report, so data.rows must not be read after this. The empty check has
    // to come before it.
    report->m_oRS = std::move(data.rows);
    report->m_oTotal = m_oTotal;
    report->header = data.header;
    report->flags = DrawSheet::FlagsOf(selected);
    report->sortByName = request->sortByName;
    report->Run();
    // Stored after Run, so m_rptDraw is not set to a report that has not been run.
    m_rptDraw = std::move(report);
    return ActionResult::Done();
}

ActionResult frmDrawLogic::cmdExport_Click()
{
    if (fields.optAdvExcel) return ExportDrawExcel();
    if (fields.optHtml) return ExportDrawHtml();
    return ActionResult::Declined();
}

// Leaves m_rptDraw alone, so an Excel export does not change what the HTML export writes.
ActionResult frmDrawLogic::ExportDrawExcel()
{
    // Always a fresh sheet of what the screen now shows, never the last Calc's.
    const std::optional<DrawSheet::Request> request = OutputRequest();
    if (!request) return ActionResult::Declined();
    const DrawSheet::Data data = DrawSheet::Build(*request);
    if (!data.result) return data.result;
    const QStringList selected = Texts(fields.lstDisplay);
    // The totals rebuilt here are the ones the next Calc hands on.
    if (const ActionResult read = ReadPrevGoTotals(request->raceId, selected); !read) return read;
    // The order of the chosen columns is passed on as the display list has it. The totals pointer
    // may be null when none have been read.
    const DrawExport::Sheet sheet = DrawExport::Cells(data.rows, selected, m_oEvent->EventFormat, m_oTotal.get());
    return DrawExport::WriteBook(sheet, Module1::OutputPath);
}

// Works from the kept report and not from the screen, so a column or scope changed since Calc has
// no effect here.
ActionResult frmDrawLogic::ExportDrawHtml()
{
    fields.lblExpCnt.clear();
    if (m_host.ShowExportCount) m_host.ShowExportCount();
    // The sheet as the last Calc of this event made it; a later load drops it.
    if (!m_rptDraw || !m_rptDraw->Pages())
        return ActionResult::Failed(QStringLiteral("There is no draw sheet to export yet: press Calc first."));
    const ActionResult done =
        Report::ExportHtml(m_rptDraw->Pages().get(), Module1::OutputPath, QStringLiteral("Draw"), [this](int page, int pages) {
            // Called with the page and the page total, giving for instance " Exporting 2 of 5".
            fields.lblExpCnt = QStringLiteral(" Exporting %1 of %2").arg(page).arg(pages);
            if (m_host.ShowExportCount) m_host.ShowExportCount();
        });
    // On failure the label keeps the last page reached and does not turn to "Complete."
    if (!done) return done;
    fields.lblExpCnt = QStringLiteral("Complete.");
    return done;
}
