// The button row's printouts and exports.
#include "members/frmContestant.h"

// Ties each button to the logic handler of the same name through OnClick; no printing or exporting
// is done in the window here.
void frmContestant::ConnectOutputs()
{
    OnClick(m_c.cmdMemberList, &frmContestantLogic::cmdMemberList_Click);
    OnClick(m_c.cmdMemberLabels, &frmContestantLogic::cmdMemberLabels_Click);
    OnClick(m_c.cmdMemberDetail, &frmContestantLogic::cmdMemberDetail_Click);
    OnClick(m_c.cmdExport, &frmContestantLogic::cmdExport_Click);
    OnClick(m_c.cmdExport1, &frmContestantLogic::cmdExport1_Click);
}
