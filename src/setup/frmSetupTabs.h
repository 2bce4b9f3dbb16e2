#pragma once
// The event tabs of the setup page: every control of the seven tabs, built and laid out, with no
// handler connected and every list empty. The page keeps the struct and wires the controls.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace Grid {
class Spread;
}
namespace Platform {
class DateBox;
}

struct frmSetupTabs {
    QTabWidget* vaTabPro1 = nullptr;

    // "General": the event's fields, formats and positions at the left.
    QComboBox* cbxEvents = nullptr; // editable
    Platform::DateBox* dtEventDate = nullptr;
    QComboBox* cbxStdFormat = nullptr;
    QComboBox* cbxFormat = nullptr;
    QPushButton* cmdSetDivision = nullptr;
    QComboBox* cbxStock = nullptr;
    QLineEdit* mskCap = nullptr;
    QLineEdit* mskEventEntriesCnt = nullptr;
    QLineEdit* mskIndivCap = nullptr;
    QLineEdit* mskNoofContestants = nullptr;
    QLineEdit* mskRakeAfter = nullptr;
    QLineEdit* mskAmt = nullptr;
    QComboBox* cbxCategory = nullptr;
    QComboBox* cbxAssoc = nullptr;
    Grid::Spread* fpPositions = nullptr;
    QPushButton* cmdAddDesc = nullptr;
    QPushButton* cmdRemoveDesc = nullptr;
    QCheckBox* optEntryDraw = nullptr;
    // "General", at the right: handicaps, carry-over sources, receipt.
    QCheckBox* chkHandicaps = nullptr;
    Grid::Spread* fpSpread2 = nullptr;
    QPushButton* cmdAddHandicap = nullptr;
    QPushButton* cmdRemoveHandicap = nullptr;
    QListWidget* cbxCarryOverEvent = nullptr; // several entries may be selected
    QCheckBox* chkEventReceipt = nullptr;

    // "Gos": the shown event, its sources, its next-go rules, new gos and averages.
    QLabel* lblGoEvent = nullptr;
    QLabel* lblFirstGo = nullptr;
    QLabel* lblSrcEventId = nullptr; // hidden
    QLabel* Label30 = nullptr;
    Grid::Spread* fpGos = nullptr;
    QCheckBox* chkAdvance = nullptr;
    QCheckBox* chkOk = nullptr;
    QCheckBox* chkNt = nullptr;
    QCheckBox* chkValid = nullptr;
    QCheckBox* chkValidEach = nullptr;
    QCheckBox* chkNextAll = nullptr;
    QCheckBox* chkTopN = nullptr;
    QCheckBox* chkTopPer = nullptr;
    QLineEdit* txtNextNum = nullptr;
    QRadioButton* OptLowToHigh = nullptr;
    QRadioButton* OptHightoLow = nullptr;
    QRadioButton* OptRandom = nullptr;
    QRadioButton* OptOrig = nullptr;
    QRadioButton* OptRev = nullptr;
    QCheckBox* optHandicap = nullptr;
    QCheckBox* chkStock = nullptr;    // hidden
    QCheckBox* chkPosition = nullptr; // hidden
    QCheckBox* chkEntry = nullptr;    // hidden
    QLineEdit* txtGoCnt = nullptr;
    QPushButton* cmdCreateGo = nullptr;
    QLineEdit* txtAverages = nullptr;
    QPushButton* cmdAverages = nullptr;

    // "Rot && Perf".
    Grid::Spread* fpSections = nullptr;
    QPushButton* cmdAddSection = nullptr;
    QPushButton* cmdRemoveSection = nullptr;
    QToolButton* cmdSectionUp = nullptr;
    QToolButton* cmdSectionDn = nullptr;
    Grid::Spread* fpPerfs = nullptr;
    QPushButton* cmdAddPerf = nullptr;
    QPushButton* cmdRemovePerf = nullptr;
    QToolButton* cmdPerfUp = nullptr;
    QToolButton* cmdPerfDn = nullptr;

    // "Judging".
    QLineEdit* mskNoOfJudges = nullptr;
    QComboBox* cbxJudgeFormat = nullptr;
    QLineEdit* txtDiscard = nullptr;

    // "P && P". The division selector (label, number, arrows) shows for division events only.
    Grid::Spread* fpSpread3 = nullptr;
    QPushButton* cmdAddRow = nullptr;
    QPushButton* cmdDelRow = nullptr;
    QLabel* lblSelectDivision = nullptr;
    QLineEdit* txtNoOfDivisions = nullptr; // read-only
    QWidget* UpDown1 = nullptr;            // holds the two arrows
    QToolButton* cmdDivisionUp = nullptr;  // the previous division
    QToolButton* cmdDivisionDn = nullptr;  // the next division

    // "Sponsor".
    QLineEdit* txtEventSponsor = nullptr;

    // "Duplicate".
    QLineEdit* txtEventName = nullptr;
    QCheckBox* chkCopy = nullptr;
    QCheckBox* chkTeamNumber = nullptr;
    QCheckBox* chkTimeScore = nullptr;
    QCheckBox* chkDraw = nullptr;
    QCheckBox* chkEntryOrder = nullptr;
    QCheckBox* chkOrigDrawOrder = nullptr;
    QCheckBox* chkReverseOrder = nullptr;
    QPushButton* cmdCopy = nullptr;
    QLabel* lblWorkingGo = nullptr;

    // Creates the tab control as a child of parent; the caller places it in its layout.
    static frmSetupTabs Build(QWidget* parent);
};
