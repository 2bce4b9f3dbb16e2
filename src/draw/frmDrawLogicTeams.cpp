// The "Team #'s" tab: one entry's team number by its draw number, and the two resets. The rows are
// written through the loaded event; the All sheet and the loaded entries then show what they hold.
#include "draw/frmDrawLogic.h"

#include "platform/Ask.h"
#include "platform/Values.h"

#include <limits>
#include <optional>

namespace {

const QString kChooseEvent = QStringLiteral("Select an event from the list first.");

bool Confirmed(const QString& text, const QString& title)
{
    return Ask::MsgBox(text, Ask::Buttons::YesNo, title) == Ask::Answer::Yes;
}

// A whole number of 32 bits typed into a box; none for anything else.
std::optional<int> WholeNumber(const QString& text) { return Values::CheckedInt(text); }

ActionResult Refuse(const QString& text, const QString& title)
{
    Ask::MsgBox(text, Ask::Buttons::OK, title);
    return ActionResult::Declined();
}

} // namespace

ActionResult frmDrawLogic::cmdAssignTeamNo_Click()
{
    // Every value is checked before the question, which names the entry and the number.
    const QString title = QStringLiteral("Assign Team No");
    if (!m_bEventLoaded) return Refuse(kChooseEvent, title);
    const std::optional<int> team = WholeNumber(fields.txtTeamNo);
    if (!team) return Refuse(QStringLiteral("The Team # must be a whole number."), title);
    const std::optional<int> drawNo = WholeNumber(fields.txtEntryId);
    if (!drawNo) return Refuse(QStringLiteral("The Draw # must be a whole number."), title);
    clsEvent& ev = Event();
    int found = -1;
    for (int i = 0; i <= ev.EntryCnt && found < 0; ++i)
        if (ev.Entry(i)->DrawNumber == *drawNo) found = i;
    if (found < 0) return Refuse(QStringLiteral("No entry of this event has draw # %1.").arg(*drawNo), title);
    const auto entry = ev.Entry(found);
    if (!Confirmed(QStringLiteral("Are you sure? This will assign the entry of %1 to team # %2.").arg(EntryLabel(*entry)).arg(*team), title))
        return ActionResult::Declined();
    if (!ev.AssignTeamNo(found, *team)) return ActionResult::Failed(Messages::NotWritten);

    entry->EntryNumber = QString::number(*team);
    // The entry's own rows, whatever their Draw # cell shows ("UA" while the event is not locked).
    Grid::SpreadSheet& sheet = AllSheet();
    for (int row = sheet.FindRowByTag(TagId, entry->EventDrawId); row > 0 && row <= sheet.MaxRows()
                                                                   && sheet.TagValue(TagId, row) == entry->EventDrawId;
         ++row)
        sheet.SetText(AllTeam, row, entry->EntryNumber);
    return ActionResult::Done();
}

ActionResult frmDrawLogic::cmdResetTeamNo_Click()
{
    const QString title = QStringLiteral("Reset Team No");
    if (!m_bEventLoaded) return Refuse(kChooseEvent, title);
    clsEvent& ev = Event();
    if (!Confirmed(QStringLiteral("Are you sure? This will reset team #'s to zero for ") + ev.EventName + QLatin1Char('.'), title))
        return ActionResult::Declined();
    if (!ev.ResetTeamNo()) return ActionResult::Failed(Messages::NotWritten);
    for (int i = 0; i <= ev.EntryCnt; ++i) ev.Entry(i)->EntryNumber = QStringLiteral("0");
    ShowTeamNumbers();
    return ActionResult::Done();
}

ActionResult frmDrawLogic::cmdResetTeamToDraw_Click()
{
    const QString title = QStringLiteral("Assign to Draw #");
    if (!m_bEventLoaded) return Refuse(kChooseEvent, title);
    clsEvent& ev = Event();
    if (!Confirmed(QStringLiteral("Are you sure? This will assign team #'s to their draw #'s for ") + ev.EventName + QLatin1Char('.'),
                   title))
        return ActionResult::Declined();
    if (!ev.AssignTeamNoToDrawNo()) return ActionResult::Failed(Messages::NotWritten);
    for (int i = 0; i <= ev.EntryCnt; ++i) {
        clsEntry& e = *ev.Entry(i);
        e.EntryNumber = e.carryover != 0 ? QStringLiteral("0") : QString::number(e.DrawNumber);
    }
    ShowTeamNumbers();
    return ActionResult::Done();
}

void frmDrawLogic::ShowTeamNumbers()
{
    clsEvent& ev = Event();
    Grid::SpreadSheet& sheet = AllSheet();
    for (int row = 1; row <= sheet.MaxRows(); ++row) {
        const int i = static_cast<int>(sheet.TagValue(TagIndex, row));
        if (sheet.TagValue(TagKind, row) == 1 && i >= 0 && i <= ev.EntryCnt) sheet.SetText(AllTeam, row, ev.Entry(i)->EntryNumber);
    }
}
