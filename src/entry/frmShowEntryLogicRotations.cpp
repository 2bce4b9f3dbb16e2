#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadRotationSheet() {}
