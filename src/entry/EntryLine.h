#pragma once
// One line of the Show Entry screen's entry-line grid (the shared record and editor of
// sheets/EntryLines.h), with the quick-add dialogs' requests that the line editor makes.
#include "members/dlgAddMemberLogic.h"
#include "members/dlgAddRatingLogic.h"
#include "sheets/EntryLines.h"
