#pragma once
// The Show Entry screen's "Fees && Payments" tab without its widgets: the one contestant whose
// account the balance page shows (in the show of the Entries tab's show picker), the page's grids
// and totals, fee and paid edits, payments and credits, receipts.
#include "accounts/ContestantAccount.h"
#include "platform/ActionResult.h"
#include "platform/Choice.h"
#include "platform/grid/SpreadSheet.h"

#include <functional>
#include <optional>

// The page's boxes, named after its controls.
struct AccountsFields {
    Choice cbxName1;          // active members: "Last, First<Tab>City<Tab>State<Tab>Notes", item data the member id
    QString cbxName1Text;
    QString lblContestantId;  // the page's contestant, empty for none
    QString lblEventFees = QStringLiteral("$0.00"), lblOtherFees = QStringLiteral("$0.00"), lblFee = QStringLiteral("$0.00"),
            lblPayment = QStringLiteral("$0.00"), lblBalance = QStringLiteral("$0.00");
    QString lblTotalDue = QStringLiteral("$0.00"), lblTotalPayments = QStringLiteral("$0.00");
    bool lblBalanceRed = false; // red while payments exceed fees, blue otherwise
    // Payment panel.
    bool optCheck = false, optCash = false, optCredit = false, optcreditearnings = false;
    QString mskAmt2, txtNote;
    QString txtNoCopies = QStringLiteral("1");
    // Balance Detail: the show-wide earnings actions' progress.
    QString lblCalc;
    bool lblCalcVisible = false;
};

class frmShowEntryAccountsLogic {
public:
    struct Sheets {
        Grid::SpreadSheet& fpSpread2; // events entered
        Grid::SpreadSheet& fpOther;   // other fees
        Grid::SpreadSheet& fpSpread4; // payments and credits
        Grid::SpreadSheet& fpSpread5; // the receipt, never shown
    };
    // What a fee or paid change of a slot means to the Entries tab's loaded entry.
    struct SlotChange {
        qint64 showId = 0;
        int eventId = 0, eventDrawId = 0, entryOrder = 0;
        std::optional<double> fee;
        std::optional<bool> paid;
    };
    struct Host {
        // A slot's fee or paid mark was stored here: the Entries tab puts it into what it has loaded.
        std::function<void(const SlotChange&)> SlotChanged;
        // The page's boxes shown now, in the middle of an action (a progress text).
        std::function<void()> Repaint;
    };

    // cbxRace: the Entries tab's show picker, whose show every action takes.
    frmShowEntryAccountsLogic(Sheets sheets, const Choice& cbxRace, Host host = {});

    AccountsFields fields;

    enum EntriesCol { ColEntry = 1, ColEvent, ColPerf, ColDraw, ColStock, ColAmount, ColRating, ColPaid };
    enum OtherCol { ColDesc = 1, ColUnit, ColQty, ColTotal };
    enum PaymentCol { ColPayAmount = 1, ColPayDate, ColPayType, ColPayNote };

    qint64 RaceId() const;       // the picked show; 0 for none
    qint64 ContestantId() const { return m_memberId; }

    // --- contestant balance ---
    // The picker from the entry panel's member list, without its "--None--".
    void LoadMembers(const Choice& memberPicker);
    void cbxName1_Click();
    void SelectBalanceContestant(qint64 memberId);
    // The entry panel's contestant (its picker's text and chosen member, 0 for none).
    void SyncBalanceContestant(const QString& name, qint64 memberId);
    // A contestant clicked on the All sheet; a member missing from the picker is loaded by id.
    void SetBalanceContestant(const QString& name, qint64 memberId);
    // The page's contestant read again for the picked show (the tab shown, the show changed).
    void Reload();
    bool LoadContestantBalance(qint64 showId, qint64 memberId);
    void CalcContestantBalance();
    // Column 3 of the events grid as the event loaded on the Entries tab needs it.
    void SetStockColumn(const QString& eventStockReq, const QString& eventFormat);

    // --- other fees and entered-event fees ---
    // The picked show's fees, with the page's contestant read again for that show.
    void LoadShowFees();
    ActionResult fpOther_EditMode(int col, int row, int mode, bool changeMade);
    ActionResult fpSpread2_EditMode(int col, int row, int mode, bool changeMade);
    void SumEventFees();

    // --- payments and credits ---
    ActionResult cmdAddPayment_Click();
    ActionResult fpSpread4_DblClick(int col, int row);

    // --- earnings credits ---
    ActionResult cmdAddEarnings_Click();
    ActionResult cmdApplyEarn_Click();
    ActionResult cmdRemoveEarn_Click();

    // --- receipts ---
    void cmdPrintReciept_Click();
    void cmdPrintAllReceipt_Click();
    // The PDFs of the last print (when no printer is installed).
    const QStringList& Printed() const { return m_printed; }

private:
    void SetupGrids();
    void ClearPage();
    // A read failed: the page holds no contestant and shows no figure, not even a zero.
    void ShowUnread(const QString& why);
    void ShowAccount();
    void ShowEntries();
    void ShowFees();
    void ShowPayments();
    // The page is on a contestant of the picked show: writes may go to it.
    bool OnContestant() const;
    void ReadAgain();
    ContestantAccount::EntryLine* LineAt(int row);
    ContestantAccount::FeeLine* FeeAt(int row);
    void Tell(const ContestantAccount::EntryLine& line, std::optional<double> fee, std::optional<bool> paid);
    // Prints the page's receipt; false when there was nothing to print.
    bool PrintReceipt(int copies, QStringList& files, bool& tell);
    void TellPrinted(const QStringList& files, bool tell);
    void ShowProgress(const QString& text);

    Sheets m_sheets;
    const Choice& m_cbxRace;
    Host m_host;
    qint64 m_showId = 0;   // the show the page was read for
    qint64 m_memberId = 0; // the page's one contestant
    std::vector<ContestantAccount::FeeLine> m_showFees;
    bool m_feesRead = false; // m_showFees holds the picked show's fees as read
    ContestantAccount::Account m_account;
    qint64 m_eventFeeCents = 0;
    QStringList m_printed;
};
