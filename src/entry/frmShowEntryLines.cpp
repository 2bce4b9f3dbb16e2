// The entry lines and the pickers that float over them.
#include "entry/frmShowEntry.h"

void frmShowEntry::ConnectLines() {}
void frmShowEntry::TakeLines() {}
void frmShowEntry::ShowLines() {}
