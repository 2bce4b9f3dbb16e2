#pragma once
// Fills the results records from the loaded entries of an event, in their ranked order. Each
// contestant's town, state, team, stock name and membership number, and the runs of carried-over
// copies, are read for the whole node at once, not per contestant.
#include "platform/ActionResult.h"
#include "results/ResultsState.h"

#include <functional>

class clsEvent;

namespace ResultEntryLoader {

// Rebuilds state.m_Results: one record per loaded entry (one empty record when there is none).
// progress is told the entry index at every tenth entry. A carried-over copy shows its source's run;
// when the source has run (valid or no time) its row, and the loaded entry, take the run with the
// source's own run status, all copies in one transaction. The result tells whether that write failed;
// the records are filled either way.
// horseNamesLoaded: the entries were loaded with each slot's own horse's name (the event's own load
// joins it), so only the stock rows are read.
ActionResult LoadResultEntries(clsEvent& event, ResultsState& state, const std::function<void(int)>& progress = {},
                               bool horseNamesLoaded = false);

} // namespace ResultEntryLoader
