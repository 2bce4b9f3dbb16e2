// The "Team #'s" tab: one entry's team number by its draw number, and the two resets. The rows are
// written through the loaded event; the All sheet and the loaded entries then show what they hold.
#include "draw/frmDrawLogic.h"

#include "platform/Ask.h"
#include "platform/Values.h"

#include <limits>

namespace {

bool Confirmed(const char* text, const char* title)
{
    return Ask::MsgBox(QLatin1String(text), Ask::Buttons::YesNo, QLatin1String(title)) == Ask::Answer::Yes;
}

} // namespace

ActionResult frmDrawLogic::cmdAssignTeamNo_Click()
{
    if (!Confirmed("Are you sure? This will assign this entry to the specified team #.", "Assign Team No"))
        return ActionResult::Declined();
    if (!m_bEventLoaded) return ActionResult::Declined();
    clsEvent& ev = Event();
    const qint64 drawNo = Values::RoundHalfEven(Values::Val(fields.txtEntryId));
    int found = -1;
    for (int i = 0; i <= ev.EntryCnt && found < 0; ++i)
        if (ev.Entry(i)->DrawNumber == drawNo) found = i;
    if (found < 0) return ActionResult::Declined();

    // The box must hold a whole number of our range; anything else writes nothing.
    bool ok = false;
    const double typed = fields.txtTeamNo.trimmed().toDouble(&ok);
    if (!ok || typed < std::numeric_limits<int>::min() || typed > std::numeric_limits<int>::max()) return ActionResult::Declined();
    const int team = Values::CInt(typed);
    if (!ev.AssignTeamNo(found, team)) return ActionResult::Failed(Messages::NotWritten);

    const auto entry = ev.Entry(found);
    entry->EntryNumber = QString::number(team);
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
    if (!Confirmed("Are you sure? This will reset team #'s to zero for this event.", "Reset Team No")) return ActionResult::Declined();
    if (!m_bEventLoaded) return ActionResult::Declined();
    clsEvent& ev = Event();
    if (!ev.ResetTeamNo()) return ActionResult::Failed(Messages::NotWritten);
    for (int i = 0; i <= ev.EntryCnt; ++i) ev.Entry(i)->EntryNumber = QStringLiteral("0");
    ShowTeamNumbers();
    return ActionResult::Done();
}

ActionResult frmDrawLogic::cmdResetTeamToDraw_Click()
{
    if (!Confirmed("Are you sure? This will assign team #'s to their draw #'s for this event.", "Assign to Draw #"))
        return ActionResult::Declined();
    if (!m_bEventLoaded) return ActionResult::Declined();
    clsEvent& ev = Event();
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
