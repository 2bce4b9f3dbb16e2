#pragma once
// The sheets the "Create Go's" screen and the averaging tab fill alike: the events with the gos
// under each, the go locations, and a team's contestant rows.
#include "results/PenGoTeams.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace Grid {
class SpreadSheet;
}

namespace PenGoSheets {

struct Event {
    int id = 0;
    QString name;
};

// The base events of a show and the events under each, in the order read.
struct EventChains {
    std::vector<Event> bases;
    QHash<int, std::vector<Event>> children; // by base event
    QHash<int, QStringList> sources;          // the source events' names, by go event
};

// eventsSql reads EventId, EventName, EventGoId (0 for a base event); sourcesSql reads a go event's
// id and a source event's name. Both take the show id alone.
EventChains ReadChains(const QString& eventsSql, const QString& sourcesSql, qint64 showId);

// The events sheet: each base event, then its chain indented with its sources in brackets; the
// location sheet: a row per base event, its chain across as far as the sheet's columns reach.
void FillChains(const EventChains& chains, Grid::SpreadSheet& events, Grid::SpreadSheet& location);

// Where a team's contestant rows put their values and ids.
struct ContestantCols {
    int penned, name, stock, position, rating, stockType, teamTag;
};
// The teams sheet of both screens.
inline constexpr ContestantCols kResultCols{3, 5, 6, 8, 9, 11, 12};

// One row per contestant from `row` on: name, stock, position, rating and stock type, the member,
// stock and team ids as tags; the rows after the team's first tagged "1" in the penned column.
void FillContestants(Grid::SpreadSheet& sheet, int row, const PenGoTeam& team, const ContestantCols& cols);

// The "Top n" / "Top n %" box of both screens over their teams sheet: "1" in column 1 of that many
// teams' head rows (column 3 tagged "0") from the top, "0" on every other row. Text that is no
// whole number writes nothing, so the marks stay; a number out of range unmarks every team and
// gives the message to show (empty when there is none).
QString SelectTop(Grid::SpreadSheet& sheet, const QString& typed, bool percent);

} // namespace PenGoSheets
