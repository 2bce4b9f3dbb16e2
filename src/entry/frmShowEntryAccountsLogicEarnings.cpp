// Earnings credits from the accounting page: for the page's contestant, and show-wide from Balance Detail.
#include "entry/frmShowEntryAccountsLogic.h"

#include "model/EarningsCredits.h"
#include "platform/Ask.h"

// Confirms a show and a contestant before it writes; both early exits return Declined with nothing
// stored.
ActionResult frmShowEntryAccountsLogic::cmdAddEarnings_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    if (!OnContestant()) {
        Ask::MsgBox(QStringLiteral("You must select a contestant first"), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
        return ActionResult::Declined();
    }
    const ActionResult written = EarningsCredits::Apply(m_showId, m_memberId);
    // Leaves before the reset below, so after a failure the amount, the note and the payment type
    // stay as the user had them.
    if (!written) return written;
    LoadContestantBalance(m_showId, m_memberId);
    fields.mskAmt2 = QStringLiteral("0");
    fields.txtNote.clear();
    fields.optCheck = true;
    fields.optCash = fields.optCredit = fields.optcreditearnings = false;
    return written;
}

ActionResult frmShowEntryAccountsLogic::cmdApplyEarn_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    const int members = EarningsCredits::MemberCount(RaceId());
    // A count below zero means the contestants could not be read and ends the run before the
    // caption shows. A count of zero goes on to ApplyToAll.
    if (members < 0) return ActionResult::Failed(QStringLiteral("The show's contestants could not be read from the show database."));
    // One transaction serves every member: the count is reached at once.
    ShowProgress(QStringLiteral("Applying earnings...%1 out of %2").arg(members).arg(members));
    const ActionResult written = EarningsCredits::ApplyToAll(RaceId());
    // The caption goes before the result is looked at, so a failed run does not leave it on the
    // page.
    ShowProgress(QString());
    // The contestant on the page shows his new credits.
    if (written) Reload();
    return written;
}

ActionResult frmShowEntryAccountsLogic::cmdRemoveEarn_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    const int members = EarningsCredits::MemberCount(RaceId());
    if (members < 0) return ActionResult::Failed(QStringLiteral("The show's contestants could not be read from the show database."));
    ShowProgress(QStringLiteral("Removing applied earnings...%1 out of %2").arg(members).arg(members));
    const ActionResult written = EarningsCredits::RemoveAll(RaceId());
    ShowProgress(QString());
    if (written) Reload();
    return written;
}

void frmShowEntryAccountsLogic::ShowProgress(const QString& text)
{
    fields.lblCalc = text;
    fields.lblCalcVisible = !text.isEmpty();
    // The callers go straight on into EarningsCredits without returning to the event loop, so the
    // caption needs a repaint now. A host that set no Repaint is skipped.
    if (m_host.Repaint) m_host.Repaint();
}
