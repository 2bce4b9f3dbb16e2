#include "entry/frmShowEntry.h"

// The window's part in adding entries and the roping panel.
void frmShowEntry::ConnectAdd() {}
