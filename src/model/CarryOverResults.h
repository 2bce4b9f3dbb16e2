#pragma once
// Carried-over copies take their results from their source entries: the run screen and the results
// window both bring a loaded event's copies up to date this way before they show or place them.
#include "platform/ActionResult.h"

#include <QHash>
#include <QPair>
#include <QString>

class clsEvent;

namespace CarryOverResults {

// What a copy takes from its source entry.
struct SourceRun {
    double finalTime = 0, timerTime = 0, penaltyTime = 0, handicap = 0;
    QString timeStatus, entryNumber;
    int noPenned = 0, runStatus = 0;
};
using SourceKey = QPair<int, int>; // source event, source entry

// The source rows of the loaded event's copies, in one read; the last row read of a key wins.
QHash<SourceKey, SourceRun> ReadSources(const clsEvent& event);

// For every loaded entry (0..EntryCnt) that is a carried-over copy: the source row's times, status,
// head count, handicap, run status and team number go into the entry. Each copy that has then run
// (the source's RunStatus, 5 valid or 3 no time; the copy's own when its source is gone) has its own
// row rewritten with those values. One read for all sources, all rows in one transaction; when the
// write is refused nothing is written and the reason is given (the entries keep the copied values).
ActionResult Bring(clsEvent& event);

} // namespace CarryOverResults
