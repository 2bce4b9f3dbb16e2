/*
 * Checks a new entry and writes it together with its carry-over copies. CheckToAdd validates the
 * entry, lets the user accept a duplicate and refuses on a failed cap; CreateWithCopies does not
 * call it, so the check belongs before the write. The entry and its copies share one transaction,
 * so a failure in either undoes both. In the counting helpers, a limit of zero or less means no
 * limit.
 */
#include "sheets/EntryAdd.h"

#include "core/Module1.h"
#include "model/CarryOver.h"
#include "model/clsEntry.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace EntryAdd {

// A size of 10 with 8 entries has room for 2 more but not for 3. Widening before the addition
// keeps a large n from overflowing an int.
bool HasRoom(int plannedSize, int entryCount, qint64 n) { return plannedSize <= 0 || qint64(entryCount) + n <= plannedSize; }

bool HasMember(const std::vector<EntryLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const EntryLine& l) { return l.memberId > 0; });
}

bool RefuseWithoutMember(const std::vector<EntryLine>& lines)
{
    if (HasMember(lines)) return false;
    Ask::MsgBox(QStringLiteral("Choose a contestant in at least one line before you add the entry."), Ask::Buttons::OK,
                QStringLiteral("Add Entry"));
    return true;
}

bool CapFailed(const EntryCheck& check) { return !check.TeamCapOk || !check.IndivCapOk || !check.EntriesOk || !check.Problem.isEmpty(); }

// Asks nothing when a cap has failed, since CheckToAdd refuses that entry anyway.
bool ConfirmDuplicate(EntryCheck& check)
{
    if (check.NoDuplicate || CapFailed(check)) return true;
    if (Ask::MsgBox(QStringLiteral("This will create a duplicate entry.  Continue?"), Ask::Buttons::YesNo,
                    QStringLiteral("Duplicate Entry Warning"), Ask::Icon::Question)
        != Ask::Answer::Yes)
        return false;
    check.DuplicateAccepted = true;
    return true;
}

QString FailureText(const EntryCheck& check)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    if (!check.TeamCapOk) text += QStringLiteral(" Team Rating is over the event cap.  ") + lineEnd;
    if (!check.IndivCapOk) text += QStringLiteral(" An individual rating is over the event individual cap.  ") + lineEnd;
    // A count that could not be read says so, not that someone is over the cap.
    if (!check.Problem.isEmpty()) text += QLatin1Char(' ') + check.Problem + lineEnd;
    else if (!check.EntriesOk) text += QStringLiteral(" An individual is over the max allowed entries.  ") + lineEnd;
    if (!check.NoDuplicate) text += QStringLiteral(" This is a duplicate entry.  ");
    return text;
}

bool CheckToAdd(clsEntry& entry, ValidationResults& results, clsEvent& event)
{
    results.assign(1, EntryCheck{});
    if (Module1::ValidateEntry(entry, results[0], event, false)) return true;
    EntryCheck& check = results[0];
    const bool capFailed = CapFailed(check);
    // An open slot alone does not stop an add.
    check.MembersOk = true;
    if (!ConfirmDuplicate(check)) return false;
    if (capFailed) {
        Ask::MsgBox(FailureText(check), Ask::Buttons::OK, QStringLiteral("Info"));
        return false;
    }
    return true;
}

// With both chosen, reaching the cap is already too much: at a cap of 3, 3 draws are refused, but
// otherwise pass.
bool DrawsOverCap(int cap, bool bothChosen, int headerDraws, int heelerDraws)
{
    if (cap <= 0) return false;
    if (bothChosen) return headerDraws >= cap || heelerDraws >= cap;
    return headerDraws > cap || heelerDraws > cap;
}

// With a cap of 3, 1 existing and 2 draws pass; with both chosen the sum is 4 and is over.
bool RoperOverCap(int cap, int existing, int draws, bool bothChosen)
{
    return cap > 0 && qint64(existing) + draws + (bothChosen ? 1 : 0) > cap;
}

ActionResult CreateWithCopies(clsEntry& entry, bool entryDraw, ValidationResults& results, std::vector<int>* copiedInto)
{
    // Every failure is passed on: a batched transaction.
    WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    // SendHeld sends the batched statements now, so a failed write is noticed before the copying
    // starts.
    if (!entry.CreateEntry(false, entryDraw, false) || !WriteTransaction::SendHeld(Module1::Db())) {
        tx.Rollback();
        return ActionResult::FailedIn(tx, QStringLiteral("The entry could not be written; nothing was added."));
    }
    const ActionResult copies = Module1::CarryOverEntry(entry, entry.ShowId, entry.EventId, {}, results, copiedInto);
    if (!copies) {
        tx.Rollback();
        return ActionResult::Failed(copies.Message + QStringLiteral(" Nothing was added."));
    }
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

} // namespace EntryAdd
