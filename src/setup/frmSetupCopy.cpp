// The setup page's Duplicate tab: copying an event.
#include "setup/frmSetup.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

void frmSetup::ConnectCopy()
{
    frmSetupLogic& logic = *m_logic;
    const frmSetupTabs& t = m_tabs;
    connect(t.chkCopy, &QCheckBox::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.chkCopy_Click"), [&logic] { logic.chkCopy_Click(); }); });
    connect(t.cmdCopy, &QPushButton::clicked, this, [this, &logic] { Act(QStringLiteral("frmSetup.cmdCopy_Click"), [&logic] { logic.cmdCopy_Click(); }); });
    // The copy's progress shows while it runs, not only when the handler ends.
    QLabel* label = t.lblWorkingGo;
    logic.ShowWorkingGo = [label, &logic] {
        label->setText(logic.fields.lblWorkingGo);
        label->repaint();
    };
}

void frmSetup::TakeCopy()
{
    SetupFields& f = m_logic->fields;
    const frmSetupTabs& t = m_tabs;
    f.chkCopy = t.chkCopy->isChecked();
    f.chkTeamNumber = t.chkTeamNumber->isChecked();
    f.chkTimeScore = t.chkTimeScore->isChecked();
    f.chkDraw = t.chkDraw->isChecked();
    f.chkOrigDrawOrder = t.chkOrigDrawOrder->isChecked();
    f.chkReverseOrder = t.chkReverseOrder->isChecked();
}

void frmSetup::ShowCopy()
{
    const SetupFields& f = m_logic->fields;
    const frmSetupTabs& t = m_tabs;
    for (auto [box, on] : {std::pair{t.chkCopy, f.chkCopy}, {t.chkTeamNumber, f.chkTeamNumber}, {t.chkTimeScore, f.chkTimeScore},
                           {t.chkDraw, f.chkDraw}, {t.chkOrigDrawOrder, f.chkOrigDrawOrder}, {t.chkReverseOrder, f.chkReverseOrder}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    // A disabled option keeps its tick, and the copy reads it all the same.
    for (QCheckBox* option : {t.chkDraw, t.chkReverseOrder, t.chkOrigDrawOrder, t.chkEntryOrder}) option->setEnabled(f.copyOptionsEnabled);
    t.lblWorkingGo->setText(f.lblWorkingGo);
}
