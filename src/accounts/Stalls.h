#pragma once
// Stalls of the venue's buildings given to contestants of a show (ShowStalls: one row per stall
// and show). Reads give nothing when they fail; each write is one transaction.
#include "platform/ActionResult.h"

#include <QString>
#include <optional>
#include <vector>

namespace Stalls {

struct Building {
    qint64 id = 0;
    QString name;
    qint64 stallCnt = 0;   // as typed on the facility window
    double amount = 0;     // price per stall
};

// Every building by name.
std::optional<std::vector<Building>> ReadBuildings();
// Free stalls per building in the show (buildings whose stalls are all taken are missing).
std::optional<std::vector<std::pair<qint64, int>>> FreeCounts(qint64 showId);

struct Stall {
    qint64 stallId = 0;
    QString name;
    int row = 0, col = 0;
    qint64 holder = 0;     // member holding it in the show, 0 when free
    QString holderName;    // "Last, First"
};

struct Map {
    std::vector<Stall> stalls;
    int cols = 0;          // the largest Col of every building's map
};

// The building's stalls with their holders in the show.
std::optional<Map> ReadMap(qint64 showId, qint64 buildingId);

// The stall given to the member while it is still free. When another workstation gave it away
// meanwhile nothing is written, and taken holds that holder.
ActionResult AssignFree(qint64 showId, qint64 buildingId, qint64 stallId, qint64 memberId, std::optional<Stall>& taken);
// The stall's holder in the show replaced by the member.
ActionResult Replace(qint64 showId, qint64 buildingId, qint64 stallId, qint64 memberId);

struct Held {
    QString building, stall;
};
// The member's stalls in the show, by stall name.
std::optional<std::vector<Held>> MemberStalls(qint64 showId, qint64 memberId);

} // namespace Stalls
