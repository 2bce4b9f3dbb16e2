// Earnings credits from the accounting page: for the page's contestant, and show-wide from Balance Detail.
#include "accounts/frmShowEntryAccountsLogic.h"

#include "model/EarningsCredits.h"
#include "platform/Ask.h"

ActionResult frmShowEntryAccountsLogic::cmdAddEarnings_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    if (!OnContestant()) {
        Ask::MsgBox(QStringLiteral("You must select a contestant first"), Ask::Buttons::OK, QStringLiteral("Info"), Ask::Icon::Information);
        return ActionResult::Declined();
    }
    const ActionResult written = EarningsCredits::Apply(m_showId, m_memberId);
    if (!written) return written;
    LoadContestantBalance(m_showId, m_memberId);
    fields.mskAmt2 = QStringLiteral("0");
    fields.txtNote.clear();
    fields.optCheck = true;
    fields.optCash = fields.optCredit = fields.optcreditearnings = false;
    return written;
}

namespace {

// A show-wide earnings action: its progress text counts the show's members, and as one transaction
// serves them all the count is reached at once.
ActionResult ShowWide(qint64 showId, const QString& doing, ActionResult (*write)(qint64),
                      const std::function<void(const QString&)>& progress)
{
    const int members = EarningsCredits::MemberCount(showId);
    if (members < 0) return ActionResult::Failed(QStringLiteral("The show's contestants could not be read from the show database."));
    progress(doing + QStringLiteral("...%1 out of %2").arg(members).arg(members));
    const ActionResult written = write(showId);
    progress(QString());
    return written;
}

} // namespace

ActionResult frmShowEntryAccountsLogic::cmdApplyEarn_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    const ActionResult written = ShowWide(RaceId(), QStringLiteral("Applying earnings"), EarningsCredits::ApplyToAll,
                                          [this](const QString& text) { ShowProgress(text); });
    // The contestant on the page shows his new credits.
    if (written) Reload();
    return written;
}

ActionResult frmShowEntryAccountsLogic::cmdRemoveEarn_Click()
{
    if (RaceId() <= 0) return ActionResult::Declined();
    const ActionResult written = ShowWide(RaceId(), QStringLiteral("Removing applied earnings"), EarningsCredits::RemoveAll,
                                          [this](const QString& text) { ShowProgress(text); });
    if (written) Reload();
    return written;
}

void frmShowEntryAccountsLogic::ShowProgress(const QString& text)
{
    fields.lblCalc = text;
    fields.lblCalcVisible = !text.isEmpty();
    if (m_host.Repaint) m_host.Repaint();
}
