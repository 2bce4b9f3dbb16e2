#pragma once
// The draw screen ("Edit/View Draw(s)"): the show and its events, the draw grid with its sheets, the
// draws, team numbers and run statuses. Widgets only: every handler copies the boxes into the
// logic, runs one action and shows the fields again.
#include "core/Page.h"
#include "draw/frmDrawControls.h"
#include "draw/frmDrawLogic.h"

#include <functional>
#include <memory>

class frmDraw : public Page {
    Q_OBJECT
public:
    explicit frmDraw(QWidget* parent = nullptr);
    ~frmDraw() override;

    void Form_Activate() override;
    frmDrawLogic& Logic() { return *m_logic; }
    const frmDrawControls& Controls() const { return m_c; }

private:
    void Connect();
    // The range rows of "Rot && Perfs" around its two combos; the handlers of the move buttons.
    void BuildMoves();
    void ConnectMoves();
    QLineEdit* m_txtSectionFrom = nullptr;
    QLineEdit* m_txtSectionTo = nullptr;
    QPushButton* m_cmdChangeSection = nullptr;
    QLineEdit* m_txtPerfFrom = nullptr;
    QLineEdit* m_txtPerfTo = nullptr;
    QPushButton* m_cmdChangePerf = nullptr;
    // The "Sets" tab's box and buttons, and their handlers.
    void BuildSets();
    void ConnectSets();
    QLineEdit* m_txtSetSize = nullptr;
    QPushButton* m_cmdCheckSetConflicts = nullptr;
    QPushButton* m_cmdResolve = nullptr;
    // The grid's edits, double- and right-click, and the Update tab's "Update Entry".
    void ConnectEdits();
    QPushButton* cmdUpdateEntry = nullptr;
    QLabel* lblNewRating = nullptr;
    // The rotation and separation dialog, modal, on the loaded event; the grid paints while it is open.
    void OpenRotation(clsEvent& event, const Choice& groups);
    // The print panel's buttons and the "Time Sheets && Draw Slips" tab.
    void BuildPrints();
    void ConnectPrints();
    QPushButton* m_cmdRunOrder = nullptr;
    QPushButton* m_cmdPrintAvery = nullptr;
    QPushButton* m_cmdDrawLabels = nullptr;
    QPushButton* m_cmdSlips = nullptr;
    QLineEdit* m_txtGos = nullptr;
    QPushButton* m_cmdTimerReport = nullptr;
    QRadioButton* m_optPrintAll = nullptr;
    QRadioButton* m_OptPrintRange = nullptr;
    QLineEdit* m_txtStartPage = nullptr;
    QLineEdit* m_txtStopPage = nullptr;
    QPushButton* m_cmdPreview = nullptr;
    QPushButton* m_cmdPrintSlip = nullptr; // built, out of sight
    Grid::Spread* m_fpSpread1 = nullptr;
    // The column chooser's moves and Calc of the draw sheet into ARViewer21.
    void ConnectReports();
    void MoveColumn(bool toSelected);
    void DrawCalc();
    void Export();
    // Runs an action that may fill the draw grid's sheets with the grid's repainting off.
    void Building(const std::function<void()>& action);
    void Act(const QString& where, const std::function<void()>& action);
    void Write(const QString& where, const std::function<ActionResult()>& action);
    void TakeFields();
    void ShowFields();

    frmDrawControls m_c;
    std::unique_ptr<frmDrawLogic> m_logic;
    int m_acting = 0; // Act calls under way: a list an action drops open is as the action left it
};
