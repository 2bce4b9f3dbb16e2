#pragma once
// Writing a draw pot's arrangement: a backup of the event first, then the new event, the rewrite in
// place or the replacement of the entries, all in one transaction.
#include "platform/ActionResult.h"
#include "roping/DrawPotRules.h"

class clsEvent;

namespace DrawPot {

enum class Arrangement { Original, ByPosition, ByEntry, RoundRobin };

struct AcceptRequest {
    Arrangement mode = Arrangement::Original;
    bool newEvent = false;
    QString newEventName;
    bool allLoaded = true; // "All" rather than one rotation was loaded
};

struct AcceptOutcome {
    ActionResult result;
    int status = 0; // 0 nothing written, 1 a new event, 2 the event changed
};

// The caption shown for working entry i of count while it is written.
QString WritingCaption(bool update, int i, int count);

AcceptOutcome Accept(clsEvent& event, const WorkEntries& entries, const AcceptRequest& request, const Progress& progress = {});

} // namespace DrawPot
