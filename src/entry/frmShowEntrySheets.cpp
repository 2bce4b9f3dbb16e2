#include "entry/frmShowEntry.h"

// The window's part in Perfs and Alpha sheets.
void frmShowEntry::ConnectSheets() {}
