#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadPerfSheet() {}
