#pragma once
// The accounting page's "Earnings Detail" tab without its widgets: the earnings the picked show owes,
// grouped by member with subtotals, the ticks for the cheques, its print and the cheque run.
#include "accounts/EarningsCheques.h"
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>

struct EarningsFields {
    QString txtEarnBal = QStringLiteral("$0.00");
    QString txtCheckNum = QStringLiteral("0"); // "Starting Check #"
};

class frmShowEntryEarningsLogic {
public:
    struct Host {
        // The grid's repainting off while it is filled, and on again.
        std::function<void(bool)> ReDraw;
    };
    // cbxRace: the Entries tab's show picker.
    frmShowEntryEarningsLogic(Grid::SpreadSheet& fpSpread7, const Choice& cbxRace, Host host = {});

    EarningsFields fields;

    ActionResult cmdEarningsDetail_Click(); // "Calc"
    void cmdSelectAll_Click();
    void cmdUnselect_Click();
    void cmdUnprinted_Click();
    ActionResult cmdPrintEarnDetail_Click();
    ActionResult cmdPrintCheck_Click();

    qint64 CalcShowId() const { return m_showId; } // the show the grid holds; 0 before a Calc
    const EarningsCheques::Printed& LastRun() const { return m_printed; }

private:
    void SetupGrid();
    void Tick(const std::function<bool(int row)>& which);

    Grid::SpreadSheet& m_sheet;
    const Choice& m_cbxRace;
    Host m_host;
    qint64 m_showId = 0;
    EarningsCheques::Printed m_printed;
};
