// The setup page's Duplicate tab: copying an event.
#include "setup/frmSetup.h"

void frmSetup::ConnectCopy() {}
void frmSetup::TakeCopy() {}
void frmSetup::ShowCopy() {}
