#include "entry/frmShowEntry.h"

#include "platform/grid/Spread.h"

#include <QPushButton>

// The window's part in loading, updating and removing an entry. The validation dialog is the add's
// (ConnectAdd); the balance page's contestant is left unset: the screen has no balance page yet.
void frmShowEntry::ConnectUpdate()
{
    frmShowEntryLogic& logic = *m_logic;
    connect(m_c.fpSpread10, &Grid::Spread::Click, this, [this, &logic](int col, int row) {
        Act(QStringLiteral("frmShowEntry.fpSpread10_Click"), [&logic, col, row] { logic.fpSpread10_Click(col, row); });
    });
    connect(m_c.cmdUpdateEntry, &QPushButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmShowEntry.cmdUpdateEntry_Click"), [&logic] { return logic.cmdUpdateEntry_Click(); }); });
    connect(m_c.cmdRemove, &QPushButton::clicked, this,
            [this, &logic] { Write(QStringLiteral("frmShowEntry.cmdRemove_Click"), [&logic] { return logic.cmdRemove_Click(); }); });
}
