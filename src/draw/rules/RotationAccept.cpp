// Accept of the rotation and separation dialog: the new draw written back in one transaction.
#include "draw/rules/RotationDraw.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <unordered_set>

namespace RotationDraw {

namespace {

// Entries of the event whose stored team number is Null or blank.
std::unordered_set<int> WithoutTeamNumber(qint64 showId, int eventId)
{
    std::unordered_set<int> ids;
    Recordset rs = ModelSql::Query(QStringLiteral("select EventDrawId, EntryNumber from EventDraw where RaceId = ? and EventId = ?"),
                                   {showId, eventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        // A text of nothing but spaces counts as blank too.
        if (r.Value(1).isNull() || Values::Text(r.Value(1)).trimmed().isEmpty()) ids.insert(Values::ToInt(r.Value(0)));
    });
    return ids;
}

// The place in the list is the new number, so index 0 gets 1. With IfUnassigned and the ids 12, 7,
// 9, of which only 7 is blank, 12 and 9 get just the draw numbers 1 and 3, while 7 gets draw
// number 2 and team number "2".
bool WriteAll(qint64 showId, int eventId, const RotRecords& draw, TeamNumbers teams)
{
    // Has to be read before the updates below, which fill EntryNumber themselves.
    const std::unordered_set<int> blank = teams == TeamNumbers::IfUnassigned ? WithoutTeamNumber(showId, eventId) : std::unordered_set<int>{};
    std::vector<QVariantList> numberOnly, withTeam;
    for (size_t i = 0; i < draw.size(); ++i) {
        const int id = draw[i].EventDrawId;
        const int number = static_cast<int>(i) + 1;
        const bool team = teams == TeamNumbers::All || (teams == TeamNumbers::IfUnassigned && blank.count(id) > 0);
        if (team) withTeam.push_back({showId, eventId, id, number, QString::number(number)});
        else numberOnly.push_back({showId, eventId, id, number});
    }
    // The chain stops at the first write that fails, so the event is dated and locked only after
    // its numbers have gone in.
    return ModelSql::UpdateEntries({QStringLiteral("DrawNumber")}, numberOnly)
           && ModelSql::UpdateEntries({QStringLiteral("DrawNumber"), QStringLiteral("EntryNumber")}, withTeam)
           && ModelSql::Write(QStringLiteral("update ShowEvents set EventDrawCreateDate = ?, EventLocked = ? where RaceId = ? and EventId = ?"),
                              {Values::IsoDateTime(Clock::Now()), true, showId, eventId});
}

// Numbers start at 1 within the rotation and go to SectionDraw alone; the event's draw numbers,
// team numbers and lock stay as they are.
bool WriteRotation(qint64 showId, int eventId, const RotRecords& draw)
{
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < draw.size(); ++i) rows.push_back({showId, eventId, draw[i].EventDrawId, static_cast<int>(i) + 1});
    return ModelSql::UpdateEntries({QStringLiteral("SectionDraw")}, rows);
}

} // namespace

ActionResult Accept(qint64 showId, int eventId, bool wholeEvent, const RotRecords& newDraw, TeamNumbers teams)
{
    // An empty draw counts as done, without dating or locking the event.
    if (newDraw.empty()) return ActionResult::Done();
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return wholeEvent ? WriteAll(showId, eventId, newDraw, teams) : WriteRotation(showId, eventId, newDraw);
    });
}

} // namespace RotationDraw
