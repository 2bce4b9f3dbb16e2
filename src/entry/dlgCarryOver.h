#pragma once
// "CarryOvers": the entry panel's choice of the entry to carry over from. Widgets only; the work is
// dlgCarryOverLogic's.
#include "entry/dlgCarryOverLogic.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Grid {
class Spread;
}

class dlgCarryOver : public QDialog {
    Q_OBJECT
public:
    explicit dlgCarryOver(CarryOverRequest request, QWidget* parent = nullptr);
    ~dlgCarryOver() override;

    // Shows the dialog modally; the row chosen at OK ("No Carry Over" included), nothing when it
    // was closed another way.
    static std::optional<CarryOverChoice> Run(QWidget* parent, CarryOverRequest request);

    dlgCarryOverLogic& Logic() { return *m_logic; }

private:
    void ShowChoice();

    Grid::Spread* fpSpread1 = nullptr;
    QLineEdit *lblCEvent = nullptr, *lblCName = nullptr, *lblCStock = nullptr, *lblCEntry = nullptr;
    QPushButton* cmdOK = nullptr;
    std::unique_ptr<dlgCarryOverLogic> m_logic;
};
