// The "Fees && Payments" tab in the Show Entry screen: the entry side's calls reach the balance page.
#include "entry/frmShowEntry.h"

#include "accounts/frmShowEntryAccounts.h"
#include "accounts/frmShowEntryStalls.h"

void frmShowEntry::ConnectAccounts()
{
    frmShowEntryAccountsLogic::Host accountsHost;
    accountsHost.SlotChanged = [this](const frmShowEntryAccountsLogic::SlotChange& c) {
        m_logic->SlotStored(c.showId, c.eventId, c.eventDrawId, c.entryOrder, c.fee, c.paid);
        ShowFields();
    };
    m_accounts = new frmShowEntryAccounts(m_c.feesTab, m_logic->fields.cbxRace, accountsHost);
    frmShowEntryAccounts& page = *m_accounts;
    frmShowEntryLogic::Host& host = m_logic->WindowHost();
    host.SetBalanceContestant = [&page](const QString& name, qint64 memberId) {
        page.Act(QStringLiteral("frmShowEntry.SetBalanceContestant"), [&page, name, memberId] { page.Logic().SetBalanceContestant(name, memberId); });
    };
    host.SyncBalanceContestant = [&page](const QString& name, qint64 memberId) {
        page.Act(QStringLiteral("frmShowEntry.SyncBalanceContestant"), [&page, name, memberId] { page.Logic().SyncBalanceContestant(name, memberId); });
    };
    host.LoadShowFees = [&page] { page.Act(QStringLiteral("frmShowEntry.LoadShowFees"), [&page] { page.Logic().LoadShowFees(); }); };
    host.LoadStallBuildings = [&page] {
        page.Stalls().Act(QStringLiteral("frmShowEntry.LoadStallBuildings"), [&page] { page.Stalls().Logic().LoadStallBuildings(); });
    };
    host.StockColumn = [&page](const QString& stockReq, const QString& format) { page.Logic().SetStockColumn(stockReq, format); };
    host.Balance = [&page] {
        const AccountsFields& f = page.Logic().fields;
        return frmShowEntryLogic::Host::BalanceCaptions{f.lblFee, f.lblPayment, f.lblBalance};
    };
}
