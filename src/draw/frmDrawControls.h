#pragma once
// Every control of the draw screen, built and laid out, with no handler connected and every list
// empty; the places of the draw outputs' two page tabs. The screen keeps the struct and wires them.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace Grid {
class Spread;
}
namespace Report {
class ReportViewer;
}

struct frmDrawControls {
    QComboBox* cbxRace = nullptr;
    Grid::Spread* fpSpread9 = nullptr;
    QTabWidget* vaTabPro2 = nullptr; // "Draws", "Draw Reports", "Time Sheets && Draw Slips"
    QWidget* reportsTab = nullptr;
    QWidget* slipsTab = nullptr;

    // "Draws": the event's name, the sheet's name, the grid and its captions.
    QLabel* lblEventName = nullptr;
    QLineEdit* txtPerfName = nullptr;
    Grid::Spread* fpSpread10 = nullptr;
    QLabel* lblWorkingA = nullptr;
    QLineEdit* lblStatus = nullptr;

    // The command tabs.
    QTabWidget* vaTabPro1 = nullptr;
    QRadioButton* optRandom = nullptr;
    QRadioButton* optEntered = nullptr;
    QRadioButton* optReverse = nullptr;
    QRadioButton* optUnassign = nullptr;
    QRadioButton* optAllRotDraw = nullptr;
    QPushButton* cmdGoDraw = nullptr;
    Grid::Spread* fpSpread3 = nullptr;
    QLineEdit* txtTeamNo = nullptr;
    QLineEdit* txtEntryId = nullptr;
    QPushButton* cmdAssignTeamNo = nullptr;
    QPushButton* cmdResetTeamNo = nullptr;
    QPushButton* cmdResetTeamToDraw = nullptr;
    QWidget* setsTab = nullptr;
    QPushButton* cmdRotations = nullptr;
    QWidget* updateTab = nullptr;
    QComboBox* cbxName = nullptr; // an OpeningCombo
    QComboBox* cbxHorse = nullptr;
    QWidget* rotPerfsTab = nullptr;
    QComboBox* cbxSection = nullptr;
    QComboBox* cbxPerf = nullptr;

    // The command column.
    QPushButton* cmdVet = nullptr;
    QPushButton* cmdScratch = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdMoveUp = nullptr;
    QPushButton* cmdMoveDn = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QPushButton* cmdSwap = nullptr;
    QLineEdit* txtGoto = nullptr;
    QPushButton* cmdGoTo = nullptr;
    QPushButton* cmdGo = nullptr;
    QWidget* printGroup = nullptr; // "Print" over the draw outputs' buttons; hidden until they are added

    // The set-conflict frame, hidden until called.
    QGroupBox* Frame1 = nullptr;
    Grid::Spread* fpSpread2 = nullptr;

    // The draw outputs' scope list, column lists and options on "Draw Reports".
    Grid::Spread* fpSpread4 = nullptr;
    QListWidget* lstDisplay = nullptr;
    QListWidget* lstSource = nullptr;
    QRadioButton* OptAll = nullptr;
    QRadioButton* optEven = nullptr;
    QRadioButton* OptOdd = nullptr;
    QRadioButton* optSortDraw = nullptr;
    QPushButton* cmdAddDisplay = nullptr;    // ">"
    QPushButton* cmdRemoveDisplay = nullptr; // "<"
    QRadioButton* optSortName = nullptr;
    QLineEdit* txtCustomHeader = nullptr;    // "Title"
    QPushButton* cmdDrawCalc = nullptr;
    QLabel* lblWorking = nullptr;
    Report::ReportViewer* ARViewer21 = nullptr;
    // The export: the button, its two outputs (both may be on) and the progress caption.
    QPushButton* cmdExport = nullptr;
    QCheckBox* optAdvExcel = nullptr;
    QCheckBox* optHtml = nullptr;
    QLabel* lblExpCnt = nullptr;

    static frmDrawControls Build(QWidget* page);
};
