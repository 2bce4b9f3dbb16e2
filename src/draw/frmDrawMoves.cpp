// The draw screen's move commands: Move Up, Move Down and Swap in the command column, and the range
// rows of the "Rot && Perfs" tab.
#include "draw/frmDraw.h"

#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The validator takes any int, negative ones too. It holds back unfinished typing only, so a
// reader of the box can still meet empty text or a lone minus sign. The box owns its validator,
// and the parent owns the box.
QLineEdit* WholeNumberBox(QWidget* parent, const char* name)
{
    auto* box = NamedWidgets::Named(new QLineEdit(parent), QLatin1String(name));
    box->setValidator(new QIntValidator(box));
    box->setMaximumWidth(60);
    return box;
}

} // namespace

// Has to run before ConnectMoves, which wires the two Assign buttons made here.
void frmDraw::BuildMoves()
{
    m_c.txtFrom->setAlignment(Qt::AlignCenter);
    m_c.txtTo->setAlignment(Qt::AlignCenter);

    // "Rot && Perfs": a row per kind with its range, its target and its button.
    QWidget* tab = m_c.rotPerfsTab;
    auto* row = qobject_cast<QHBoxLayout*>(tab->layout());
    // Any other kind of layout ends the build here, before the range boxes and Assign buttons are
    // made.
    if (!row) return;
    // Taking a combo out of the layout leaves it a child of the tab, so the same two combos can go
    // into column 3 of the grid below.
    row->removeWidget(m_c.cbxSection);
    row->removeWidget(m_c.cbxPerf);
    auto* g = new QGridLayout;
    m_txtSectionFrom = WholeNumberBox(tab, "txtSectionFrom");
    m_txtSectionTo = WholeNumberBox(tab, "txtSectionTo");
    m_cmdChangeSection = NamedWidgets::Button(tab, "cmdChangeSection", "Assign this Rotation");
    m_txtPerfFrom = WholeNumberBox(tab, "txtPerfFrom");
    m_txtPerfTo = WholeNumberBox(tab, "txtPerfTo");
    m_cmdChangePerf = NamedWidgets::Button(tab, "cmdChangePerf", "Assign this Perf");
    g->addWidget(new QLabel(QStringLiteral("From"), tab), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("To"), tab), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Rotations"), tab), 1, 0);
    g->addWidget(m_txtSectionFrom, 1, 1);
    g->addWidget(m_txtSectionTo, 1, 2);
    g->addWidget(m_c.cbxSection, 1, 3);
    g->addWidget(m_cmdChangeSection, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Perfs"), tab), 2, 0);
    g->addWidget(m_txtPerfFrom, 2, 1);
    g->addWidget(m_txtPerfTo, 2, 2);
    g->addWidget(m_c.cbxPerf, 2, 3);
    g->addWidget(m_cmdChangePerf, 2, 4);
    // The empty row 3 takes the spare height and keeps the rows together at the top.
    g->setRowStretch(3, 1);
    for (QComboBox* combo : {m_c.cbxSection, m_c.cbxPerf}) combo->setMinimumWidth(110);
    // The grid was made without a parent; the row takes ownership here and shows it ahead of
    // whatever it still holds.
    row->insertLayout(0, g);
}

void frmDraw::ConnectMoves()
{
    frmDrawLogic& logic = *m_logic;
    const std::pair<QPushButton*, ActionResult (frmDrawLogic::*)()> writes[] = {
        {m_c.cmdMoveUp, &frmDrawLogic::cmdMoveUp_Click},
        {m_c.cmdMoveDn, &frmDrawLogic::cmdMoveDn_Click},
        {m_c.cmdSwap, &frmDrawLogic::cmdSwap_Click},
        {m_cmdChangeSection, &frmDrawLogic::cmdChangeSection_Click},
        {m_cmdChangePerf, &frmDrawLogic::cmdChangePerf_Click}};
    for (const auto& [button, action] : writes) {
        if (!button) continue;
        // Only Move Up and Move Down carry the cursor along; Swap and the range buttons leave the
        // active cell alone.
        const bool follows = button == m_c.cmdMoveUp || button == m_c.cmdMoveDn;
        connect(button, &QPushButton::clicked, this, [this, &logic, button, action, follows] {
            Write(QStringLiteral("frmDraw.") + button->objectName() + QStringLiteral("_Click"), [this, &logic, action] {
                // The result is carried out of the inner callable through this local, so that
                // Write receives what the command returned.
                ActionResult result;
                Building([&] { result = (logic.*action)(); });
                return result;
            });
            if (!follows) return;
            // The grid shows the cell the move selected, the moved entry's.
            Grid::Spread& grid = *m_c.fpSpread10;
            Grid::SpreadSheet& sheet = grid.SheetAt(grid.ActiveSheet());
            const Grid::Block selected = sheet.Selection();
            // Read before the cursor moves and put back afterwards, so that SetActiveCell cannot
            // change the picked state.
            const bool picked = sheet.Picked(); // still the user's entry
            // Cells count from 1, so a lower row or column names no cell to go to. SetActiveCell
            // takes the column first, then the row.
            if (selected.row >= 1 && selected.col >= 1) grid.SetActiveCell(selected.col, selected.row);
            sheet.SetPicked(picked);
        });
    }
}
