#pragma once
// The "Payment Detail" tab without its widgets: every payment and credit of the show of the Entries
// tab's show picker, grouped by contestant with subtotals and a total, rebuilt on "Calc".
#include "platform/Choice.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>

class frmShowEntryPaymentDetailLogic {
public:
    struct Host {
        // The grid's repainting off while Calc fills it, on again after.
        std::function<void(bool on)> ReDraw;
    };
    enum Col { ColLast = 1, ColFirst, ColAmount, ColDate, ColType, ColNote };

    // cbxRace: the Entries tab's show picker, whose show Calc takes.
    frmShowEntryPaymentDetailLogic(Grid::SpreadSheet& fpSpread6, const Choice& cbxRace, Host host = {});

    QString txtPayBal; // the total of the last Calc

    void cmdPayDetail_Click();
    // Each column as wide as its widest text, then the grid's own print.
    void cmdPrintPayDetail_Click();
    static Grid::PrintSettings PaymentDetailSettings();

private:
    Grid::SpreadSheet& m_sheet;
    const Choice& m_cbxRace;
    Host m_host;
};
