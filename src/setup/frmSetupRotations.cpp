// The setup page's Rotations handlers.
#include "setup/frmSetup.h"

void frmSetup::ConnectRotations() {}
