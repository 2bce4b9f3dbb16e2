// The button row's printouts and exports.
#include "members/frmContestant.h"

void frmContestant::ConnectOutputs() {}
