#pragma once
// The round-robin rotations of a roping event: every header against the event's heelers in
// turn, one rotation per heeler. Read from the entered contestants; nothing is written.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

struct RRMember {
    int MemberId = 0;
    QString Name; // "Last, First"; empty when either part is missing
};

struct RRTable {
    std::vector<RRMember> RRHeaders;
    // One rotation per heeler: the heeler who ropes with each header, parallel to RRHeaders.
    std::vector<std::vector<RRMember>> RRPairs;
};

class clsRoundRobin {
public:
    enum class Outcome { Built, FewerHeaders, Unreadable };
    struct Result {
        Outcome outcome = Outcome::Unreadable;
        RRTable table;
    };
    // Rotation i pairs header k with heeler (i + k) mod L; no table with fewer headers than heelers
    // or without a heeler.
    static Result CalcRR(qint64 raceId, int eventId);
    static RRTable Build(const std::vector<RRMember>& headers, const std::vector<RRMember>& heelers);

    // A locked averaged child event of the source event with one entry per member who roped in that
    // position: their valid runs and total time, drawn in ranking order (more runs, then the lower
    // total). All of it in one write transaction, or none of it.
    struct Created {
        ActionResult Result;
        int EventId = 0;
    };
    static Created CreateRR(qint64 iRaceId, const QString& sEventName, const QString& sPosition, int iOrigEventId);
};
