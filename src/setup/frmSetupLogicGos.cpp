// The Gos tab: the go sources of the loaded event, its next-go rules, further gos and averages.
#include "setup/frmSetupLogic.h"

void frmSetupLogic::LoadGoSources() {}
