#pragma once
// The accounting page's "Earnings Detail" tab: the earnings grid, its total, the selection buttons,
// its print and the cheque run. Widgets only; frmShowEntryEarningsLogic holds the rest.
#include "accounts/frmShowEntryEarningsLogic.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Grid {
class Spread;
}

class frmShowEntryAccountsEarnings : public QWidget {
    Q_OBJECT
public:
    // Built into the tab's page; cbxRace is the Entries tab's show picker.
    frmShowEntryAccountsEarnings(QWidget* page, const Choice& cbxRace);
    ~frmShowEntryAccountsEarnings() override;

private:
    void Build();
    void Connect();
    void Act(const QString& where, const std::function<ActionResult()>& action);
    void ShowFields();

    Grid::Spread* fpSpread7 = nullptr;
    QLineEdit *txtEarnBal = nullptr, *txtCheckNum = nullptr;
    QPushButton *cmdEarningsDetail = nullptr, *cmdPrintEarnDetail = nullptr, *cmdSelectAll = nullptr, *cmdUnselect = nullptr,
                *cmdUnprinted = nullptr, *cmdPrintCheck = nullptr;
    std::unique_ptr<frmShowEntryEarningsLogic> m_logic;
};
