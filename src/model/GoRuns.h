#pragma once
// The runs of gos as the go builders read them (the next-go population, the Create Go's teams and
// the averaging tab): each entry's row with its contestant rows in entry order, for several events
// in one statement. An entry without contestant rows is no run.
#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

struct GoRunContestant {
    qint64 MemberId = 0;
    int StockId = 0;
    int StockTypeId = 0;
    QString Description; // the position
    int TeamId = 0;
};

// A run's entry row: its ids, result and go link, as the working table keeps them.
struct GoRunRow {
    int EventId = 0;
    int EventDrawId = 0;
    double FinalTime = 0.0;
    int NoPenned = 0;
    // The go link: the first-go entry the run descends from.
    qint64 GoRaceId = 0;
    int GoEventId = 0;
    int GoEventDrawId = 0;
    double Handicap = 0.0;
    int DrawNumber = 0;
    int RunStatus = 0;
};

struct GoRun : GoRunRow {
    QString EntryNumber; // the team number
    std::vector<GoRunContestant> Contestants;
};

namespace GoRuns {

// A go link column left 0 in the row. The Create Go's teams and the averaging tab take the link as
// stored; the population reads it as the run's own entry (an entry made in the event names
// itself), so that the next go's entry still descends from the run and finds its first-go entry.
enum class UnsetLink { AsStored, OwnEntry };

struct Filter {
    bool validOnly = false;    // run status 5 only
    bool timeStatusOk = false; // time status "OK" only
    UnsetLink unsetLink = UnsetLink::AsStored;
};

// Runs one read; each caller tells a failed one its own way.
using Reader = std::function<Recordset(const QString& sql, const QVariantList& params)>;

// The runs of those events of the show, by event and entry id.
std::vector<GoRun> Read(qint64 showId, const std::vector<int>& events, const Filter& filter, const Reader& read);

} // namespace GoRuns
