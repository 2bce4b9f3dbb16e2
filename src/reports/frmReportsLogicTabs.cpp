// The reports page's "Standard", "Team", "Individual" and "Fees" tabs.
#include "reports/frmReportsLogic.h"

#include "core/Module1.h"
#include "platform/Ask.h"
#include "reports/FeeReport.h"
#include "reports/PointsGrids.h"

#include "platform/grid/SpreadSheet.h"

// Hands the result back unchanged and shows a box only for a failure, so a handler can wrap its
// last call in it and return the outcome.
ActionResult frmReportsLogic::Told(const ActionResult& r, const QString& title)
{
    if (!r) Ask::MsgBox(r.Message, Ask::Buttons::OK, title, Ask::Icon::Warning);
    return r;
}

void frmReportsLogic::cbxRptShows_Click()
{
    // Emptied before the index is tested, so that without a chosen show no events of an earlier
    // one remain. EventId settles the order of events with equal EventOrder.
    Choice& events = fields.cbxRptEvents;
    events.Clear();
    if (fields.cbxRptShows.index < 0) return;
    for (Recordset rs = Module1::ExecSql(QStringLiteral("select EventName, EventId from ShowEvents where RaceId = ? order by EventOrder, EventId"),
                                         {fields.cbxRptShows.Data()});
         !rs.Eof(); rs.MoveNext())
        events.Add(rs.Text(0), rs.LongValue(1));
}

void frmReportsLogic::TreeView1_NodeClick(const QString& key)
{
    // Remembered for every node, before the layout is tested, because cmdCreateReport_Click starts
    // from this key.
    m_oReportNode = key;
    // Other nodes leave the event list as it is. A catalogue layout disables it and puts "All" in
    // it as free text, with no current entry.
    if (!ReportCatalogue::IsCatalogueLayout(ReportCatalogue::LayoutOf(key))) return;
    fields.cbxRptEventsEnabled = false;
    fields.cbxRptEventsText = Standings::All;
    fields.cbxRptEvents.index = -1;
}

ActionResult frmReportsLogic::cmdCreateReport_Click()
{
    const ReportCatalogue::Factory* make = ReportCatalogue::FactoryOf(ReportCatalogue::LayoutOf(m_oReportNode));
    // A node without a factory makes "Go" do nothing, and that counts as success.
    if (!make) return ActionResult::Done();
    const ReportCatalogue::Made made = (*make)({fields.cbxRptShows.Data(), Module1::VenueName, fields.cbxRptShows.Text()});
    if (!made.status) return Told(made.status, QStringLiteral("Reports"));
    // A success without pages keeps the earlier document, and the window sees from the unchanged
    // pointer that there is nothing new to show.
    if (made.pages) m_catalogue = made.pages;
    return ActionResult::Done();
}

ActionResult frmReportsLogic::cmdTeam_Click(Grid::SpreadSheet& fpSpread2)
{
    // Without a show the grid is still set up by SetUpTeams before the message; cmdCalcIndiv_Click
    // does the same for its own grid.
    if (fields.cbxTeamRace.index < 0) {
        PointsGrids::SetUpTeams(fpSpread2);
        return Told(ActionResult::Failed(QStringLiteral("Choose a show first.")), QStringLiteral("Team"));
    }
    return Told(PointsGrids::FillTeams(fields.cbxTeamRace.Data(), fpSpread2), QStringLiteral("Team"));
}

ActionResult frmReportsLogic::cmdCalcIndiv_Click(Grid::SpreadSheet& fpSpread3)
{
    if (fields.cbxIndivRace.index < 0) {
        PointsGrids::SetUpIndividuals(fpSpread3);
        return Told(ActionResult::Failed(QStringLiteral("Choose a show first.")), QStringLiteral("Individual"));
    }
    return Told(PointsGrids::FillIndividuals(fields.cbxIndivRace.Data(), fields.chkByName, fpSpread3), QStringLiteral("Individual"));
}

namespace {
ActionResult PrintGrid(const Grid::SpreadSheet& sheet, const QString& title)
{
    // A 0 from PrintSheet is a failure only if the sheet has data: 0 with 12 rows is reported, 0
    // with an empty grid is not.
    if (Grid::PrintSheet(sheet, PointsGrids::PrintOf(title), Module1::OutputPath, title) == 0 && sheet.DataRowCnt() > 0)
        return ActionResult::Failed(QStringLiteral("The printer could not be started."));
    return ActionResult::Done();
}
} // namespace

ActionResult frmReportsLogic::cmdPrintTeam_Click(const Grid::SpreadSheet& fpSpread2)
{
    return Told(PrintGrid(fpSpread2, PointsGrids::TeamTitle), QStringLiteral("Team"));
}

ActionResult frmReportsLogic::cmdPrintIndiv_Click(const Grid::SpreadSheet& fpSpread3)
{
    return Told(PrintGrid(fpSpread3, PointsGrids::IndivTitle), QStringLiteral("Individual"));
}

ActionResult frmReportsLogic::cbxShows2_Click(Grid::SpreadSheet& fpFees)
{
    // Silent, unlike cmdFees_Click: ConnectTabs calls this while the page is being set up, and a
    // database without shows should not raise a message there.
    if (fields.cbxShows2.index < 0) return ActionResult::Done();
    return Told(FeeReport::ListFees(fields.cbxShows2.Data(), fpFees), FeeReport::Title);
}

ActionResult frmReportsLogic::cmdFees_Click(const Grid::SpreadSheet& fpFees)
{
    // Cleared first, so that every failure below leaves an empty path and the window keeps its
    // browser blank.
    fields.WebBrowser3File.clear();
    if (fields.cbxShows2.index < 0) return Told(ActionResult::Failed(QStringLiteral("Choose a show first.")), FeeReport::Title);
    const FeeReport::Written w = FeeReport::Write(fields.cbxShows2.Data(), FeeReport::TickedFees(fpFees), Module1::OutputPath);
    if (!w.status) return Told(w.status, FeeReport::Title);
    fields.WebBrowser3File = w.path;
    return ActionResult::Done();
}

ActionResult frmReportsLogic::cmdPrintStd_Click()
{
    // Without a print callback there is nothing to do; calling the empty function would throw.
    if (!m_host.PrintPage) return ActionResult::Done();
    return Told(m_host.PrintPage(), FeeReport::Title);
}
