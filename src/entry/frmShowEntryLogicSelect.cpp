#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::cbxRace_Click() {}
void frmShowEntryLogic::fpSpread9_Click(int, int) {}
void frmShowEntryLogic::LoadEvent(int, int) {}
