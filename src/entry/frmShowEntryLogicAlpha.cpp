#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadAlphaSheet() {}

void frmShowEntryLogic::RemoveGridEntry(int) {}

int frmShowEntryLogic::FindSheetIndex(const QString& name) const { return m_sheets.fpSpread10.SheetByName(name); }
