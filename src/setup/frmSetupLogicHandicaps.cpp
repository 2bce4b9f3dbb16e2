// The handicap table of the loaded event.
#include "setup/frmSetupLogic.h"

void frmSetupLogic::LoadHandicaps() {}
