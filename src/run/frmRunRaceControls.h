#pragma once
// The run page's controls, built in code with the names its handlers and tests find them by.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QWidget;
namespace Grid {
class Spread;
}

struct frmRunRaceControls {
    // The show and its events, with the loaded event's details.
    QComboBox* cbxRace = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLabel *lblDate = nullptr, *lblFormat = nullptr, *lblNoOfContest = nullptr, *lblRakeA = nullptr, *lblRake = nullptr,
           *lblCap = nullptr, *lblJudge = nullptr, *lblNoOfJudges = nullptr, *lblJudgeFormat = nullptr, *lblJudgeDiscard = nullptr;
    QLabel *lblEventName = nullptr, *lblAudit = nullptr;

    // "Results" and "Ranking".
    QTabWidget* vaTabPro1 = nullptr;
    QLineEdit* txtPerfName = nullptr;
    QStackedWidget* gridArea = nullptr; // the grid, or the progress caption behind it
    Grid::Spread* fpSpread10 = nullptr;
    QLabel* lblWorking = nullptr;
    QPushButton *cmdRideIn = nullptr, *cmdRecalc = nullptr, *cmdPrintRun = nullptr, *cmdExcel = nullptr, *cmdManualPush = nullptr;
    QCheckBox* optAutoRank = nullptr;
    Grid::Spread* vaspread2 = nullptr;

    // The entry panel.
    QLabel *lblDrawNumber = nullptr, *lblLeadStatus = nullptr, *lblStock = nullptr;
    QListWidget *lstName = nullptr, *lstStock = nullptr;
    Grid::Spread* fpRank = nullptr;
    QLineEdit* lblCutoffPos = nullptr; // the cutoff position the user types
    QLabel *lblCutoffTime = nullptr, *lblCutoffPen = nullptr, *lblCutoffNeeded = nullptr,
           *lblTimeToBeat = nullptr, *lblTimeToFirst = nullptr;
    QWidget* inputColumn = nullptr; // its fields stand at the tops the logic gives
    QLineEdit *txtTimerTime = nullptr, *txtNoPenned = nullptr, *txtPenaltyTime = nullptr, *msk1 = nullptr;
    QLabel *lblTime = nullptr, *lblScore = nullptr, *lblPenned = nullptr, *lblPenaltyA = nullptr, *lblHandicap = nullptr,
           *lblHandicapCaption = nullptr, *lblFinalTime = nullptr, *lblFT = nullptr, *lblTimeStatus = nullptr;
    QPushButton *cmdJudge = nullptr, *cmdRunNoTime = nullptr, *cmdRunOk = nullptr, *cmdNextUp = nullptr;
    QLabel* lblBio = nullptr;
    QPushButton *cmdViewResults = nullptr, *cmdPenGo = nullptr;

    static frmRunRaceControls Build(QWidget* page);
};
