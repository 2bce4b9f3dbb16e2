#pragma once
// The "Stalls" panel of the contestant tab and its "View Avail Stalls" button. Widgets only; the
// panel's logic holds the rest.
#include "accounts/frmShowEntryStallsLogic.h"

#include <QGroupBox>
#include <memory>

class QLabel;
class QPushButton;

namespace Grid {
class Spread;
}

class frmShowEntryStalls : public QGroupBox {
    Q_OBJECT
public:
    // page: the contestant tab the panel and its button are on; cbxRace: the Entries tab's show picker.
    frmShowEntryStalls(QWidget* page, const Choice& cbxRace, std::function<frmShowEntryStallsLogic::Contestant()> contestant);
    ~frmShowEntryStalls() override;

    frmShowEntryStallsLogic& Logic() { return *m_logic; }
    // Runs an action of the panel's logic and shows what it left.
    void Act(const QString& where, const std::function<void()>& action);

    QPushButton* cmdStalls = nullptr; // placed by the page

private:
    void Build();
    void Connect();
    void ShowFields();

    Grid::Spread *fpBuildings = nullptr, *fpStalls = nullptr, *fpAssigned = nullptr;
    QLabel *lblStallCount = nullptr, *lblBuildingId = nullptr;
    QPushButton* cmdCloseStall = nullptr;
    std::unique_ptr<frmShowEntryStallsLogic> m_logic;
};
