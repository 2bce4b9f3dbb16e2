#pragma once
// The runs a results calculation used, to pay from: another workstation may record or change a run
// after the calculation, and money paid from that ranking would go to the old places. Inside the
// payment's write transaction the node's entries are read again as the calculation read them; any
// difference refuses the payment (the stale-view guard of the entry, draw and run screens, for runs).
#include "platform/ActionResult.h"
#include "results/ResultsTree.h"

#include <QString>
#include <vector>

class WriteTransaction;
class clsEvent;

namespace ResultRuns {

inline const QString Changed = QStringLiteral("The results changed on another workstation. Calculate again.");

// What the ranking and the page read of one entry; a carried-over copy shows its source's run.
struct Run {
    int eventId = 0, eventDrawId = 0;
    double timerTime = 0, penaltyTime = 0, finalTime = 0, handicap = 0;
    QString timeStatus;
    int runStatus = 0, noPenned = 0, onNum = 0;
    std::vector<int> members; // slot order, open slots as 0
    bool operator==(const Run&) const = default;
};

// The node's event and its entries loaded as the results window loads a chosen node; false when a
// read failed.
bool LoadNode(clsEvent& event, const ResultsNodeKey& node);
// True when LoadNode's entries carry each slot's own horse's name: the event's own load joins it.
bool LoadsHorseNames(const ResultsNodeKey& node);

// The loaded entries' runs, by entry id. One read of the copies' sources.
std::vector<Run> Of(clsEvent& event);

// Done when the node's entries, read again now, hold the runs used. Otherwise the user is told
// (caption: the action's title) and the result is Declined: nothing may be written.
ActionResult Check(const WriteTransaction& tx, const ResultsNodeKey& node, const std::vector<Run>& used, const QString& caption);

} // namespace ResultRuns
