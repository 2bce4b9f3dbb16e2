#include "entry/frmShowEntry.h"

// The window's part in grid edits and cell information.
void frmShowEntry::ConnectEdits() {}
