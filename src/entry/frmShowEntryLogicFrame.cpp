#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::Form_Load() {}
void frmShowEntryLogic::SetupEntryPanel() {}
