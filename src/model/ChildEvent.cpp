/*
 * Creates an event as a child of a base event by copying rows inside the database and overriding a
 * few columns. Write checks the base event, reads the next id and order, then inserts the event
 * row, its chain links and the wanted table copies, stopping at the first refusal. WriteEntries
 * follows with the entries, which need the event id that Write returned. Neither function commits:
 * both work in the caller's transaction, which must be active and decides whether the rows stay.
 */
#include "model/ChildEvent.h"

#include "model/ModelSql.h"
#include "model/clsEntry.h"
#include "platform/Clock.h"
#include "platform/Values.h"

namespace ChildEvent {

namespace {

// With no matching rows max() is Null, which reads as 0, so numbering starts at 1; a highest
// number of 7 gives 8.
int MaxPlusOne(const QString& sql, const QVariantList& params) { return Values::ToInt(ModelSql::Query(sql, params).Value(0)) + 1; }

bool InsertEvent(const Row& r, int eventId, int order)
{
    // This goes into the SQL text, not a bound value, because it may be a column expression; the
    // other case is a plain integer, so it needs no quoting.
    const QString contestants = r.NoOfContestants > 0 ? QString::number(r.NoOfContestants) : QStringLiteral("COALESCE(EventNoOfContestants, 0)");
    // The base event's own EventId is selected into EventGoId, which ties the child to it. The
    // first six bound values fill the select list in order and the last two pick the base row, so
    // a column added with a placeholder must keep both lists in step.
    return ModelSql::Write(
        QStringLiteral(
            "insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventStockReq, EventDate, EventFormat, EventAmt, "
            "EventRakeAfter, EventDrawCreateDate, EventOrder, EventLocked, EventNoOfContestants, EventSetSize, EventCap, EventNoOfJudge, "
            "EventCategory, EventSponsor, EventAverage, EventAssocId, EventJudgeFormat, EventHandicaps, EventType, EventIndivCap) "
            "select RaceId, ?, EventId, ?, EventStockReq, ?, EventFormat, 0, COALESCE(EventRakeAfter, 0), ?, ?, 1, "
            "%1, COALESCE(EventSetSize, 0), EventCap, "
            "COALESCE(EventNoOfJudge, 0), EventCategory, EventSponsor, ?, COALESCE(EventAssocId, 0), COALESCE(EventJudgeFormat, 0), 0, "
            "EventType, EventIndivCap from ShowEvents where RaceId = ? and EventId = ?")
            .arg(contestants),
        {eventId, r.Name, Values::IsoDate(r.Date), Values::IsoDateTime(Clock::Now()), order, r.Average ? 1 : 0, r.ShowId, r.BaseEventId});
}

bool CopyTables(const Row& r, int eventId)
{
    // One list serves all three copies because each statement takes the new id first, then the
    // show and the base event.
    const QVariantList ids{eventId, r.ShowId, r.BaseEventId};
    // Each part reads "not wanted, or copied", and the first refused copy skips the rest.
    return (!r.CopyDivisions
            || ModelSql::Write(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) select RaceId, ?, Division, "
                                              "Split from EventDivisions where RaceId = ? and EventId = ? order by rowid"),
                               ids))
           && (!r.CopyRoles
               || ModelSql::Write(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) select RaceId, ?, "
                                                 "Description, Amount from EventRoles where RaceId = ? and EventId = ? order by rowid"),
                                  ids))
           && (!r.CopyHandicaps
               || ModelSql::Write(QStringLiteral("insert into EventHandicaps (RaceId, EventId, HandicapId, Handicap, BegRating, EndRating) "
                                                 "select RaceId, ?, HandicapId, Handicap, BegRating, EndRating from EventHandicaps "
                                                 "where RaceId = ? and EventId = ? order by rowid"),
                                  ids));
}

} // namespace

Made Write(const WriteTransaction& tx, const Row& r)
{
    Made made;
    if (!tx.Active()) {
        made.Error = tx.Error();
        return made;
    }
    const Recordset base =
        ModelSql::Query(QStringLiteral("select count(*) from ShowEvents where RaceId = ? and EventId = ?"), {r.ShowId, r.BaseEventId});
    // Without this check a missing base event would go unnoticed: an insert from a select that
    // finds no row succeeds and writes nothing.
    if (Values::ToInt(base.Value(0)) == 0) {
        made.Error = QStringLiteral("its base event was not found.");
        return made;
    }
    // Ids count through the whole show, but the order counts only among children of the same base
    // event: after orders 1 and 2 the next child gets 3.
    const int eventId = MaxPlusOne(QStringLiteral("select max(EventId) from ShowEvents where RaceId = ?"), {r.ShowId});
    const int order =
        MaxPlusOne(QStringLiteral("select max(EventOrder) from ShowEvents where RaceId = ? and EventGoId = ?"), {r.ShowId, r.BaseEventId});
    bool ok = InsertEvent(r, eventId, order);
    for (size_t i = 0; ok && i < r.Chain.size(); ++i)
        ok = ModelSql::Write(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (?, ?, ?)"),
                             {r.ShowId, eventId, r.Chain[i]});
    ok = ok && CopyTables(r, eventId);
    if (!ok) {
        // EventId stays 0 here, yet rows inserted before the refusal are still in the transaction,
        // so the caller must not commit it.
        made.Error = QStringLiteral("the database refused the event's rows.");
        return made;
    }
    made.EventId = eventId;
    made.Order = order;
    return made;
}

bool WriteEntries(const WriteTransaction& tx, const std::vector<std::shared_ptr<clsEntry>>& entries, bool withTimeScore)
{
    // No entries counts as success, even when the transaction is not active.
    if (entries.empty()) return true;
    if (!tx.Active()) return false;
    std::vector<clsEntry*> batch;
    batch.reserve(entries.size());
    // The batch only borrows the pointers; the caller's list keeps owning the entries during the
    // call.
    for (const auto& e : entries) batch.push_back(e.get());
    // As new entries of a child event: drawn in list order, never late.
    return clsEntry::CreateEntries(batch, withTimeScore, false, false);
}

} // namespace ChildEvent
