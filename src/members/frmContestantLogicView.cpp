#include "members/frmContestantLogic.h"

void frmContestantLogic::ShowMember(qint64) {}
