#pragma once
// The "Balance Detail" tab without its widgets: every contestant's balance in the show of the
// Entries tab's show picker, worked out on "Calc", the totals, and the two printouts.
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadPrint.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>

namespace Report {
class PageWriter;
}

// The tab's labels and total boxes, named after its controls.
struct BalanceFields {
    QString lblCalc = QStringLiteral("Calculating.  Please wait...");
    bool lblCalcVisible = false;
    QString lblContestEntered, lblContestBal, lblBalDue;
    QString txtBalFees, txtBalPay, txtBalEarn, txtBal;
};

class frmShowEntryBalanceLogic {
public:
    struct Host {
        // The grid's repainting off while Calc fills it, on again after.
        std::function<void(bool on)> ReDraw;
        // lblCalc shown with this caption at once, with the window's pending events processed.
        std::function<void(const QString& caption)> Progress;
    };
    enum Col { ColName = 1, ColFees, ColPayments, ColEarnings, ColBalance };

    // cbxRace: the Entries tab's show picker, whose show Calc takes.
    frmShowEntryBalanceLogic(Grid::SpreadSheet& fpSpread3, const Choice& cbxRace, Host host = {});

    BalanceFields fields;

    void cmdCalcIt_Click();
    // The balance report of the grid as it stands, onto the output; the document is not ended.
    void PrintBalance(Report::PageWriter& out) const;
    ActionResult cmdPrintBalance_Click() const;
    // Each column as wide as its widest text, then the grid's own print.
    void cmdPrintBalSheet_Click();
    static Grid::PrintSettings BalanceSheetSettings();

private:
    void SetupGrid();

    Grid::SpreadSheet& m_sheet;
    const Choice& m_cbxRace;
    Host m_host;
};
