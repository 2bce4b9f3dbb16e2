#pragma once
// The facility page: the buildings list beside the stall map of the selected building. Widgets
// only; frmFacilityLogic acts.
#include "config/frmFacilityLogic.h"
#include "core/Page.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
namespace Grid {
class Spread;
}

class frmFacility : public Page {
    Q_OBJECT
public:
    explicit frmFacility(QWidget* parent = nullptr);
    ~frmFacility() override;

    frmFacilityLogic& Logic() { return *m_logic; }

    QLabel *Label2, *Label17, *lblStallCount, *lblBuildingId, *lblStallCnt;
    Grid::Spread *fpSpread2, *fpSpread1;
    QPushButton* cmdRemove;
    QCheckBox *optAssignStalls, *OptStallNumber;

private:
    void ConnectHandlers();
    void ShowFields();
    void FitBuildings();
    void Act(const char* where, const std::function<void()>& handler);

    std::unique_ptr<frmFacilityLogic> m_logic;
};
