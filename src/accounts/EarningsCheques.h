#pragma once
// Earnings cheques: one page per ticked row of the earnings detail grid, numbered on from the
// starting number, each logged in CheckAudit before it prints. A run refuses, before anything is
// logged or printed, a layout never set, an amount that cannot be written in words or numbers past
// the 32-bit range; a log row that cannot be written stops the run there, with the cheques before
// it logged and printed.
#include "platform/ActionResult.h"
#include "platform/grid/SpreadSheet.h"
#include "platform/report/Page.h"

namespace EarningsCheques {

struct Printed {
    Report::Document document; // the pages as printed
    int cheques = 0;
};

// Whether the grid's row is event money that was also credited to the member's account.
bool Credited(const Grid::SpreadSheet& sheet, int row);

// A ticked row whose money was credited prints only when the user says so.
// The grid's Print Date, Check Number and Workstation Id written and the tick cleared for each
// cheque printed.
ActionResult PrintChecks(Grid::SpreadSheet& sheet, qint64 showId, qint64 startNumber, Printed& printed);

} // namespace EarningsCheques
