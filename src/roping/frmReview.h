#pragma once
// "Draw Pot & Round Robin": the roping partner tool of the Show Entry screen. Widgets only; the
// logic is frmReviewLogic. Left through Accept or Cancel only.
#include "roping/frmReviewLogic.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace Grid {
class Spread;
}

class frmReview : public QDialog {
    Q_OBJECT
public:
    explicit frmReview(frmReviewLogic::HandOff& handOff, QWidget* parent = nullptr);
    ~frmReview() override;

    // Shows the dialog modally on the hand-off; its answer: 0 nothing saved, 1 a new event, 2 the
    // event changed.
    static int Run(QWidget* parent, frmReviewLogic::HandOff& handOff);

protected:
    void reject() override; // Escape is Cancel

private:
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();

    QLabel *Label2 = nullptr, *lblSectionName = nullptr, *lblGenerated = nullptr, *Label1 = nullptr, *lblWorking = nullptr;
    QListWidget* lstSection = nullptr;
    QPushButton *cmdLoad = nullptr, *cmdGenerate = nullptr, *cmdFillSingles = nullptr, *cmdAccept = nullptr, *cmdCancel = nullptr;
    QRadioButton *OptRestore = nullptr, *optByPosition = nullptr, *optByEntry = nullptr, *OptRR = nullptr;
    QCheckBox *chkWaiveFee = nullptr, *chkNewEvent = nullptr;
    QLineEdit* txtEventName = nullptr;
    Grid::Spread* fpSpread1 = nullptr;
    frmReviewLogic::HandOff& m_handOff;
    std::unique_ptr<frmReviewLogic> m_logic;
};
