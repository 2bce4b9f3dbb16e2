// Placing the loaded entries by the event's format.
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/DivisionSplits.h"
#include "model/ModelSql.h"
#include "model/Ranking.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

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

bool clsEvent::CalcRanking(bool UseOn)
{
    std::vector<double> splits;
    if (Ranking::FormatOf(EventFormat) == Ranking::Format::Divisions) splits = ReadDivisionSplits(ShowId, EventId);
    const Ranking::EntryList list(m_entries.data(), static_cast<size_t>(LoadedCount()));
    Ranking::Rank(list, EventFormat, UseOn, splits);

    // Every entry's numbers, placed or not, so a page never reads a place of an earlier ranking.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    for (const auto& entry : list)
        if (!entry->UpdateRank()) return false;
    return tx.Commit();
}

void clsEvent::ResPen() { Ranking::ResPen(Ranking::EntryList(m_entries.data(), static_cast<size_t>(LoadedCount()))); }
