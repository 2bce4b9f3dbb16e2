#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadAllSheet() {}
