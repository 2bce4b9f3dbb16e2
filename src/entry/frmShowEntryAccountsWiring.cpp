// The "Fees && Payments" tab in the Show Entry screen: the entry side's calls reach the balance page.
#include "entry/frmShowEntry.h"

#include "accounts/frmShowEntryAccounts.h"
#include "accounts/frmShowEntryStalls.h"
#include "platform/OpeningCombo.h"

void frmShowEntry::ConnectAccounts()
{
    frmShowEntryAccountsLogic::Host accountsHost;
    accountsHost.SlotChanged = [this](const frmShowEntryAccountsLogic::SlotChange& c) {
        m_logic->SlotStored(c.showId, c.eventId, c.eventDrawId, c.entryOrder, c.fee, c.paid);
        ShowFields();
    };
    m_accounts = new frmShowEntryAccounts(m_c.feesTab, m_logic->fields.cbxRace, accountsHost);
    frmShowEntryAccounts& page = *m_accounts;
    // The contestant list copies the entry panel's names: opening it takes in other workstations'
    // members first, and the next show of the page copies them.
    OnOpening(page.findChild<QComboBox*>(QStringLiteral("cbxName1")), [this] {
        if (m_acting == 0) Act(QStringLiteral("frmShowEntry.cbxName1_DropDown"), [this] { m_logic->MemberPicker_DropDown(); });
    });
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
