// The loaded event handed to the entry report, the draw pot and the round robin.
#include "entry/frmShowEntryLogic.h"

#include "core/ScreenErrors.h"

void frmShowEntryLogic::cmdPrintEntryList_Click()
{
    if (m_host.PrintEntry) m_host.PrintEntry(Event().EventId != 0 ? &Event() : nullptr);
}

void frmShowEntryLogic::cmdDrawPot_Click()
{
    clsEvent& ev = Event();
    if (ev.EventId == 0) return;
    Host::DrawPotHandOff handOff;
    handOff.m_oEv = &ev;
    for (const ListItem& item : fields.cbxPosition.items) {
        if (item.text.toUpper() == QLatin1String("NONE")) continue;
        if (static_cast<int>(handOff.DrawPotPositions.size()) == kDrawPotPositions) return;
        handOff.DrawPotPositions.push_back({item.text});
    }
    handOff.lblNoPositions = static_cast<int>(handOff.DrawPotPositions.size()) - 1;
    // Named from the event's own list, so that each index names the rotation the draw pot takes it for.
    handOff.lstSection.Add(QStringLiteral("All"), -1);
    for (int i = 0; i <= ev.SectionCount; ++i) handOff.lstSection.Add(ev.Section(i)->SectionName, i);
    handOff.lstSection.index = 0;

    m_iDrawPotStatus = 0;
    if (!m_host.DrawPot) return;
    const int eventId = ev.EventId;
    m_iDrawPotStatus = m_host.DrawPot(handOff);
    if (m_iDrawPotStatus == 1) {
        // A new event: the events list shows it; the loaded event stays until one is clicked.
        cbxRace_Click();
    } else if (m_iDrawPotStatus == 2) {
        // Changed in place: the event is read again, on the events list's row that shows it, and
        // the list counts what the draw pot wrote (an add counts only its own entries).
        RefreshEventCounts();
        const int row = m_sheets.fpSpread9.FindRowByTag(ColEventName, eventId);
        if (row > 0) ScreenErrors::Report(fpSpread9_Click(ColEventName, row));
    }
}

void frmShowEntryLogic::cmdRR_Click()
{
    const clsEvent& ev = Event();
    if (ev.EventId == 0 || !m_host.RoundRobin) return;
    m_host.RoundRobin({ev.ShowId, ev.EventId});
    RefreshEventCounts();
}
