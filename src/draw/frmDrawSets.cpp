// The draw screen's "Sets" tab: the set size box, "Check Set Conflicts" with its list frame, and
// "Resolve Set Conflicts".
#include "draw/frmDraw.h"

#include "platform/NamedWidgets.h"
#include "platform/grid/Spread.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Has to run before ConnectSets, which connects these controls.
void frmDraw::BuildSets()
{
    QWidget* tab = m_c.setsTab;
    auto* g = new QGridLayout(tab);
    m_txtSetSize = NamedWidgets::Named(new QLineEdit(tab), QStringLiteral("txtSetSize"));
    // The box has no validator, so editingFinished comes for any text, even an empty one, and the
    // logic gets to judge it.
    m_txtSetSize->setAlignment(Qt::AlignCenter);
    m_txtSetSize->setMaximumWidth(60);
    m_cmdCheckSetConflicts = NamedWidgets::Button(tab, "cmdCheckSetConflicts", "Check Set Conflicts");
    m_cmdResolve = NamedWidgets::Button(tab, "cmdResolve", "Resolve Set Conflicts");
    g->addWidget(new QLabel(QStringLiteral("Set Size"), tab), 0, 0);
    g->addWidget(m_txtSetSize, 0, 1);
    g->addWidget(m_cmdCheckSetConflicts, 1, 0, 1, 2);
    g->addWidget(m_cmdResolve, 2, 0, 1, 2);
    g->setColumnStretch(2, 1);
    // Empty row 3 and column 2 take the spare room and keep the controls at the top left.
    g->setRowStretch(3, 1);
}

void frmDraw::ConnectSets()
{
    frmDrawLogic& logic = *m_logic;
    // Leaving the box (or Return) after a change.
    connect(m_txtSetSize, &QLineEdit::editingFinished, this, [this, &logic] {
        Write(QStringLiteral("frmDraw.txtSetSize_LostFocus"), [this, &logic] {
            ActionResult result;
            Building([&] { result = logic.txtSetSize_LostFocus(); });
            return result;
        });
    });
    connect(m_cmdCheckSetConflicts, &QPushButton::clicked, this, [this, &logic] {
        // The check returns no result, so it goes through Act, where the box and Resolve go
        // through Write.
        Act(QStringLiteral("frmDraw.cmdCheckSetConflicts_Click"), [&logic] { logic.cmdCheckSetConflicts_Click(); });
        // isHidden tells whether the frame itself was hidden, even if a parent is not on screen.
        // If it is still hidden after the check, there is no list to bring forward and the focus
        // stays put.
        if (m_c.Frame1->isHidden()) return;
        m_c.Frame1->raise();
        m_c.fpSpread2->setFocus();
    });
    connect(m_cmdResolve, &QPushButton::clicked, this, [this, &logic] {
        Write(QStringLiteral("frmDraw.cmdResolve_Click"), [this, &logic] {
            ActionResult result;
            // Runs inside Building, as the set size change does, and hands its result out through
            // the local.
            Building([&] { result = logic.cmdResolve_Click(); });
            return result;
        });
    });
}
