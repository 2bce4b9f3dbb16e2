// Carried-over entries on the run page: their results brought in from their sources as the event
// loads, and the events an entry was carried into, from a double-click on its row.
#include "run/frmRunRaceLogic.h"

#include "sheets/dlgCarryOverListLogic.h"
#include "model/CarryOverResults.h"
#include "platform/Ask.h"

void frmRunRaceLogic::LoadCarryOverResults()
{
    const ActionResult result = CarryOverResults::Bring(*m_event);
    // The event loads on: the copies show their sources' results, their rows keep what they held.
    if (!result.Ok)
        Ask::MsgBox(QStringLiteral("The carried-over results could not be written to the show database. ") + result.Message,
                    Ask::Buttons::OK, QStringLiteral("CarryOvers"), Ask::Icon::Warning);
}

void frmRunRaceLogic::fpSpread10_DblClick(int, int row)
{
    const auto entry = EntryOfRow(fields.activeSheet, row);
    if (!entry || !m_host.ShowCarryOvers) return;
    const int eventId = entry->EventId != 0 ? entry->EventId : m_event->EventId; // a perf's row may be another go's
    m_host.ShowCarryOvers(dlgCarryOverListLogic::CopiesOf(m_event->ShowId, eventId, entry->EventDrawId));
}
