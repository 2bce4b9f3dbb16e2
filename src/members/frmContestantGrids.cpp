// The ratings and horses grids' buttons and edits.
#include "members/frmContestant.h"

#include "platform/grid/Spread.h"

#include <QPushButton>

void frmContestant::ConnectGrids()
{
    // The handlers below hold a reference to the logic itself, so m_logic must be set before this
    // runs and must not be replaced while they are connected.
    frmContestantLogic& logic = *m_logic;
    // The action's return type picks the OnClick overload: one for actions that return nothing,
    // one for those that return an ActionResult.
    OnClick(m_c.cmdAddRow, &frmContestantLogic::cmdAddRow_Click);
    OnClick(m_c.cmdDelRow, &frmContestantLogic::cmdDelRow_Click);
    connect(m_c.grdRating, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        // The cell position, mode and change flag are copied into the action.
        Write(QStringLiteral("frmContestant.grdRating_EditMode"),
              [&logic, col, row, mode, changeMade] { return logic.grdRating_EditMode(col, row, mode, changeMade); });
    });
    OnClick(m_c.cmdAddHorse, &frmContestantLogic::cmdAddHorse_Click);
    OnClick(m_c.cmdRemoveHorse, &frmContestantLogic::cmdRemoveHorse_Click);
    connect(m_c.fpSpread1, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Write(QStringLiteral("frmContestant.fpSpread1_EditMode"),
              [&logic, col, row, mode, changeMade] { return logic.fpSpread1_EditMode(col, row, mode, changeMade); });
    });
}
