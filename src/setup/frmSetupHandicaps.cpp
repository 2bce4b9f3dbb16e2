// The setup page's Handicaps handlers.
#include "setup/frmSetup.h"

void frmSetup::ConnectHandicaps() {}
