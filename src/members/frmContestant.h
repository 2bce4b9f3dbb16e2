#pragma once
// The member page: the filter band and name list, the record band, the inner tabs and the merge tab.
// Widgets only: every handler copies the boxes into the logic, runs one action and shows the fields again.
#include "core/Page.h"
#include "members/frmContestantControls.h"
#include "members/frmContestantLogic.h"

#include <functional>
#include <memory>

class QPushButton;

class frmContestant : public Page {
    Q_OBJECT
public:
    explicit frmContestant(QWidget* parent = nullptr);
    ~frmContestant() override;

    void Form_Activate() override;
    const frmContestantControls& Controls() const { return m_c; }

private:
    void Connect();
    // Each area's handlers, in its own file.
    void ConnectRecord();
    void ConnectGrids();
    void ConnectMerge();
    void ConnectOutputs();
    void TakeRecord();
    void ShowRecord();
    void TakeMerge();
    void ShowMerge();
    // Copies every box into the logic's fields, runs the action, shows the fields again.
    void Act(const QString& where, const std::function<void()>& action);
    // The same for an action that writes: what failed is shown.
    void Write(const QString& where, const std::function<ActionResult()>& action);
    void TakeFields();
    void ShowFields();
    // A button's click runs one action of the logic, named after the button.
    void OnClick(QPushButton* button, void (frmContestantLogic::*action)());
    void OnClick(QPushButton* button, ActionResult (frmContestantLogic::*action)());

    frmContestantControls m_c;
    std::unique_ptr<frmContestantLogic> m_logic;
    bool m_ssnEditing = false; // the SSN box shows the number in full while it has the focus
};
