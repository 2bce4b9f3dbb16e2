#include "entry/frmShowEntry.h"

#include "platform/grid/Spread.h"

// The window's part in grid edits and cell information.
void frmShowEntry::ConnectEdits()
{
    frmShowEntryLogic& logic = *m_logic;
    Grid::Spread* grid = m_c.fpSpread10;
    grid->SetTextTips(true);
    // The host's Balance stays unset until the balance page is on this screen: the information box
    // then shows its captions empty.
    connect(grid, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Write(QStringLiteral("frmShowEntry.fpSpread10_EditMode"),
              [&logic, col, row, mode, changeMade] { return logic.fpSpread10_EditMode(col, row, mode, changeMade); });
    });
    // A check box changes without an editor; its click ends its edit.
    connect(grid, &Grid::Spread::ButtonClicked, this, [this, &logic](int col, int row, int) {
        if (col != frmShowEntryLogic::AllPaid) return;
        Write(QStringLiteral("frmShowEntry.fpSpread10_EditMode"),
              [&logic, col, row] { return logic.fpSpread10_EditMode(col, row, 0, true); });
    });
    connect(grid, &Grid::Spread::DblClick, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmShowEntry.fpSpread10_DblClick"), [&logic, col, row] { logic.fpSpread10_DblClick(col, row); });
    });
    connect(grid, &Grid::Spread::RightClick, this, [this, &logic](int clickType, int col, int row, int, int) {
        Act(QStringLiteral("frmShowEntry.fpSpread10_RightClick"),
            [&logic, clickType, col, row] { logic.fpSpread10_RightClick(clickType, col, row); });
    });
    connect(grid, &Grid::Spread::TextTipFetch, this, [&logic, grid](int col, int row, QString* tipText, bool* showTip) {
        logic.fields.fpSpread10ActiveSheet = grid->ActiveSheet();
        *showTip = logic.fpSpread10_TextTipFetch(col, row, *tipText);
    });
}
