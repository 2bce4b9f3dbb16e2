// The setup page's General handlers.
#include "setup/frmSetup.h"

void frmSetup::ConnectGeneral() {}
