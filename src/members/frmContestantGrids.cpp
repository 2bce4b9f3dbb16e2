// The ratings and horses grids' buttons and edits.
#include "members/frmContestant.h"

void frmContestant::ConnectGrids() {}
