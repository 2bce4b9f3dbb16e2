#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadMembers() {}
