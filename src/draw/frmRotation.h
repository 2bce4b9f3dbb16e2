#pragma once
// "Rotation/Separation": the draw screen's modal dialog that rebuilds the running order of the
// whole event or of one rotation. Widgets only; the work is frmRotationLogic's.
#include "draw/frmRotationLogic.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace Grid {
class Spread;
}

class frmRotation : public QDialog {
    Q_OBJECT
public:
    // m_oSEvent: the draw screen's loaded event, read only; groups: "All" -1, then each rotation by index.
    frmRotation(clsEvent& m_oSEvent, const Choice& groups, QWidget* parent = nullptr);
    ~frmRotation() override;

    // Shows the dialog modal until Accept or Cancel closes it.
    static void Run(QWidget* parent, clsEvent& event, const Choice& groups);

private:
    void Build();
    void Connect();
    void Act(const QString& where, const std::function<void()>& action);
    void TakeFields();
    void ShowFields();
    void ShowWorking(const QString& text, bool visible);

    QLabel* lblSectionName = nullptr;
    Grid::Spread* fpSpread1 = nullptr;
    Grid::Spread* fpSpread2 = nullptr;
    QListWidget* lstSection = nullptr;
    QPushButton* cmdLoad = nullptr;
    QLabel* lblDrawSize = nullptr;
    QLineEdit* txtSetSize = nullptr;
    QPushButton* cmdSetRotations = nullptr;
    QLineEdit* txtSepSize = nullptr;
    QComboBox* cbxPosition = nullptr;
    QPushButton* cmdSeparate = nullptr;
    QRadioButton* optAssignTeamSelect = nullptr;
    QRadioButton* optAssignTeamAll = nullptr;
    QRadioButton* optAssignTeamNone = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblWorking = nullptr;
    std::unique_ptr<frmRotationLogic> m_logic;
};
