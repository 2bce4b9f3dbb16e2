// The button row's printouts and exports.
#include "members/frmContestant.h"

#include <QPushButton>

void frmContestant::ConnectOutputs()
{
    frmContestantLogic& logic = *m_logic;
    const std::pair<QPushButton*, ActionResult (frmContestantLogic::*)()> buttons[] = {
        {m_c.cmdMemberList, &frmContestantLogic::cmdMemberList_Click},
        {m_c.cmdMemberLabels, &frmContestantLogic::cmdMemberLabels_Click},
        {m_c.cmdMemberDetail, &frmContestantLogic::cmdMemberDetail_Click},
        {m_c.cmdExport, &frmContestantLogic::cmdExport_Click},
        {m_c.cmdExport1, &frmContestantLogic::cmdExport1_Click},
    };
    for (const auto& [button, handler] : buttons) {
        const auto h = handler;
        connect(button, &QPushButton::clicked, this, [this, &logic, h, button = button] {
            Write(QStringLiteral("frmContestant.") + button->objectName() + QStringLiteral("_Click"), [&logic, h] { return (logic.*h)(); });
        });
    }
}
