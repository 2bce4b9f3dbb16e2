#pragma once
// The validation dialog of an add or update: the entry's checks and those of its carry-over
// copies. Widgets only; the rows are dlgValidateUpdateLogic's.
#include "entry/dlgValidateUpdateLogic.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
namespace Grid {
class Spread;
}

class dlgValidateUpdate : public QDialog {
    Q_OBJECT
public:
    // caption: "Add Entry" or "Update Entry".
    dlgValidateUpdate(const ValidationResults& results, const QString& caption, QWidget* parent = nullptr);
    ~dlgValidateUpdate() override;

    // Shows the results modally until "OK".
    static void Run(QWidget* parent, const ValidationResults& results, const QString& caption);

private:
    Grid::Spread* fpSpread1 = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* OKButton = nullptr;
    std::unique_ptr<dlgValidateUpdateLogic> m_logic;
};
