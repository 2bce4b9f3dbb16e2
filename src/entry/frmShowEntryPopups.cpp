/*
 * Routes the position count button and two grids' loss of focus to the logic object through Act,
 * each under the name of its handler, and shows or hides a popup frame together with its grid.
 */
#include "entry/frmShowEntry.h"

#include "platform/grid/Spread.h"

#include <QPushButton>
#include <QTableView>

// The window's part in carry-over and position popups.
void frmShowEntry::ConnectPopups()
{
    frmShowEntryLogic& logic = *m_logic;
    connect(m_c.cmdPosCnt, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmShowEntry.cmdPosCnt_Click"), [&logic] { logic.cmdPosCnt_Click(); }); });
    connect(m_c.fpSpread12, &Grid::Spread::LostFocus, this, [this, &logic] {
        Act(QStringLiteral("frmShowEntry.fpSpread12_LostFocus"), [&logic] { logic.fpSpread12_LostFocus(); });
    });
    connect(m_c.fpSpread11, &Grid::Spread::LostFocus, this, [this, &logic] {
        Act(QStringLiteral("frmShowEntry.fpSpread11_LostFocus"), [&logic] { logic.fpSpread11_LostFocus(); });
    });
}

void frmShowEntry::ShowPopup(QWidget* frame, Grid::Spread* grid, bool visible)
{
    // Asking again for a state the frame already has changes nothing, so a popup that is open does
    // not take the focus a second time.
    if (frame->isVisible() == visible) return;
    frame->setVisible(visible);
    // A popup stays open while its grid has the focus.
    if (visible) grid->View()->setFocus(Qt::OtherFocusReason);
}
