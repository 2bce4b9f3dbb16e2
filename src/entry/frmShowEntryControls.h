#pragma once
// Every control of the Show Entry screen's "Entries" tab, built and laid out, with no handler
// connected and every list empty; the other three tabs' places. The screen keeps the struct and
// wires the controls.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTabWidget;
class QWidget;

namespace Grid {
class Spread;
}

struct frmShowEntryControls {
    QTabWidget* tabs = nullptr; // "Entries", "Fees && Payments", "Entry Reports", "Entry Detail"
    QWidget* feesTab = nullptr;
    QWidget* reportsTab = nullptr;
    QWidget* detailTab = nullptr;

    // Show and events.
    QComboBox* cbxRace = nullptr;
    Grid::Spread* fpSpread9 = nullptr;

    // The basic entry panel.
    QWidget* grpBasic = nullptr;
    Grid::Spread* fpSpread8 = nullptr;
    // The pickers that float over the entry lines; hidden until a cell is clicked.
    QComboBox* cbxName = nullptr; // four columns: Name, City, State, Notes; an OpeningCombo
    QComboBox* cbxHorse = nullptr;
    QComboBox* cbxPosition = nullptr;
    QComboBox* cbxTeam = nullptr;
    QLabel* lblTRating = nullptr;
    QLabel* lblTeamRating = nullptr;
    QLabel* lblEventCap = nullptr;
    QLabel* lblCap = nullptr;
    QPushButton* cmdCarryOver = nullptr;
    QLabel* lblCEntry = nullptr;
    QLabel* lblCName = nullptr;
    QLabel* lblCEvent = nullptr;
    QLabel* lblCStock = nullptr;
    QLineEdit* txtNoOfEntries = nullptr;
    QLabel* lblBaseGroup = nullptr;
    QComboBox* cbxBaseGroup = nullptr;
    QLabel* lblBasePerf = nullptr;
    QComboBox* cbxBasePerf = nullptr;
    QPushButton* cmdAdd = nullptr;

    // The roping entry panel, hidden until a roping event is loaded; [0] the header half, [1] the heeler's.
    QWidget* grpRoping = nullptr;
    struct RoperHalf {
        QLineEdit* txtNumber = nullptr;
        QComboBox* cbxRoper = nullptr; // cbxHeader, cbxHeeler; OpeningCombos
        QLineEdit* txtRating = nullptr;
        QLabel* lblPick = nullptr;
        QLabel* lblDraw = nullptr;
        QLabel* lblTeam = nullptr;
        QLineEdit* txtDraw = nullptr;
        QLineEdit* txtAmt = nullptr;
        QCheckBox* optPaid = nullptr;
    };
    RoperHalf roper[2];
    QLineEdit* txtRopingRatingCap = nullptr;
    QLineEdit* txtRopingMaxEntries = nullptr;
    QLineEdit* txtTotRating = nullptr;
    QLabel* lblRoperGroup = nullptr;
    QComboBox* cbxRoperGroup = nullptr;
    QLabel* lblRoperPerf = nullptr;
    QComboBox* cbxRoperPerf = nullptr;
    QPushButton* cmdAddRoper = nullptr;
    QPushButton* cmdRopCarryOver = nullptr;
    Grid::Spread* fpSpread17 = nullptr;

    // The title line, the entries grid or, while its sheets are built, the progress caption in its
    // place (never both: the caption would take the grid's clicks), the actions.
    QLineEdit* txtName = nullptr;
    QStackedLayout* gridArea = nullptr;
    Grid::Spread* fpSpread10 = nullptr;
    QLabel* lblWorking = nullptr;
    QPushButton* cmdUpdateEntry = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdPrintEntryList = nullptr;
    QPushButton* cmdDrawPot = nullptr;
    QPushButton* cmdRR = nullptr;
    QPushButton* cmdPosCnt = nullptr;
    QPushButton* cmdAssignBackNo = nullptr;
    // The pop-ups, hidden until called.
    QWidget* fraCarryOver = nullptr;
    Grid::Spread* fpSpread12 = nullptr;
    QWidget* fraPosCount = nullptr;
    Grid::Spread* fpSpread11 = nullptr;

    // The event's facts and the hidden holders.
    QLabel* lblNoOfContest = nullptr;
    QLabel* lblAmt = nullptr;
    QLabel* lblAssoc = nullptr;
    QLabel* lblMemberId = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblAssocId = nullptr;
    QLabel* lblEventId = nullptr;
    QLabel* lbleventname = nullptr;
    QLabel* lblCEventId = nullptr;
    QLabel* lblCEventDrawId = nullptr;
    QLineEdit* mskAmt1 = nullptr;

    static frmShowEntryControls Build(QWidget* page);
};
