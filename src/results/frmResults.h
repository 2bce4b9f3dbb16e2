#pragma once
// The results window ("Results"): the show list and event tree, the results page or the Go report,
// the points and payouts grid with its division stepper, the payoff worksheet, and the averaging and
// round-robin pages. Widgets only: every handler copies the controls into the logic, runs one action
// and shows the fields again.
#include "core/Page.h"
#include "platform/ListChooser.h"
#include "results/frmResultsLogic.h"

#include <functional>
#include <memory>

class PageBrowser;
class frmResultsAverage;
class frmResultsRoundRobin;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace Grid {
class Spread;
}
namespace Platform {
class DateBox;
}

class frmResults : public Page {
    Q_OBJECT
public:
    explicit frmResults(QWidget* parent = nullptr);
    ~frmResults() override;

    void Form_Activate() override;

private:
    void Build();
    void Connect();
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();
    void ShowTree();

    QTabWidget* vaTabPro1 = nullptr; // Results, Average, Round Robin
    QTabWidget* vaTabPro2 = nullptr; // Results, Payouts && Points, Payoffs
    QListWidget* lstShows = nullptr;
    QTreeWidget* trvEvents = nullptr;
    QLabel* lblLoading = nullptr;
    ListChooser m_columns; // the column choice: lstShowItems, ">", "<", lstShowDisplay
    QListWidget *lstShowItems = nullptr, *lstShowDisplay = nullptr;
    QRadioButton *optRank = nullptr, *optDraw = nullptr;
    QCheckBox *chkGoReport = nullptr, *chkUseOn = nullptr;
    QLineEdit* txtTitle = nullptr;
    QPushButton *cmdRecalc = nullptr, *cmdPrint = nullptr, *cmdExportResults = nullptr;
    QStackedWidget* resultsArea = nullptr;
    PageBrowser* WebBrowser1 = nullptr;
    Grid::Spread* vaspread2 = nullptr;
    QLabel* lblSelectDivision = nullptr;
    QLineEdit* txtNoOfDivisions = nullptr;
    QWidget* UpDown1 = nullptr;
    QToolButton *upDownUp = nullptr, *upDownDown = nullptr;
    Grid::Spread* fpSpread6 = nullptr;
    Grid::Spread* fpPp = nullptr;
    QPushButton *cmdPrintPP = nullptr, *cmdApply = nullptr, *cmdExportOFX = nullptr;
    Grid::Spread* fpSpread1 = nullptr;
    // The averaging and round-robin pages, in their own files.
    frmResultsAverage* average = nullptr;
    frmResultsRoundRobin* robin = nullptr;
    // Hidden fields of the chosen node.
    QLabel *lblEvent = nullptr, *lblFormat = nullptr, *lblAmt = nullptr, *lblNoOfContest = nullptr, *lblNoOfJudges = nullptr,
           *lblNoOfEntries = nullptr, *lblMaxDiv = nullptr, *lblRaceId = nullptr, *lblEventId = nullptr;

    std::unique_ptr<frmResultsLogic> m_logic;
    std::vector<ResultsTreeNode> m_shownTree;
    int m_shownPage = -1;
};
