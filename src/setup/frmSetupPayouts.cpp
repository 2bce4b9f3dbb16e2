// The setup page's Payouts handlers.
#include "setup/frmSetup.h"

void frmSetup::ConnectPayouts() {}
