#include "members/frmContestantLogic.h"

frmContestantLogic::frmContestantLogic(Sheets sheets, Host host) : m_sheets(sheets), m_host(std::move(host)) {}

void frmContestantLogic::Form_Load() {}
void frmContestantLogic::LoadMembers() {}
void frmContestantLogic::ShowMemberCount() {}
void frmContestantLogic::ClearMember() {}
void frmContestantLogic::chkAll_Click() {}
void frmContestantLogic::chkRegion_Click() {}
void frmContestantLogic::chkState_Click() {}
void frmContestantLogic::chkRenew_Click() {}
void frmContestantLogic::cmdFilterGo_Click(const QDate&) {}
void frmContestantLogic::cbxName_Click(int) {}
void frmContestantLogic::cmdNext_Click() {}
void frmContestantLogic::cmdPrev_Click() {}
ActionResult frmContestantLogic::cmdCreateNew_Click() { return ActionResult::Done(); }
ActionResult frmContestantLogic::cmdRemove_Click() { return ActionResult::Done(); }
qint64 frmContestantLogic::ShownMember() const { return 0; }
void frmContestantLogic::SelectName(int) {}
int frmContestantLogic::InsertName(const QString&, qint64) { return -1; }
void frmContestantLogic::cmdLoadM_Click() {}
