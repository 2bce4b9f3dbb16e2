#include "entry/frmShowEntryLogic.h"

void frmShowEntryLogic::LoadAlphaSheet() {}

void frmShowEntryLogic::RemoveGridEntry(qint64) {}

int frmShowEntryLogic::FindSheetIndex(const QString& name) const { return m_sheets.fpSpread10.SheetByName(name); }
