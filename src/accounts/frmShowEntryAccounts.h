#pragma once
// The Show Entry screen's "Fees && Payments" tab: its nested tabs, the contestant balance page with
// its payment panel and receipt buttons. Widgets only; the page's logic holds the rest.
#include "accounts/frmShowEntryAccountsLogic.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class frmShowEntryAccountsEarnings;
class frmShowEntryBalance;
class frmShowEntryPaymentDetail;
class frmShowEntryStalls;

namespace Grid {
class Spread;
}

class frmShowEntryAccounts : public QWidget {
    Q_OBJECT
public:
    // Built into the screen's "Fees && Payments" tab; cbxRace is the Entries tab's show picker.
    frmShowEntryAccounts(QWidget* feesTab, const Choice& cbxRace, frmShowEntryAccountsLogic::Host host);
    ~frmShowEntryAccounts() override;

    frmShowEntryAccountsLogic& Logic() { return *m_logic; }
    frmShowEntryStalls& Stalls() { return *m_stalls; }
    // Runs an action of the page's logic with the boxes taken first and shown after.
    void Act(const QString& where, const std::function<void()>& action);
    void Write(const QString& where, const std::function<ActionResult()>& action);

    QTabWidget* vaTabPro3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Connect();
    void TakeFields();
    void ShowFields();

    QComboBox* cbxName1 = nullptr;
    Grid::Spread *fpSpread2 = nullptr, *fpOther = nullptr, *fpSpread4 = nullptr, *fpSpread5 = nullptr;
    QLabel *lblEventFees = nullptr, *lblOtherFees = nullptr, *lblFee = nullptr, *lblPayment = nullptr, *lblBalance = nullptr;
    QLabel *lblContestantId = nullptr, *lblTotalDue = nullptr, *lblTotalPayments = nullptr;
    QPushButton *cmdPrintReciept = nullptr, *cmdAddPayment = nullptr, *cmdPrintAllReceipt = nullptr;
    QPushButton *cmdAddEarnings = nullptr, *cmdApplyEarn = nullptr, *cmdRemoveEarn = nullptr;
    QLabel* lblCalc = nullptr;
    QLineEdit *txtNoCopies = nullptr, *mskAmt2 = nullptr, *txtNote = nullptr;
    QRadioButton *optCheck = nullptr, *optCash = nullptr, *optCredit = nullptr, *optcreditearnings = nullptr;
    frmShowEntryBalance* m_balance = nullptr;
    frmShowEntryStalls* m_stalls = nullptr;
    frmShowEntryPaymentDetail* m_paymentDetail = nullptr;
    std::unique_ptr<frmShowEntryAccountsLogic> m_logic;
    const Choice& m_cbxRace;
    frmShowEntryAccountsEarnings* m_earnings = nullptr; // the "Earnings Detail" tab
};
