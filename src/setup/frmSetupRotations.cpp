// The setup page's "Rot && Perf" tab: the rotations and perfs of the loaded event.
#include "setup/frmSetup.h"

#include "platform/grid/Spread.h"
#include "platform/grid/SpreadTypes.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>

// Wires the eight buttons and two grids from tables, so a further control needs just one more row,
// provided its handler has the table's signature. m_logic and m_tabs must be filled before the
// call, since both are read here and the connected lambdas keep a reference to the logic object.
void frmSetup::ConnectRotations()
{
    frmSetupLogic& logic = *m_logic;
    const frmSetupTabs& t = m_tabs;
    using Handler = ActionResult (frmSetupLogic::*)();
    // The pointers are held as QAbstractButton because the table mixes push buttons with tool
    // buttons; clicked is a signal of that common base.
    const std::pair<QAbstractButton*, std::pair<const char*, Handler>> buttons[] = {
        {t.cmdAddSection, {"cmdAddSection_Click", &frmSetupLogic::cmdAddSection_Click}},
        {t.cmdRemoveSection, {"cmdRemoveSection_Click", &frmSetupLogic::cmdRemoveSection_Click}},
        {t.cmdSectionUp, {"cmdSectionUp_Click", &frmSetupLogic::cmdSectionUp_Click}},
        {t.cmdSectionDn, {"cmdSectionDn_Click", &frmSetupLogic::cmdSectionDn_Click}},
        {t.cmdAddPerf, {"cmdAddPerf_Click", &frmSetupLogic::cmdAddPerf_Click}},
        {t.cmdRemovePerf, {"cmdRemovePerf_Click", &frmSetupLogic::cmdRemovePerf_Click}},
        {t.cmdPerfUp, {"cmdPerfUp_Click", &frmSetupLogic::cmdPerfUp_Click}},
        {t.cmdPerfDn, {"cmdPerfDn_Click", &frmSetupLogic::cmdPerfDn_Click}},
    };
    for (const auto& [button, handler] : buttons) {
        // where and h are copied into the connected lambda because the table is a local that is
        // gone when a click arrives. For the first row, where is "frmSetup.cmdAddSection_Click".
        const QString where = QStringLiteral("frmSetup.") + QLatin1String(handler.first);
        const Handler h = handler.second;
        connect(button, &QAbstractButton::clicked, this, [this, &logic, where, h] { Act(where, [&logic, h] { (logic.*h)(); }); });
    }
    using EditHandler = ActionResult (frmSetupLogic::*)(int, int, int, bool);
    const std::pair<Grid::Spread*, std::pair<const char*, EditHandler>> grids[] = {
        {t.fpSections, {"fpSections_EditMode", &frmSetupLogic::fpSections_EditMode}},
        {t.fpPerfs, {"fpPerfs_EditMode", &frmSetupLogic::fpPerfs_EditMode}},
    };
    for (const auto& [grid, handler] : grids) {
        // Names as the rotation and perf rows store them; counts as whole numbers.
        grid->Sheet().SetCellType(Grid::Block::Col(frmSetupLogic::ColContainerName), Grid::CellType::Edit(50));
        // Both grids are formatted with the same two column constants, so their column order must
        // match.
        grid->Sheet().SetCellType(Grid::Block::Col(frmSetupLogic::ColMaxEntries), Grid::CellType::Integer());
        const QString where = QStringLiteral("frmSetup.") + QLatin1String(handler.first);
        const EditHandler h = handler.second;
        // The inner lambda refers to this handler's arguments, so Act has to finish with it before
        // returning.
        connect(grid, &Grid::Spread::EditMode, this, [this, &logic, where, h](int col, int row, int mode, bool changeMade) {
            Act(where, [&] { (logic.*h)(col, row, mode, changeMade); });
        });
    }
}
