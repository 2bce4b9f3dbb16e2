// The merge tab.
#include "members/frmContestant.h"

void frmContestant::ConnectMerge() {}
void frmContestant::TakeMerge() {}
void frmContestant::ShowMerge() {}
