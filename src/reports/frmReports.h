/*
 * Keeps the widgets of a five-tab page as public raw pointers beside one logic object, which holds
 * the page's state. The tab builders create the controls; the handlers made in ConnectTabs mostly
 * copy widget values into the logic's fields, call one logic method and copy the fields back. The
 * builders therefore have to run before ConnectTabs, which dereferences the widgets they made.
 */
#pragma once
// The reports page: five tabs; "Standings" holds the filter panel, the viewer and the export,
// "Standard" the catalogue, "Fees" the fee report page, "Team" and "Individual" their grids.
// Widgets only; frmReportsLogic acts.
#include "core/Page.h"
#include "reports/frmReportsLogic.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class PageBrowser;
namespace Grid {
class Spread;
}
namespace Report {
class ReportViewer;
}

class frmReports : public Page {
    Q_OBJECT
public:
    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;
    void Form_Activate() override;

    // None of these pointers has an initial value, so nothing may touch one before its tab's
    // builder has assigned it.
    QTabWidget* vaTabPro1;
    QLineEdit *txtTopn, *txtEarningsNo, *txtCustomHeader;
    QLabel *lblTopPoints, *lblTopEarnings, *lblAssoc, *lblYear, *lblShows, *lblClass, *lblRating, *lblDivision;
    QComboBox *cbxStandAssoc, *cbxStandYear, *cbxStandRace, *cbxStandCategory, *cbxStandRating, *cbxStandDivision;
    QComboBox *cbxPosition, *cbxStandState, *cbxTeam;
    QRadioButton *optSortPoints, *optSortEarnings, *OptAllPoints, *optSortName;
    QListWidget *lstSource, *lstDisplay;
    QPushButton *cmdAddDisplay, *cmdRemoveDisplay, *cmdEventStandings, *cmdExport;
    QLabel *lblWorking, *lblExpCnt;
    Report::ReportViewer* ARViewer21;
    QCheckBox *optExcel, *optHtml;

    // "Standard"
    QTreeWidget* TreeView1;
    QComboBox *cbxRptShows, *cbxRptEvents;
    QPushButton* cmdCreateReport;
    Report::ReportViewer* ARV;
    // "Fees"
    QLabel* Label6;
    QComboBox* cbxShows2;
    Grid::Spread* fpFees;
    QPushButton *cmdFees, *cmdPrintStd;
    PageBrowser* WebBrowser3;
    // "Team" and "Individual"
    QComboBox *cbxTeamRace, *cbxIndivRace;
    QPushButton *cmdTeam, *cmdPrintTeam, *cmdCalcIndiv, *cmdPrintIndiv;
    QCheckBox *chkByName, *fpBoolean1;
    Grid::Spread *fpSpread2, *fpSpread3, *fpSpread4;

private:
    QWidget* StandingsTab();
    QWidget* StandardTab();
    QWidget* FeesTab();
    QWidget* TeamTab();
    QWidget* IndividualTab();
    void ConnectTabs();
    void ShowTree();
    void Show();
    // Copies fields to widgets with their signals blocked; TakeTabs goes the other way but leaves
    // out cbxRptEvents.
    void ShowTabs();
    void Take();
    void TakeTabs();

    // Sole owner of the logic; the handlers reach it through this pointer.
    std::unique_ptr<frmReportsLogic> m_logic;
};
