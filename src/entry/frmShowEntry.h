#pragma once
// The Show Entry screen: the show and its events, the entry panel, the entries grid and its actions.
// Widgets only: every handler copies the boxes into the logic, runs one action and shows the fields again.
#include "core/Page.h"
#include "entry/frmShowEntryControls.h"
#include "entry/frmShowEntryLogic.h"

#include <functional>
#include <memory>

class frmShowEntry : public Page {
    Q_OBJECT
public:
    explicit frmShowEntry(QWidget* parent = nullptr);
    ~frmShowEntry() override;

    void Form_Activate() override;
    frmShowEntryLogic& Logic() { return *m_logic; }
    class frmShowEntryAccounts& Accounts() { return *m_accounts; }
    const frmShowEntryControls& Controls() const { return m_c; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    void ConnectLines();
    void TakeLines();
    void ShowLines();
    // A line picker left: with Tab (or Enter) its steps run and the walk moves on; otherwise it only closes.
    void LeaveLinePicker(QComboBox* picker, bool tabDown);
    // Floats the picker the line editor has open over its cell, or focuses "Add &Entry".
    void PlaceLinePicker();
    bool LinePickerKey(QComboBox* picker, QObject* watched, QEvent* event);
    static void MemberPickerView(QComboBox* box);
    QObject* m_linesFilter = nullptr;
    // Gone before the base class deletes the pickers, so their last events reach no handler.
    std::shared_ptr<bool> m_linesAlive = std::make_shared<bool>(true);
    int m_shownMembersVersion = -1;
    int m_placedStep = 0;
    bool m_placingPicker = false;
    int m_acting = 0; // Act calls under way: a list an action drops open is as the action left it
    void ConnectAdd();
    void TakeAdd();
    void ShowAdd();
    // Tab leaving a roper picker: its steps run, then the focus moves on.
    bool RoperPickerKey(int half, QObject* watched, QEvent* event);
    int m_shownRoperMembersVersion = -1;
    void ConnectUpdate();
    void ConnectEdits();
    void ConnectPopups();
    void ShowPopup(QWidget* frame, Grid::Spread* grid, bool visible);
    void ConnectSheets();
    void ConnectReports();
    // The "Entry Reports" and "Entry Detail" tabs' controls.
    struct ReportsTab {
        Grid::Spread* grdRunOrder = nullptr;
        QPushButton *cmdEntryList = nullptr, *cmdByPosition = nullptr, *cmdPrintSheet = nullptr;
        Grid::Spread* fpSpread1 = nullptr;
        QPushButton *cmdLoadEvents = nullptr, *cmdExpandAll = nullptr; // cmdExpandAll stays down until pressed again
        QLabel* lblWorkinga = nullptr; // the overview's progress caption, over the grid
    };
    static ReportsTab BuildReportsTab(QWidget* reportsTab, QWidget* detailTab);
    void ShowWorking();
    ReportsTab m_reports;
    // Copies every box into the logic's fields, runs the action, shows the fields again.
    void Act(const QString& where, const std::function<void()>& action);
    // The same for an action that writes: what failed is shown.
    void Write(const QString& where, const std::function<ActionResult()>& action);
    void TakeFields();
    void ShowFields();
    // The entries grid, or the progress caption in its place while the sheets are built.
    void ShowGridArea();

    frmShowEntryControls m_c;
    std::unique_ptr<frmShowEntryLogic> m_logic;
    void ConnectAccounts();
    class frmShowEntryAccounts* m_accounts = nullptr; // in the "Fees && Payments" tab
    int m_accountMembersVersion = -1;
};
