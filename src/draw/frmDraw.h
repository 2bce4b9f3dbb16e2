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
    // --- window: moving entries (begin) ---
    // --- window: moving entries (end) ---
    // --- window: sets (begin) ---
    // --- window: sets (end) ---
    // --- window: grid edits and update (begin) ---
    // --- window: grid edits and update (end) ---
    // --- window: rotation dialog (begin) ---
    // --- window: rotation dialog (end) ---
    // --- window: draw outputs (begin) ---
    // --- window: draw outputs (end) ---
    // Runs an action that may fill the draw grid's sheets with the grid's repainting off.
    void Building(const std::function<void()>& action);
    void Act(const QString& where, const std::function<void()>& action);
    void Write(const QString& where, const std::function<ActionResult()>& action);
    void TakeFields();
    void ShowFields();

    frmDrawControls m_c;
    std::unique_ptr<frmDrawLogic> m_logic;
};
