// Placing the loaded entries by the event's format.
#include "model/clsEvent.h"

#include "model/DivisionSplits.h"
#include "model/EventFormat.h"
#include "model/Ranking.h"

#include <algorithm>

int clsEvent::LoadedCount()
{
    const int n = std::clamp(EntryCnt + 1, 0, static_cast<int>(m_entries.size()));
    for (int i = 0; i < n; ++i) {
        auto& slot = m_entries[static_cast<size_t>(i)];
        if (!slot) slot = std::make_shared<clsEntry>();
    }
    return n;
}

ActionResult clsEvent::CalcRanking(bool UseOn)
{
    std::vector<double> splits;
    if (EventFormat::IsDivisions(EventFormat)) splits = ReadDivisionSplits(ShowId, EventId);
    const Ranking::EntryList list(m_entries.data(), static_cast<size_t>(LoadedCount()));
    Ranking::Rank(list, EventFormat, UseOn, splits);

    // Every entry's numbers, placed or not, so a page never reads a place of an earlier ranking.
    return Ranking::SaveRanks(list);
}

void clsEvent::ResPen() { Ranking::ResPen(Ranking::EntryList(m_entries.data(), static_cast<size_t>(LoadedCount()))); }
