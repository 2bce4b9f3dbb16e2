#include "entry/frmShowEntryLogic.h"

ActionResult frmShowEntryLogic::cmdAdd_Click() { return ActionResult::Done(); }
