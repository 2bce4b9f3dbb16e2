#pragma once
// The "Payment Detail" tab: its grid, total box and buttons. Widgets only; the tab's logic holds the rest.
#include "accounts/frmShowEntryPaymentDetailLogic.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Grid {
class Spread;
}

class frmShowEntryPaymentDetail : public QWidget {
    Q_OBJECT
public:
    // Built into the tab; cbxRace is the Entries tab's show picker.
    frmShowEntryPaymentDetail(QWidget* tab, const Choice& cbxRace);
    ~frmShowEntryPaymentDetail() override;

private:
    Grid::Spread* fpSpread6 = nullptr;
    QLineEdit* txtPayBal = nullptr;
    QPushButton *cmdPayDetail = nullptr, *cmdPrintPayDetail = nullptr;
    std::unique_ptr<frmShowEntryPaymentDetailLogic> m_logic;
};
