#include "entry/frmShowEntry.h"

// The window's part in carry-over and position popups.
void frmShowEntry::ConnectPopups() {}
