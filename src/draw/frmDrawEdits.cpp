/*
 * Finishes the Update tab and ties the editing signals of the grid and that tab to the draw logic.
 * Two dialogs are lent to the logic through its host, so it can open them without knowing the
 * window. Handlers that give back an ActionResult run through Write and the rest through Act, each
 * under its handler's name. The controls and the logic must exist before this runs.
 */
#include "draw/frmDraw.h"

#include "entry/dlgCarryOverList.h"
#include "entry/dlgValidateUpdate.h"
#include "platform/NamedWidgets.h"
#include "platform/OpeningCombo.h"
#include "platform/grid/Spread.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The window's part in the grid's edits and the Update tab.
void frmDraw::ConnectEdits()
{
    // The Update tab's button and its rating label beside the member and horse combos.
    cmdUpdateEntry = NamedWidgets::Button(m_c.updateTab, "cmdUpdateEntry", "Update Entry");
    lblNewRating = NamedWidgets::Named(new QLabel(m_c.updateTab), QStringLiteral("lblNewRating"));
    lblNewRating->setAlignment(Qt::AlignCenter);
    if (auto* row = qobject_cast<QBoxLayout*>(m_c.updateTab->layout())) {
        // With the combos at 0 and 1 the button goes to 2 and the label to 3, ahead of the
        // stretch.
        const int at = row->indexOf(m_c.cbxHorse) + 1;
        row->insertWidget(at, cmdUpdateEntry);
        row->insertWidget(at + 1, lblNewRating);
    }

    // The lambdas below keep this reference, so the logic object must last as long as the
    // connections can fire.
    frmDrawLogic& logic = *m_logic;
    frmDrawLogic::Host& host = logic.WindowHost();
    host.ShowCarryOvers = [this](const std::vector<CarryOverListItem>& items) { dlgCarryOverList::Run(this, items); };
    host.ShowValidation = [this](const ValidationResults& results, const QString& caption) {
        dlgValidateUpdate::Run(this, results, caption);
    };

    Grid::Spread* grid = m_c.fpSpread10;
    connect(grid, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Write(QStringLiteral("frmDraw.fpSpread10_EditMode"), [this, &logic, col, row, mode, changeMade] {
            ActionResult result;
            // The inner lambda returns nothing; the result comes out through the captured
            // variable.
            Building([&] { result = logic.fpSpread10_EditMode(col, row, mode, changeMade); });
            return result;
        });
    });
    connect(grid, &Grid::Spread::DblClick, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmDraw.fpSpread10_DblClick"), [&logic, col, row] { logic.fpSpread10_DblClick(col, row); });
    });
    connect(grid, &Grid::Spread::RightClick, this, [this, &logic](int clickType, int col, int row, int, int) {
        Act(QStringLiteral("frmDraw.fpSpread10_RightClick"),
            [&logic, clickType, col, row] { logic.fpSpread10_RightClick(clickType, col, row); });
    });
    // An opening that happens while another action runs is ignored.
    OnOpening(m_c.cbxName, [this, &logic] {
        if (m_acting == 0) Act(QStringLiteral("frmDraw.cbxName_DropDown"), [&logic] { logic.cbxName_DropDown(); });
    });
    // Qt sends activated for a user's choice, not when code sets the index.
    connect(m_c.cbxName, &QComboBox::activated, this,
            [this, &logic] { Act(QStringLiteral("frmDraw.cbxName_Click"), [&logic] { logic.cbxName_Click(); }); });
    connect(cmdUpdateEntry, &QPushButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmDraw.cmdUpdateEntry_Click"), [&logic] { return logic.cmdUpdateEntry_Click(); }); });
}
