// The balance page's edits: other-fee quantities, entry fees and paid marks, payments and credits.
#include "accounts/frmShowEntryAccountsLogic.h"

#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"

using ContestantAccount::EntryLine;
using ContestantAccount::FeeLine;
using ContestantAccount::Payment;

namespace {

const QString kInfo = QStringLiteral("Info");

} // namespace

// Finds the stored line behind a grid row by the four ids in the row's cell tags, not by the row's
// position, so the order of m_account.entries need not match the grid's. Gives nullptr for row 0,
// for a row past the last and for ids that fit no line. The pointer leads into m_account.entries,
// so it must not be kept across a reload of the account.
EntryLine* frmShowEntryAccountsLogic::LineAt(int row)
{
    const Grid::SpreadSheet& sheet = m_sheets.fpSpread2;
    if (row < 1 || row > sheet.MaxRows()) return nullptr;
    const qint64 order = sheet.TagValue(ColEntry, row), event = sheet.TagValue(ColEvent, row),
                 entry = sheet.TagValue(ColPerf, row), member = sheet.TagValue(ColDraw, row);
    for (EntryLine& l : m_account.entries)
        if (l.entryOrder == order && l.eventId == event && l.eventDrawId == entry && l.memberId == member) return &l;
    return nullptr;
}

// The same lookup for the other fees, where the fee id in the description cell's tag is enough.
// Callers must expect nullptr.
FeeLine* frmShowEntryAccountsLogic::FeeAt(int row)
{
    const Grid::SpreadSheet& sheet = m_sheets.fpOther;
    if (row < 1 || row > sheet.MaxRows()) return nullptr;
    const qint64 feeId = sheet.TagValue(ColDesc, row);
    for (FeeLine& f : m_account.fees)
        if (f.feeId == feeId) return &f;
    return nullptr;
}

// Passes a change on through the host's optional SlotChanged hook. std::nullopt marks the half
// that did not change: a new fee goes out without a paid mark, a new tick without a fee.
void frmShowEntryAccountsLogic::Tell(const EntryLine& line, std::optional<double> fee, std::optional<bool> paid)
{
    if (m_host.SlotChanged) m_host.SlotChanged({m_showId, line.eventId, line.eventDrawId, line.entryOrder, fee, paid});
}

// After its own write the page shows the account as stored, with what other workstations wrote
// meanwhile: a balance never leaves out another's payment.
void frmShowEntryAccountsLogic::ReadAgain() { LoadContestantBalance(m_showId, m_memberId); }

ActionResult frmShowEntryAccountsLogic::fpOther_EditMode(int col, int row, int mode, bool changeMade)
{
    // Mode 0 with a change in the quantity column is the one case that goes on to write; the rest
    // is declined before the account is touched.
    if (mode != 0 || !changeMade || col != ColQty) return ActionResult::Declined();
    FeeLine* fee = FeeAt(row);
    if (!fee) return ActionResult::Declined();
    const QString typed = m_sheets.fpOther.Value(ColQty, row).trimmed();
    // A blanked cell counts as quantity 0. Text that CheckedInt rejects leaves qty empty and ends
    // in the message below.
    const std::optional<int> qty = typed.isEmpty() ? std::optional<int>(0) : Values::CheckedInt(typed);
    ActionResult result = ActionResult::Declined();
    if (!OnContestant()) result = ActionResult::Declined();
    else if (!qty) result = ActionResult::Failed(QStringLiteral("The quantity must be a whole number."));
    else result = ContestantAccount::StoreFeeQty(m_showId, m_memberId, *fee, *qty);
    // The reload can replace the list that fee points into, so the method leaves at once and does
    // not use fee again.
    if (result) {
        ReadAgain();
        return result;
    }
    // What is stored shows again, also after a refusal or a failure.
    ShowFees();
    CalcContestantBalance();
    return result;
}

ActionResult frmShowEntryAccountsLogic::fpSpread2_EditMode(int col, int row, int mode, bool changeMade)
{
    if (mode != 0 || !changeMade || (col != ColAmount && col != ColPaid)) return ActionResult::Declined();
    EntryLine* line = LineAt(row);
    // Without a matching line or a contestant nothing can be stored, so the entries are shown
    // again in place of what was typed or ticked.
    if (!line || !OnContestant()) {
        ShowEntries();
        return ActionResult::Declined();
    }
    Grid::SpreadSheet& sheet = m_sheets.fpSpread2;
    ActionResult result = ActionResult::Declined();
    if (col == ColAmount) {
        // A partner's fee is not edited here.
        const QString typed = sheet.Value(ColAmount, row).trimmed();
        const std::optional<double> fee = typed.isEmpty() ? std::optional<double>(0) : Values::TypedMoney(typed);
        // The partner test stands first, so even unreadable text in a partner's row brings no
        // message. For other rows the box itself tells of unreadable text, and result stays
        // Declined.
        if (line->partner) result = ActionResult::Declined();
        else if (!fee) Ask::MsgBox(TypedNumber::AmountRefused(), Ask::Buttons::OK, kInfo, Ask::Icon::Information);
        else if ((result = ContestantAccount::StoreEventFee(m_showId, *line, *fee))) {
            // Tell has to run before ReadAgain, because line points into the account that the
            // reload reads anew.
            Tell(*line, *fee, std::nullopt);
            ReadAgain();
            return result;
        }
        ShowEntries();
        SumEventFees();
        CalcContestantBalance();
        return result;
    }
    const bool ticked = sheet.IsChecked(ColPaid, row);
    // StorePaid runs only when the tick differs from the stored mark. With both equal, result
    // stays Declined and the entries are merely shown again, as they are after a failed write.
    if (ticked != line->paid && (result = ContestantAccount::StorePaid(m_showId, *line, ticked))) {
        Tell(*line, std::nullopt, ticked);
        ReadAgain();
        return result;
    }
    ShowEntries();
    return result;
}

// Books a payment or credit from the input fields. Each check returns before anything is written,
// and the fields are emptied only once AddPayment has succeeded, so a refused or failed entry can
// be corrected without typing it again.
ActionResult frmShowEntryAccountsLogic::cmdAddPayment_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    QString type;
    if (fields.optCash) type = QStringLiteral("Cash");
    else if (fields.optCredit) type = QStringLiteral("Credit");
    else if (fields.optcreditearnings) type = QStringLiteral("Credit - Earnings");
    else if (fields.optCheck) type = QStringLiteral("Check");
    if (type.isEmpty()) {
        Ask::MsgBox(QStringLiteral("Please select a payment type first."), Ask::Buttons::OK, kInfo);
        return ActionResult::Declined();
    }
    if (!OnContestant()) {
        Ask::MsgBox(QStringLiteral("You must select a contestant first"), Ask::Buttons::OK, kInfo, Ask::Icon::Information);
        return ActionResult::Declined();
    }
    // An empty box after an Add must not book a second payment of $0.00.
    if (fields.mskAmt2.trimmed().isEmpty()) {
        Ask::MsgBox(QStringLiteral("Type the amount of the payment or credit first."), Ask::Buttons::OK, kInfo, Ask::Icon::Information);
        return ActionResult::Declined();
    }
    const std::optional<double> amount = Values::TypedMoney(fields.mskAmt2);
    if (!amount) {
        Ask::MsgBox(TypedNumber::AmountRefused(), Ask::Buttons::OK, kInfo, Ask::Icon::Information);
        return ActionResult::Declined();
    }
    Payment p;
    p.amount = *amount;
    p.type = type;
    p.note = fields.txtNote;
    const ActionResult written = ContestantAccount::AddPayment(m_showId, m_memberId, p);
    if (!written) return written;
    ReadAgain();
    fields.mskAmt2.clear();
    fields.txtNote.clear();
    // The next payment starts as Cash again, so a credit type chosen once does not carry over.
    fields.optCash = true;
    fields.optCheck = fields.optCredit = fields.optcreditearnings = false;
    return written;
}

ActionResult frmShowEntryAccountsLogic::fpSpread4_DblClick(int, int row)
{
    if (RaceId() <= 0) return ActionResult::Declined();
    if (Ask::MsgBox(QStringLiteral("Are you sure?"), Ask::Buttons::YesNo, QStringLiteral("Remove Payment"), Ask::Icon::Question)
        != Ask::Answer::Yes)
        return ActionResult::Declined();
    Grid::SpreadSheet& sheet = m_sheets.fpSpread4;
    if (sheet.MaxRows() < 1 || row < 1 || row > sheet.MaxRows() || !OnContestant()) return ActionResult::Declined();
    // The row is matched by the payment id in its amount cell's tag; an id no longer in
    // m_account.payments is declined without a write.
    const qint64 id = sheet.TagValue(ColPayAmount, row);
    auto it = std::find_if(m_account.payments.begin(), m_account.payments.end(), [id](const Payment& p) { return p.paymentId == id; });
    if (it == m_account.payments.end()) return ActionResult::Declined();
    // A copy, because its ids are still needed after the payment has been removed, when the
    // iterator may no longer be valid.
    const Payment removed = *it;
    const ActionResult written = ContestantAccount::RemovePayment(m_showId, m_memberId, removed);
    if (!written) return written;
    if (removed.TiedToEntry()) {
        // The tick's slot is unpaid again, on this page and on the Entries tab.
        EntryLine slot;
        slot.eventId = removed.eventId;
        slot.eventDrawId = removed.eventDrawId;
        slot.entryOrder = removed.entryOrder;
        Tell(slot, std::nullopt, false);
    }
    ReadAgain();
    return written;
}
