#pragma once
// The reports page without its widgets: the lists it fills once at load, the display chooser, the
// top-n switch, "Calculate" and "Export" of the standings.
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/report/Page.h"
#include "reports/Standings.h"
#include "reports/TopN.h"

#include <QString>
#include <functional>
#include <memory>

namespace Report {
class BandedReport;
}

class frmReportsLogic {
public:
    // What the logic needs of the window: show a progress caption at once.
    struct Host {
        std::function<void(const QString&)> ShowWorking;
        std::function<void(const QString&)> ShowExportCount;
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

private:
    void FillClasses(bool withAll);
    void Working(const QString& text);

    Host m_host;
    std::shared_ptr<const Report::Document> m_pages;
    int m_classBuilds = 0;
};
