#pragma once
// The setup page: the show area, the event list and the event's tabs. Widgets only: every handler
// copies the boxes into the logic, runs one action and shows the fields again.
#include "core/Page.h"
#include "setup/frmSetupLogic.h"
#include "setup/frmSetupTabs.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Grid {
class Spread;
}
namespace Platform {
class DateBox;
}

class frmSetup : public Page {
    Q_OBJECT
public:
    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    void Form_Activate() override;

private:
    void Build();
    void Connect();
    // Each tab's handlers and the boxes the shared copy does not cover, in the tab's own file.
    void ConnectGeneral();
    void ConnectDates();
    void ConnectPayouts();
    void ConnectRotations();
    void ConnectHandicaps();
    void ConnectCopy();
    void ConnectGos();
    void TakeGos();
    void ShowGos();
    void TakeCopy();
    void ShowCopy();
    // Copies every box into the logic's fields, runs the action, shows the fields again.
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();
    void FitShowList();

    QComboBox* cbxRace = nullptr;
    QLineEdit* txtName = nullptr;
    Platform::DateBox* dtDate = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtStartBackNo = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdDuplicate = nullptr;
    QPushButton* cmdDeleteShow = nullptr;
    Grid::Spread* fpFees = nullptr;
    QPushButton* cmdAddFee = nullptr;
    QPushButton* cmdRemoveFee = nullptr;
    Grid::Spread* fpSpread1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QToolButton* cmdUp = nullptr;
    QToolButton* cmdDn = nullptr;
    QPushButton* cmdRemove = nullptr;
    QLabel* lblRaceId = nullptr;
    QLabel* lblEventId = nullptr;
    QLabel* lblMaxDiv = nullptr;
    frmSetupTabs m_tabs;
    std::unique_ptr<frmSetupLogic> m_logic;
};
