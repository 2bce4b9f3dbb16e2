#include "entry/frmShowEntryLogic.h"

ActionResult frmShowEntryLogic::cmdAddRoper_Click() { return ActionResult::Done(); }
