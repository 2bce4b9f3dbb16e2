/*
 * Builds views of loaded entries, reads the same rows again inside a write transaction and
 * compares the two before anything is written. The Of functions take the views from the loaded
 * records, Read fetches what the rows hold, and Same compares them field by field. Matches gives
 * the bare result, while the Check functions also tell the user of a refusal. The Write functions
 * run a check and the caller's writes in one transaction through Guarded. A refusal (Declined) and
 * a failed read (Failed) stay apart all the way, because only a refusal means that the data
 * differ.
 */
#include "model/StaleView.h"

#include "core/Module1.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "model/clsPerf.h"
#include "model/clsSection.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace StaleView {

namespace {

// Above this many entries the rows are read by their events rather than by a list of ids.
constexpr size_t kByIdLimit = 400;

// Gives the members in slot order with the zero slots dropped, which is the shape Read builds from
// the rows, so the two vectors compare directly. A record without a contestant list gives an empty
// vector, which matches an entry whose rows name no member.
std::vector<int> Members(clsEntry& e)
{
    std::vector<int> out;
    if (!e.HasContestantList()) return out;
    // ContCnt is the last index, not the number of slots, so the bound is inclusive.
    for (int k = 0; k <= e.ContCnt; ++k)
        if (const int m = e.Contestants(k)->MemberId(); m != 0) out.push_back(m);
    return out;
}

// What an entry's rows hold now.
struct Held {
    int eventId = 0;
    int drawNumber = 0, sectionDraw = 0, perfDraw = 0, runStatus = 0;
    double finalTime = 0.0;
    std::vector<int> members;
};

// Gives the rows by EventDrawId, or nullopt when the read fails. An entry whose row is gone is
// simply absent from the hash, so the caller must treat a missing id as a change.
std::optional<QHash<int, Held>> Read(qint64 showId, const std::vector<View>& views)
{
    QString where;
    // The values are bound by position: the show id answers the "RaceId = ?" that stands ahead of
    // the id list in both queries, so it must stay first.
    QVariantList params{showId};
    if (views.size() <= kByIdLimit) {
        where = QStringLiteral("d.EventDrawId in (") + ColumnTable::Marks(views.size()) + ')';
        for (const View& v : views) params << v.eventDrawId;
    } else {
        // Many entries usually share a few events, so the set keeps the list of marks short. This
        // reads every entry of those events, also ones that no view names; they do no harm, since
        // Matches looks up only the ids of its views.
        QSet<int> events;
        for (const View& v : views) events.insert(v.eventId);
        where = QStringLiteral("d.EventId in (") + ColumnTable::Marks(static_cast<size_t>(events.size())) + ')';
        for (int e : events) params << e;
    }
    // The slots are read only when a view shows them (a draw relies on the numbers alone).
    const bool members = std::any_of(views.begin(), views.end(), [](const View& v) { return v.members.has_value(); });
    // The left join keeps an entry whose slots are all open, which would otherwise look removed.
    // The order by EntryOrder matters because members are compared as ordered lists: the same two
    // members in swapped slots count as a change. The second query selects a constant 0 in place
    // of MemberId, so the column positions below hold for both.
    std::optional<Recordset> rs = Module1::ReadRows(
        members ? QStringLiteral("select d.EventDrawId, d.EventId, d.DrawNumber, d.SectionDraw, d.PerfDraw, c.MemberId, d.RunStatus, d.FinalTime from EventDraw d "
                                 "left join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId "
                                 "and c.EventDrawId = d.EventDrawId and c.MemberId <> 0 where d.RaceId = ? and ")
                      + where + QStringLiteral(" order by d.EventDrawId, c.EntryOrder")
                : QStringLiteral("select d.EventDrawId, d.EventId, d.DrawNumber, d.SectionDraw, d.PerfDraw, 0, d.RunStatus, d.FinalTime from EventDraw d "
                                 "where d.RaceId = ? and ")
                      + where,
        params);
    if (!rs) return std::nullopt;
    QHash<int, Held> held;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        const int id = Values::ToInt(r.Value(0));
        // The join repeats an entry's own columns once for each member, so they are taken from its
        // first row only. The test has to come before held[id], which creates the element.
        const bool first = !held.contains(id);
        Held& h = held[id];
        if (first) {
            h.eventId = Values::ToInt(r.Value(1));
            h.drawNumber = Values::ToInt(r.Value(2));
            h.sectionDraw = Values::ToInt(r.Value(3));
            h.perfDraw = Values::ToInt(r.Value(4));
            h.runStatus = Values::ToInt(r.Value(6));
            h.finalTime = r.Number(7); // as the loaders read it
        }
        if (const int m = Values::ToInt(r.Value(5)); m != 0) h.members.push_back(m);
    });
    return held;
}

// A time the server holds as NaN reads as NaN on both sides: unchanged, though NaN != NaN.
bool SameTime(double shown, double held) { return shown == held || (std::isnan(shown) && std::isnan(held)); }

// The event id is always compared; the other fields count only when the view has them set. An
// unset optional therefore means "not relied on", not "expected to be empty".
bool Same(const View& v, const Held& h)
{
    return v.eventId == h.eventId && (!v.members || *v.members == h.members) && (!v.drawNumber || *v.drawNumber == h.drawNumber)
           && (!v.sectionDraw || *v.sectionDraw == h.sectionDraw) && (!v.perfDraw || *v.perfDraw == h.perfDraw)
           && (!v.runStatus || *v.runStatus == h.runStatus) && (!v.finalTime || SameTime(*v.finalTime, h.finalTime));
}

// Tells the user and gives the result that stops the write, so a caller can return it directly
// without a message of its own.
ActionResult Refuse(const QString& text, const QString& caption)
{
    Ask::MsgBox(text, Ask::Buttons::OK, caption);
    return ActionResult::Declined();
}

const QString kNotRead = QStringLiteral("The entries could not be read again before writing; nothing was written.");

} // namespace

// The members are always taken, the three numbers only as asked. Run status and final time stay
// unset and so go unchecked, unless the caller fills them in from the run it shows.
View Of(clsEntry& record, Numbers numbers)
{
    View v;
    v.eventId = record.EventId;
    v.eventDrawId = record.EventDrawId;
    v.members = Members(record);
    if (numbers.draw) v.drawNumber = record.DrawNumber;
    if (numbers.section) v.sectionDraw = record.SectionDraw;
    if (numbers.perf) v.perfDraw = record.PerfDraw;
    return v;
}

// Starts every view as one that cannot match, then fills it from the event's entries, its
// rotations and its perfs in that order. The result lies in the order of eventDrawIds. The ids
// must be distinct, since the hash keeps one position for each id.
std::vector<View> Of(clsEvent& event, const std::vector<int>& eventDrawIds)
{
    QHash<int, size_t> at;
    std::vector<View> views(eventDrawIds.size());
    for (size_t i = 0; i < eventDrawIds.size(); ++i) {
        at.insert(eventDrawIds[i], i);
        views[i].eventId = event.EventId;
        views[i].eventDrawId = eventDrawIds[i];
        views[i].members = std::vector<int>{};
        views[i].drawNumber = -1; // no record: matches no row
    }
    // Marks the ids found in the event's own list, so that the perf pass below adds only the perf
    // draw to them and does not replace the whole view.
    std::vector<bool> own(views.size(), false);
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto e = event.Entry(i);
        if (const auto it = at.constFind(e->EventDrawId); it != at.constEnd()) {
            View& v = views[*it];
            v.members = Members(*e);
            v.drawNumber = e->DrawNumber;
            own[*it] = true;
        }
    }
    // Only the rotation draw is taken here. An entry that no rotation lists keeps it unset, so it
    // is not checked; an id found here but not among the event's own entries still has draw number
    // -1 and is refused.
    for (int s = 0; s <= event.SectionCount; ++s) {
        const auto section = event.Section(s);
        for (int j = 0; j <= section->EntryCnt; ++j)
            if (const auto it = at.constFind(section->Entry(j)->EventDrawId); it != at.constEnd())
                views[*it].sectionDraw = section->Entry(j)->SectionDraw;
    }
    for (int p = 0; p <= event.PerfCount; ++p) {
        const auto perf = event.Perf(p);
        for (int j = 0; j <= perf->EntryCnt; ++j)
            if (const auto it = at.constFind(perf->Entry(j)->EventDrawId); it != at.constEnd()) {
                // The whole view is replaced for an entry of another go, because its event id must
                // come from its own record: with the loaded event's id, Same would refuse it. The
                // replacement also drops the draw number of -1.
                clsEntry& e = *perf->Entry(j);
                View& v = views[*it];
                v.perfDraw = e.PerfDraw;
                // An entry of another go of the perf group: what its perf record shows.
                if (!own[*it]) v = Of(e, {false, false, true});
            }
    }
    return views;
}

// Works on its own copy of the list. With no members set in any view, Read also leaves out the
// join to the contestant rows.
std::vector<View> NumbersOnly(std::vector<View> views)
{
    for (View& v : views) v.members.reset();
    return views;
}

// The order of the tests matters: a transaction that did not open is reported even when there is
// nothing to compare, and an empty list is done without a query. The first view that no longer
// holds decides for the whole list, so an action is never let through for part of its entries.
ActionResult Matches(const WriteTransaction& tx, qint64 showId, const std::vector<View>& views)
{
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    if (views.empty()) return ActionResult::Done();
    const auto held = Read(showId, views);
    if (!held) return ActionResult::Failed(kNotRead);
    for (const View& v : views) {
        const auto it = held->constFind(v.eventDrawId);
        // An id below 1 is refused whatever the read gave.
        if (v.eventDrawId < 1 || it == held->constEnd() || !Same(v, *it)) return ActionResult::Declined();
    }
    return ActionResult::Done();
}

ActionResult Check(const WriteTransaction& tx, qint64 showId, const std::vector<View>& views, const QString& caption)
{
    ActionResult same = Matches(tx, showId, views);
    // Skipped marks a refusal. A failed read passes through unchanged, so the user is not told
    // that the entry was changed when it merely could not be read.
    if (same.Skipped) return Refuse(EntryChanged, caption);
    return same;
}

// The ids taken here are the ones the lock queries in Check bind. A perf is found by PerfEventId,
// the event of its group, which need not be the event on the screen.
Lock LockOf(const clsEvent& event) { return {Lock::Of::Event, event.EventId, 0, event.EventLocked}; }
Lock LockOf(const clsSection& rotation) { return {Lock::Of::Rotation, rotation.EventId, rotation.SectionId, rotation.DrawLocked}; }
Lock LockOf(const clsPerf& perf) { return {Lock::Of::Perf, perf.PerfEventId, perf.PerfId, perf.DrawLocked}; }

// The lock is compared before the entries, so a changed lock is reported as a changed draw even
// when entries changed too. Either direction counts: a draw unlocked since loading is refused just
// like one locked since.
ActionResult Check(const WriteTransaction& tx, qint64 showId, const Lock& lock, const std::vector<View>& views, const QString& caption)
{
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    QString sql;
    QVariantList params{showId, lock.eventId};
    switch (lock.of) {
    case Lock::Of::Event:
        sql = QStringLiteral("select EventLocked from ShowEvents where RaceId = ? and EventId = ? order by rowid");
        break;
    case Lock::Of::Rotation:
        sql = QStringLiteral("select DrawLocked from EventSections where ShowId = ? and EventId = ? and SectionId = ? order by rowid");
        params << lock.id;
        break;
    case Lock::Of::Perf:
        sql = QStringLiteral("select DrawLocked from EventPerfs where ShowId = ? and PerfEventId = ? and PerfId = ? order by rowid");
        params << lock.id;
        break;
    }
    std::optional<Recordset> rs = Module1::ReadRows(sql, params);
    if (!rs) return ActionResult::Failed(kNotRead);
    // No row holds the lock (an unassigned rotation has none): it reads as unlocked, as loading read it.
    bool locked = false;
    // Should several rows answer, the last one by rowid decides.
    ModelSql::ForEachRow(*rs, [&](Recordset& r) { locked = Values::ToBool(r.Value(0)); });
    if (locked != lock.locked) return Refuse(DrawChanged, caption);
    return Check(tx, showId, views, caption);
}

namespace {

// The transaction is opened before the check and stays open through the writes, so the check and
// the writes see the same state. Each early return leaves without a commit. The result of write is
// handed back only after the commit succeeds; otherwise the caller would report work that was not
// kept.
ActionResult Guarded(const std::function<ActionResult(const WriteTransaction&)>& check, const std::function<ActionResult()>& write)
{
    WriteTransaction tx(Module1::Db());
    if (ActionResult same = check(tx); !same) return same;
    ActionResult written = write();
    if (!written) return written;
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    return written;
}

} // namespace

ActionResult Write(qint64 showId, const std::vector<View>& views, const QString& caption, const std::function<ActionResult()>& write)
{
    return Guarded([&](const WriteTransaction& tx) { return Check(tx, showId, views, caption); }, write);
}

ActionResult Write(qint64 showId, const Lock& lock, const std::vector<View>& views, const QString& caption,
                   const std::function<ActionResult()>& write)
{
    return Guarded([&](const WriteTransaction& tx) { return Check(tx, showId, lock, views, caption); }, write);
}

// Runs in the caller's own transaction, which must also cover the add that follows; it neither
// opens nor commits one.
ActionResult CheckEvent(const WriteTransaction& tx, const clsEvent& loaded, const QString& caption)
{
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    std::optional<Recordset> rs = Module1::ReadRows(QStringLiteral("select e.EventName, e.EventFormat, e.EventNoOfContestants from ShowEvents e "
                                                  "inner join Shows s on s.RaceId = e.RaceId where e.RaceId = ? and e.EventId = ? "
                                                  "order by e.rowid"),
                                   {loaded.ShowId, loaded.EventId});
    if (!rs) return ActionResult::FailedIn(tx, QStringLiteral("The event could not be read again before writing; nothing was added."));
    // Starts as false, so no row means refusal, whereas a missing lock row reads as unlocked. The
    // inner join gives no row when the show is gone, even if the event's row remains.
    bool same = false;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        same = Values::Text(r.Value(0)) == loaded.EventName && Values::Text(r.Value(1)) == loaded.EventFormat
               && Values::ToInt(r.Value(2)) == loaded.EventNoOfContestants;
    });
    if (!same) return Refuse(EventChanged, caption);
    return ActionResult::Done();
}

} // namespace StaleView
