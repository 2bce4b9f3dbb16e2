#pragma once
// The "Balance Detail" tab's balance list: its grid, totals and print buttons. Widgets only; the
// tab's logic holds the rest.
#include "accounts/frmShowEntryBalanceLogic.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Grid {
class Spread;
}

class frmShowEntryBalance : public QWidget {
    Q_OBJECT
public:
    // Built into the tab; cbxRace is the Entries tab's show picker.
    frmShowEntryBalance(QWidget* tab, const Choice& cbxRace);
    ~frmShowEntryBalance() override;

    QLabel* CalcLabel() const { return lblCalc; }

private:
    void Build();
    void Connect();
    void ShowFields();
    void Calc();

    Grid::Spread* fpSpread3 = nullptr;
    QPushButton *cmdCalcIt = nullptr, *cmdPrintBalance = nullptr, *cmdPrintBalSheet = nullptr;
    QLabel *lblCalc = nullptr, *lblContestEntered = nullptr, *lblContestBal = nullptr, *lblBalDue = nullptr;
    QLineEdit *txtBalFees = nullptr, *txtBalPay = nullptr, *txtBalEarn = nullptr, *txtBal = nullptr;
    std::unique_ptr<frmShowEntryBalanceLogic> m_logic;
};
