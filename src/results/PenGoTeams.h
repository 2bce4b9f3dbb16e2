#pragma once
// The teams of the "Create Go's" screen: the runs of the ticked events written into the working table
// under their grouping keys, grouped and ordered by the first ticked event's format, with the names,
// stock, ratings, go links and team ids each team shows, read in a few grouped statements.
#include "model/StaleView.h"

#include <QString>
#include <functional>
#include <vector>

struct PenGoContestant {
    qint64 MemberId = 0;
    QString Name; // last name, comma, first name
    int StockId = 0;
    QString StockName;
    QString Description;
    double MemberRating = 0.0;
    int StockTypeId = 0;
    int TeamId = 0;
};

struct PenGoTeam {
    QString MemberKey;
    int Runs = 0;
    double FinalTime = 0.0; // total time or score
    int NoPenned = 0;
    int OnNum = 0;          // runs with a valid time or score
    QString TeamNumber;     // the key's team number part, empty unless grouped by it
    int DrawNumber = 0;
    // The team's entry in the first go, as its last run names it.
    qint64 GoRaceId = 0;
    int GoEventId = 0;
    int GoEventDrawId = 0;
    std::vector<PenGoContestant> Contestants;
    std::vector<int> RunEvents; // the event of each of its runs
    // Its runs as they were loaded (members, status, final time): a go made from the team checks
    // them again before it writes.
    std::vector<StaleView::View> Sources;
};

struct PenGoFilters {
    bool ValidOnly = false;  // only runs with a valid time or score
    bool InEachEvent = false; // only teams with as many runs as events ticked
    bool GroupByTeamNo = false;
    // The averaging tab's key and lookups: stock and position may stay out of the key, validity is
    // the time status, and team ids come from the team's last run rather than its go link.
    bool StockInKey = true;
    bool PositionInKey = true;
    bool TimeStatusOk = false; // only runs whose time status is "OK"
    bool TeamIdsOfLastRun = false;
};

namespace PenGoTeams {

constexpr int kKeyParts = 5; // member, stock, stock type, position, team number

// What Load tells while it works, before every tenth item: the runs read so far, the teams done.
struct Progress {
    std::function<void(int runs)> Loading;
    std::function<void(int teams)> Calculating;
};

// Empties the working table and fills it from the runs of `events` (the first decides format and
// association), then returns the ranked teams. ok (when given) is false when a statement failed.
std::vector<PenGoTeam> Load(qint64 showId, const std::vector<int>& events, const PenGoFilters& filters, bool* ok = nullptr,
                            const Progress& progress = {});

} // namespace PenGoTeams
