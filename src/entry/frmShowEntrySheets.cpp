#include "entry/frmShowEntry.h"

#include "platform/grid/Spread.h"

// The window's part in Perfs and Alpha sheets: the sheet the user turns to is the one addressed,
// and the title line names it.
void frmShowEntry::ConnectSheets()
{
    frmShowEntryLogic& logic = *m_logic;
    connect(m_c.fpSpread10, &Grid::Spread::SheetChanged, this, [this, &logic](int oldSheet, int newSheet) {
        m_c.fpSpread10->SetSheet(newSheet);
        Act(QStringLiteral("frmShowEntry.fpSpread10_SheetChanged"),
            [&logic, oldSheet, newSheet] { logic.fpSpread10_SheetChanged(oldSheet, newSheet); });
    });
}
