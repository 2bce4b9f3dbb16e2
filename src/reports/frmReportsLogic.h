#pragma once
// The reports page without its widgets: the lists it fills once at load, the display chooser, the
// top-n switch, "Calculate" and "Export" of the standings; the catalogue's tree and "Go"; the grids
// of points by team and by individual; the fee report page.
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/report/Page.h"
#include "reports/ReportCatalogue.h"
#include "reports/Standings.h"
#include "reports/TopN.h"

#include <QString>
#include <functional>
#include <memory>

namespace Grid {
class SpreadSheet;
}
namespace Report {
class BandedReport;
}

class frmReportsLogic {
public:
    // What the logic needs of the window: show a progress caption at once.
    struct Host {
        std::function<void(const QString&)> ShowWorking;
        std::function<void(const QString&)> ShowExportCount;
        // Prints the page the fee tab's browser shows, without a dialog.
        std::function<ActionResult()> PrintPage;
    };

    struct Fields {
        Choice cbxTeamRace, cbxIndivRace, cbxShows2, cbxRptShows;
        QString txtTopn = QStringLiteral("0"), txtEarningsNo = QStringLiteral("0");
        Choice cbxStandAssoc, cbxStandYear, cbxStandRace, cbxStandCategory, cbxStandRating, cbxStandDivision;
        Choice cbxPosition, cbxStandState, cbxTeam;
        Standings::Sort sort = Standings::Sort::Points;
        Choice lstSource, lstDisplay;
        QString txtCustomHeader;
        QString lblWorking, lblExpCnt;
        bool optExcel = false, optHtml = false;
        TopN::Mode mode;
        // "Standard": the tree as loaded, the event list and whether it is enabled.
        std::vector<ReportCatalogue::Node> TreeView1;
        Choice cbxRptEvents;
        bool cbxRptEventsEnabled = true;
        QString cbxRptEventsText;
        bool chkByName = false;
        QString WebBrowser3File; // the fee page shown; empty for the empty page
    };

    explicit frmReportsLogic(Host host = {}) : m_host(std::move(host)) {}

    Fields fields;

    void Form_Load();
    // The display chooser: the current entry to the end of the other list; "Name" stays.
    void cmdAddDisplay_Click();
    void cmdRemoveDisplay_Click();
    // Either top-n input's text changed.
    void txtTopn_Change();
    void txtEarningsNo_Change();
    // The standings of the panel's values; on failure the report is cleared and the reason told.
    ActionResult cmdEventStandings_Click();
    ActionResult cmdExport_Click();

    // The report "Calculate" built last and its pages; null before or after a failed calculation.
    std::shared_ptr<const Report::Document> Pages() const { return m_pages; }
    // How many times the class list was rebuilt (a test of the switch reads it).
    int ClassListBuilds() const { return m_classBuilds; }

    Standings::Inputs Inputs() const;

    // "Standard": the catalogue's rows, its tree, the show's events, the clicked node, "Go".
    void cbxRptShows_Click();
    void TreeView1_NodeClick(const QString& key);
    QString ReportNode() const { return m_oReportNode; } // the key clicked last; empty before a click
    // Makes the chosen report; a failure is told and the viewer keeps its report.
    ActionResult cmdCreateReport_Click();
    std::shared_ptr<const Report::Document> CatalogueReport() const { return m_catalogue; }

    // "Team" and "Individual": fill the grid the window hands over; print it.
    ActionResult cmdTeam_Click(Grid::SpreadSheet& fpSpread2);
    ActionResult cmdCalcIndiv_Click(Grid::SpreadSheet& fpSpread3);
    ActionResult cmdPrintTeam_Click(const Grid::SpreadSheet& fpSpread2);
    ActionResult cmdPrintIndiv_Click(const Grid::SpreadSheet& fpSpread3);

    // "Fees": the show's fees as check boxes; the page of the ticked ones; its print.
    ActionResult cbxShows2_Click(Grid::SpreadSheet& fpFees);
    ActionResult cmdFees_Click(const Grid::SpreadSheet& fpFees);
    ActionResult cmdPrintStd_Click();

private:
    void FillClasses(bool withAll);
    void Working(const QString& text);

    ActionResult Told(const ActionResult& r, const QString& title);

    Host m_host;
    std::shared_ptr<const Report::Document> m_pages;
    std::shared_ptr<const Report::Document> m_catalogue;
    QString m_oReportNode;
    int m_classBuilds = 0;
};
