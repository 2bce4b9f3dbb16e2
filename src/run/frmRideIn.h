#pragma once
// "Ride Ins": late entries for the event the run page is running. Widgets only; the rules are
// frmRideInLogic's.
#include "run/frmRideInLogic.h"
#include "run/frmRunRaceLogic.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Grid {
class Spread;
}

class frmRideIn : public QDialog {
    Q_OBJECT
public:
    frmRideIn(clsEvent& event, frmRideInLogic::Host host, QWidget* parent = nullptr);
    ~frmRideIn() override;

    frmRideInLogic& Logic() { return *m_logic; }
    // The team-cap box back to "0.0".
    void ClearEvent();

    // Shows the screen modally over the run page, on its event and adding through its adders.
    static void Run(QWidget* runPage, frmRunRaceLogic& run);

private:
    void Build();
    void Connect();
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();
    void PlacePicker();
    bool PickerEvent(QComboBox* box, QObject* watched, QEvent* event);
    void LeavePicker(QComboBox* box, bool tabDown);

    std::unique_ptr<frmRideInLogic> m_logic;
    QGroupBox* grpBasic = nullptr;
    QGroupBox* grpRoping = nullptr;
    Grid::Spread* fpSpread8 = nullptr;
    QLabel *lblTRating = nullptr, *lblTeamRating = nullptr, *lblEventCap = nullptr, *lblCap = nullptr;
    QLabel *lblGroup = nullptr, *lblPerf = nullptr, *lblRoperGroup = nullptr, *lblRoperPerf = nullptr;
    QLineEdit* txtNoOfEntries = nullptr;
    QComboBox *cbxGroup = nullptr, *cbxPerf = nullptr, *cbxRoperGroup = nullptr, *cbxRoperPerf = nullptr;
    QComboBox *cbxName = nullptr, *cbxHorse = nullptr, *cbxPosition = nullptr, *cbxTeam = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdAddRoper = nullptr, *cmdClose = nullptr;
    QLineEdit *txtHeaderNumber = nullptr, *txtHeelerNumber = nullptr, *txtHeaderRating = nullptr, *txtHeelerRating = nullptr;
    QComboBox *cbxHeader = nullptr, *cbxHeeler = nullptr;
    QLabel *lblHeaderPick = nullptr, *lblHeelerPick = nullptr, *lblHeaderDraw = nullptr, *lblHeelerDraw = nullptr;
    QLineEdit *txtHeaderDraw = nullptr, *txtHeelerDraw = nullptr, *txtHeaderAmt = nullptr, *txtHeelerAmt = nullptr;
    QCheckBox *optHeaderPaid = nullptr, *optHeelerPaid = nullptr;
    QLineEdit *fpDoubleSingle5 = nullptr, *fpDoubleSingle6 = nullptr, *txtTotRating = nullptr;
    int m_placedStep = -1;
    bool m_placing = false;
    int m_acting = 0; // Act calls under way: a list an action drops open is as the action left it
};
