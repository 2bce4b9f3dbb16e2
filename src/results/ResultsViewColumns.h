#pragma once
// The run results view's columns: the same values as the results window's page, in the view's
// plainer cells, with the result standing right after "Team #". Header and rows walk this one list.
#include "results/ResultColumns.h"

namespace ResultColumns {

// Time and score rows for "Final Time" or "Score", pen rows for "Penned".
std::vector<ResultColumn> ViewHtml(const ResultsState& state, const QString& resultCaption, const JudgeScores& judges);

} // namespace ResultColumns
