#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadPerfSheet() {}

void frmShowEntryLogic::AddPerfGridEntry1(int, int) {}
