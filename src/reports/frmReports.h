#pragma once
// The reports page: five tabs; "Standings" holds the filter panel, the viewer and the export.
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
namespace Report {
class ReportViewer;
}

class frmReports : public Page {
    Q_OBJECT
public:
    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;
    void Form_Activate() override;

    frmReportsLogic& Logic() { return *m_logic; }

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

private:
    QWidget* StandingsTab();
    void Show();
    void Take();

    std::unique_ptr<frmReportsLogic> m_logic;
};
