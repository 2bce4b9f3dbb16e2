#include "entry/frmShowEntry.h"

// The window's part in tree, entry lists and draw-pot hand-off.
void frmShowEntry::ConnectReports() {}
