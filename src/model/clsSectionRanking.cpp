// A rotation's own ranking: the event's steps on the rotation's list, without the OnNum step.
#include "model/clsSection.h"

#include "model/DivisionSplits.h"
#include "model/EventFormat.h"
#include "model/Ranking.h"
#include "platform/ProgramState.h"

#include <algorithm>

QString SectionRankFormat;
// The format is shared by the whole program, so a reset of the program state has to empty it too.
static const ProgramState::Registrar resetRankFormat{[] { SectionRankFormat.clear(); }};

namespace {
// EntryCnt is the highest index in use, not a count: -1 gives an empty list, 2 gives three
// entries, and a value past the vector's end is cut to its size. Empty slots are filled in the
// section's own vector, so ranking meets no null entry.
Ranking::EntryList Loaded(std::vector<std::shared_ptr<clsEntry>>& entries, int entryCnt)
{
    const size_t n = static_cast<size_t>(std::clamp(entryCnt + 1, 0, static_cast<int>(entries.size())));
    for (size_t i = 0; i < n; ++i)
        if (!entries[i]) entries[i] = std::make_shared<clsEntry>();
    return Ranking::EntryList(entries.data(), n);
}
} // namespace

ActionResult clsSection::CalcRanking()
{
    const Ranking::EntryList list = Loaded(m_entries, EntryCnt);
    std::vector<double> splits;
    // Only a divisions format needs the splits; for the others the list stays empty and no read is
    // made.
    if (EventFormat::IsDivisions(SectionRankFormat)) splits = ReadDivisionSplits(ShowId, EventId);
    Ranking::Rank(list, SectionRankFormat, false, splits, false);
    return Ranking::SaveRanks(list);
}

void clsSection::ResPen() { Ranking::ResPen(Loaded(m_entries, EntryCnt)); }
