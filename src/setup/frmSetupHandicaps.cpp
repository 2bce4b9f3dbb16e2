// The setup page's handicap table on the General tab: the "Handicaps" box, the bands and their buttons.
#include "setup/frmSetup.h"

#include "platform/grid/Spread.h"

#include <QCheckBox>
#include <QPushButton>

// Connects the handicap box, the two band buttons and the band grid to the logic. Each action goes
// through Act, so the fields are fresh before the handler and shown again after it. The grid's
// edit event also passes on its cell, mode and change flag, captured by reference because they are
// used during the call itself.
void frmSetup::ConnectHandicaps()
{
    frmSetupLogic& logic = *m_logic;
    const frmSetupTabs& t = m_tabs;
    connect(t.chkHandicaps, &QCheckBox::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.chkHandicaps_Click"), [&logic] { logic.chkHandicaps_Click(); }); });
    connect(t.cmdAddHandicap, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdAddHandicap_Click"), [&logic] { logic.cmdAddHandicap_Click(); }); });
    connect(t.cmdRemoveHandicap, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdRemoveHandicap_Click"), [&logic] { logic.cmdRemoveHandicap_Click(); }); });
    connect(t.fpSpread2, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Act(QStringLiteral("frmSetup.fpSpread2_EditMode"), [&] { logic.fpSpread2_EditMode(col, row, mode, changeMade); });
    });
}
