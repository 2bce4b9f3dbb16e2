#pragma once
// "Assign Back #'s", opened by the Show Entry screen and the ride-in screen for one show. Widgets
// only; the work is dlgBackNoLogic's.
#include "entry/dlgBackNoLogic.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Grid {
class Spread;
}

class dlgBackNo : public QDialog {
    Q_OBJECT
public:
    explicit dlgBackNo(qint64 raceId, QWidget* parent = nullptr);
    ~dlgBackNo() override;

    // Shows the dialog modally; every change is written when it is made.
    static void Run(QWidget* parent, qint64 raceId);

private:
    void Act(const QString& where, const std::function<ActionResult()>& action);
    void ToBoxes();
    void FromBoxes();

    Grid::Spread* fpSpread1 = nullptr;
    QRadioButton *optByName = nullptr, *optByBackNo = nullptr;
    QLineEdit *txtStart = nullptr, *txtInc = nullptr;
    QPushButton *cmdAutoAssign = nullptr, *cmdAssignFromMembers = nullptr, *cmdPrint = nullptr, *OKButton = nullptr;
    QLabel* lblWorking = nullptr;
    std::unique_ptr<dlgBackNoLogic> m_logic;
};
