#include "entry/frmShowEntry.h"

// The window's part in loading, updating and removing an entry.
void frmShowEntry::ConnectUpdate() {}
