// The setup page's "P && P" tab: places with their points and payouts, by division.
#include "setup/frmSetup.h"

#include "core/ScreenErrors.h"
#include "platform/grid/Spread.h"

#include <QPushButton>
#include <QToolButton>

// Connects the tab's buttons, arrows and grid to m_logic, each call going through Act with the
// handler's name. m_logic and m_tabs must be filled first, and the captured logic reference must
// stay valid as long as the connections do. The division steps also pass their result to
// ScreenErrors::Report.
void frmSetup::ConnectPayouts()
{
    frmSetupLogic& logic = *m_logic;
    const frmSetupTabs& t = m_tabs;
    connect(t.cmdAddRow, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdAddRow_Click"), [&logic] { logic.cmdAddRow_Click(); }); });
    connect(t.cmdDelRow, &QPushButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.cmdDelRow_Click"), [&logic] { logic.cmdDelRow_Click(); }); });
    // The inner lambda captures the signal's arguments by reference, so Act has to run it before
    // this handler returns.
    connect(t.fpSpread3, &Grid::Spread::EditMode, this, [this, &logic](int col, int row, int mode, bool changeMade) {
        Act(QStringLiteral("frmSetup.fpSpread3_EditMode"), [&] { logic.fpSpread3_EditMode(col, row, mode, changeMade); });
    });
    connect(t.cmdDivisionDn, &QToolButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.UpDown1_DownClick"), [&logic] { ScreenErrors::Report(logic.UpDown1_DownClick()); }); });
    connect(t.cmdDivisionUp, &QToolButton::clicked, this,
            [this, &logic] { Act(QStringLiteral("frmSetup.UpDown1_UpClick"), [&logic] { ScreenErrors::Report(logic.UpDown1_UpClick()); }); });
}
