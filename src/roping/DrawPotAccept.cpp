/*
 * Writes an accepted draw-pot arrangement to the database in one of three ways. IntoNewEvent puts
 * the filled entries into a new event, Replace swaps all the event's entries for round-robin
 * teams, and InPlace updates the entries that are kept and removes the emptied ones. Accept checks
 * the request, opens one transaction, backs the event up and picks the way. The helpers signal
 * trouble through Need, which throws a Failure; Accept catches it and rolls everything back, so
 * they must run inside its try block.
 */
#include "roping/DrawPotAccept.h"

#include "core/bulk/BulkUpdate.h"
#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/CarryOver.h"
#include "model/EntryUpdate.h"
#include "core/bulk/BulkInsert.h"
#include "model/EntryValidation.h"
#include "model/ModelSql.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

namespace DrawPot {

namespace {

const QString kFillInFee = QStringLiteral("Draw Pot Fill In");
// The most new entries Replace holds before writing them: 2500 accepted teams go out as 1000, 1000
// and 500.
constexpr size_t kWriteChunk = 1000;

// Carries the message for the user from any depth up to Accept, the only place that catches it.
struct Failure {
    QString why;
};

void Need(bool ok, const QString& why)
{
    if (!ok) throw Failure{why};
}

// A fresh entry of the event holding the slots; the fee of a no-fee slot is 0 ("Draw Pot Fill In")
// when noFee counts. A new row starts with no points, whatever the slot held.
std::unique_ptr<clsEntry> NewEntry(qint64 showId, int eventId, const WorkEntry& w, int n, bool honourNoFee)
{
    auto entry = std::make_unique<clsEntry>();
    entry->ShowId = showId;
    entry->EventId = eventId;
    // Needs at least n slots in w; Accept tests HasSlots with the same n before any writing
    // starts.
    for (int k = 0; k < n; ++k) {
        entry->AddContestant(k);
        const WorkSlot& s = w.Slots[static_cast<size_t>(k)];
        const auto c = entry->Contestants(k);
        c->ShowId = showId;
        c->EventId = eventId;
        c->StoreMemberId(s.MemberId);
        c->StockId = s.StockId;
        c->Description = s.Description;
        c->MemberRating = s.MemberRating;
        c->MemberDivision = s.MemberDivision;
        // A no-fee slot with a fee of 50 is written as 0 with the fill-in text for a new event.
        // Replace passes false, so there it keeps 50 and its own description.
        const bool noFee = honourNoFee && s.NoFee;
        c->EventFee = noFee ? 0.0 : s.EventFee;
        c->EventFeeDesc = noFee ? kFillInFee : s.EventFeeDesc;
        c->StockTypeId = s.StockTypeId;
        c->EntryOrder = 0;
        c->TeamId = s.TeamId;
    }
    entry->LateEntry = false;
    entry->AssignedToDraw = true;
    // The entry starts with no link to another go and no carry-over source.
    entry->GoEventId = 0;
    entry->GoEventDrawId = 0;
    entry->GoShowId = 0;
    entry->EntryName.clear();
    entry->carryover = 0;
    entry->CarryOverEvent = 0;
    entry->EntryNumber.clear();
    return entry;
}

// The pointers do not own the entries, so the vector they came from must stay unchanged while they
// are in use.
std::vector<clsEntry*> Pointers(const std::vector<std::unique_ptr<clsEntry>>& entries)
{
    std::vector<clsEntry*> out;
    for (const auto& e : entries) out.push_back(e.get());
    return out;
}

void Report(const Progress& progress, const QString& text)
{
    // The callback is optional; an empty one means that no progress is shown.
    if (progress) progress(text);
}

int WithMembers(const WorkEntries& entries)
{
    int count = 0;
    for (const WorkEntry& w : entries) count += w.Filled >= 1;
    return count;
}

void IntoNewEvent(clsEvent& event, const WorkEntries& entries, const AcceptRequest& request, int n, const Progress& progress)
{
    clsEvent created;
    // The source event is loaded first, so the new one starts from its settings and differs in
    // name.
    created.ShowId = event.ShowId;
    created.EventId = event.EventId;
    created.GetEvent();
    created.EventName = request.newEventName.trimmed();
    Need(created.CreateEvent(), QStringLiteral("The new event could not be created."));
    const int count = static_cast<int>(entries.size());
    std::vector<std::unique_ptr<clsEntry>> made;
    for (int i = 0; i < count; ++i) {
        const WorkEntry& w = entries[static_cast<size_t>(i)];
        // Entries without a member are left out, but the caption still counts them: with the third
        // of five empty it shows 1, 2, 4 and 5 out of 5.
        if (w.Filled < 1) continue;
        Report(progress, WritingCaption(false, i, count));
        made.push_back(NewEntry(created.ShowId, created.EventId, w, n, true));
    }
    Need(clsEntry::CreateEntries(Pointers(made), false, false, true), QStringLiteral("The entries of the new event could not be written."));
}

// Who a copy holds follows the entry; its positions, fees and paid marks are its own.
void RewriteCopies(clsEntry& entry, int n, const QString& stamp, std::vector<int>& copyEvents)
{
    // No value means the read failed, which aborts the whole accept; an empty list just means
    // there are no copies.
    const auto refs = EntryUpdate::ReadCopies(entry.ShowId, entry.EventId, entry.EventDrawId);
    Need(refs.has_value(), QStringLiteral("The carry-over copies of an entry could not be read."));
    for (const EntryUpdate::CopyRef& ref : *refs) {
        clsEntry copy;
        copy.ShowId = entry.ShowId;
        copy.EventId = ref.eventId;
        copy.EventDrawId = ref.eventDrawId;
        copy.GetEntry();
        // Noted before the contestant check, so the caller learns of every event with a copy,
        // including one whose copy has no contestants to rewrite.
        copyEvents.push_back(ref.eventId);
        if (!copy.HasContestantList()) continue;
        // ContCnt serves as the highest index, not a count: with ContCnt 1 and n 3, slots 0 and 1
        // are copied.
        for (int k = 0; k <= copy.ContCnt && k < n; ++k) {
            const auto from = entry.Contestants(k);
            const auto to = copy.Contestants(k);
            to->StoreMemberId(from->MemberId());
            to->StockId = from->StockId;
            to->StockTypeId = from->StockTypeId;
            to->MemberRating = from->MemberRating;
        }
        Need(EntryUpdate::WriteSlots(copy, EntryUpdate::Slots::Copy, stamp),
             QStringLiteral("The carry-over copy into event %1 could not be written.").arg(ref.eventId));
    }
}

// What the in-place rewrite reads once for the whole event.
struct EventRows {
    // Draw id 12 with order 2 gives 12002. Keys stay distinct as long as EntryOrder is below 1000.
    QSet<qint64> rowKeys;        // EventDrawId * 1000 + EntryOrder of each contestant row
    QHash<int, int> backNo;      // each member's back number in the show
    QSet<int> withCopies;        // entries copied into other events
    bool carriesOver = false;    // the event's entries are carried into others
};

// Turns a failed query into nullopt, so the caller can tell it from a query that found no rows.
std::optional<Recordset> Read(const QString& sql, const QVariantList& params)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return std::nullopt;
    return rs;
}

EventRows ReadEventRows(const clsEvent& event)
{
    EventRows rows;
    const QVariantList key{event.ShowId, event.EventId};
    auto slotRows = Read(QStringLiteral("select EventDrawId, EntryOrder from EventDrawContestants where RaceId = ? and EventId = ?"), key);
    // Read across the whole show, so a member new to this event keeps a number given in another.
    // Of several the highest counts: 0 and 417 give 417.
    auto backNos = Read(QStringLiteral("select MemberId, max(BackNo) from EventDrawContestants where RaceId = ? group by MemberId"),
                        {event.ShowId});
    auto copies = Read(QStringLiteral("select distinct CarryOver from EventDraw where RaceId = ? and CarryOverEvent = ?"), key);
    auto links = Read(QStringLiteral("select count(*) from showeventcarryover where raceid = ? and carryovereventid = ?"), key);
    // A count query yields a row even for zero matches, so an empty links result is treated as a
    // failed read. The check also protects the Value(0) call below.
    Need(slotRows && backNos && copies && links && !links->Eof(), QStringLiteral("The entries of the event could not be read."));
    ModelSql::ForEachRow(*slotRows, [&](Recordset& r) { rows.rowKeys.insert(Values::ToLong(r.Value(0)) * 1000 + Values::ToInt(r.Value(1))); });
    ModelSql::ForEachRow(*backNos, [&](Recordset& r) { rows.backNo.insert(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))); });
    ModelSql::ForEachRow(*copies, [&](Recordset& r) { rows.withCopies.insert(Values::ToInt(r.Value(0))); });
    rows.carriesOver = Values::ToInt(links->Value(0)) > 0;
    return rows;
}

// The kept entries' slots and order, written in bulk: slot k of an entry onto its row by EntryOrder
// (who, stock, rating, team and position; a fill-in without a fee also its fee; a member new to
// the row his back number), the row keeping its paid mark, division and points; a missing row
// inserted, in entry order; each entry's new display order.
class KeptRows {
public:
    // The event and rows are held by reference and must outlive this object; the stamp is copied.
    KeptRows(const clsEvent& event, const QString& stamp, const EventRows& rows) : m_event(event), m_stamp(stamp), m_rows(rows) {}

    // Only queues the row; nothing reaches the database until Write. Slot k is zero-based while
    // EntryOrder starts at 1, so slot 0 belongs to order 1.
    void Add(int eventDrawId, int k, const WorkSlot& s)
    {
        // The order must match the columns list in Write, since values and names are paired by
        // position. An empty slot, with member id 0, gets back number 0.
        QVariantList values{s.MemberId, s.StockId, s.StockTypeId, s.MemberRating, s.TeamId, m_stamp, s.Description,
                            s.MemberId ? m_rows.backNo.value(s.MemberId) : 0};
        const QVariantList key{m_event.ShowId, m_event.EventId, eventDrawId, k + 1};
        // For entry 12 and slot 1 this looks up 12002. If that row is absent an insert is queued,
        // as an update would find nothing to change.
        if (!m_rows.rowKeys.contains(qint64(eventDrawId) * 1000 + k + 1)) {
            // A row written without a fee description has none (NULL), as its column's default.
            const QVariant desc = s.NoFee ? QVariant(kFillInFee) : QVariant(QMetaType(QMetaType::QString));
            // An insert lists the values before the key, whereas the updates put the key first;
            // Write names the columns in the same order.
            m_inserts.push_back(values + key + QVariantList{s.NoFee ? 0.0 : s.EventFee, desc});
        } else if (s.NoFee) {
            m_freeUpdates.push_back(key + values + QVariantList{0.0, kFillInFee});
        } else {
            m_updates.push_back(key + values);
        }
    }
    void Order(int eventDrawId, int displayOrder) { m_orders.push_back({m_event.ShowId, m_event.EventId, eventDrawId, displayOrder}); }

    // The calls stop at the first failure and return false. Steps already done are undone by the
    // rollback that the caller's Need leads to.
    bool Write() const
    {
        static const QString table = QStringLiteral("EventDrawContestants");
        static const QStringList key{QStringLiteral("RaceId"), QStringLiteral("EventId"), QStringLiteral("EventDrawId"),
                                     QStringLiteral("EntryOrder")};
        static const QStringList columns{QStringLiteral("MemberId"),     QStringLiteral("StockId"),   QStringLiteral("StockTypeId"),
                                         QStringLiteral("MemberRating"), QStringLiteral("TeamId"),    QStringLiteral("EntryDate"),
                                         QStringLiteral("Description"),  QStringLiteral("BackNo")};
        static const QStringList fee{QStringLiteral("EventFee"), QStringLiteral("EventFeeDesc")};
        // Eight columns, four keys and two fee fields make 14 values a row, in the order Add
        // queued them.
        const QStringList inserted = columns + key + fee;
        return BulkUpdate::Update(table, key, columns, m_updates) && BulkUpdate::Update(table, key, columns + fee, m_freeUpdates)
               && BulkInsert::Rows(table, inserted.join(QStringLiteral(", ")), size_t(inserted.size()), m_inserts.size(),
                                   [this](size_t i, QVariantList& values) { values += m_inserts[i]; })
               && ModelSql::UpdateEntries({QStringLiteral("DisplayOrder")}, m_orders);
    }

private:
    const clsEvent& m_event;
    const QString m_stamp;
    const EventRows& m_rows;
    std::vector<QVariantList> m_updates, m_freeUpdates, m_inserts, m_orders;
};

void InPlace(clsEvent& event, const WorkEntries& entries, int n, const Progress& progress)
{
    // One stamp serves the whole rewrite, so the updated rows and their copies carry the same
    // time.
    const QString stamp = Values::IsoDateTime(Clock::Now());
    const int count = static_cast<int>(entries.size());
    std::vector<int> emptied;
    // Only entries that already have a row can be emptied; one without a draw id has nothing to
    // delete.
    for (const WorkEntry& w : entries)
        if (w.EventDrawId > 0 && w.Filled <= 0) emptied.push_back(w.EventDrawId);
    // Read before the deletion, so a member whose only back number in the show stands on an
    // emptied entry still keeps it when moved to another.
    const EventRows rows = ReadEventRows(event);
    Need(clsEntry::DeleteRows(event.ShowId, event.EventId, emptied), QStringLiteral("The emptied entries could not be removed."));
    KeptRows kept(event, stamp, rows);
    std::vector<int> carried; // kept entries whose copies follow them
    // Counts kept entries only, so the display order has no gaps: with the second of four emptied,
    // the others become 1, 2 and 3.
    int d = 0;
    for (int i = 0; i < count; ++i) {
        const WorkEntry& w = entries[static_cast<size_t>(i)];
        if (w.EventDrawId <= 0 || w.Filled <= 0) continue;
        Report(progress, WritingCaption(true, i, count));
        for (int k = 0; k < n; ++k) kept.Add(w.EventDrawId, k, w.Slots[static_cast<size_t>(k)]);
        kept.Order(w.EventDrawId, ++d);
        // An entry needs the later pass if the event is linked to others or if copies of this
        // entry already exist.
        if (rows.carriesOver || rows.withCopies.contains(w.EventDrawId)) carried.push_back(w.EventDrawId);
    }
    // The bulk write must come before the loop below, which reads each entry back from the
    // database to pass on its new members.
    Need(kept.Write(), QStringLiteral("An entry of the event could not be written."));
    for (const int id : carried) {
        // The entry as it now stands goes to the events that carry it over.
        clsEntry entry;
        entry.ShowId = event.ShowId;
        entry.EventId = event.EventId;
        entry.EventDrawId = id;
        entry.GetEntry();
        Need(entry.HasContestantList(), QStringLiteral("An entry of the event could not be read."));
        // The members may have changed, so the key is rebuilt before the entry is carried over.
        entry.RegenerateMemberKey(n);
        std::vector<int> copyEvents;
        // copyEvents stays empty for an entry without copies. Otherwise it tells CarryOverEntry
        // which events already hold one.
        if (rows.withCopies.contains(id)) RewriteCopies(entry, n, stamp, copyEvents);
        // Without a link to another event, existing copies are brought up to date but no new ones
        // are made.
        if (!rows.carriesOver) continue;
        ValidationResults results;
        const ActionResult copied = Module1::CarryOverEntry(entry, event.ShowId, event.EventId, copyEvents, results);
        Need(copied.Ok, copied.Message);
    }
}

void Replace(clsEvent& event, const WorkEntries& entries, int n, const Progress& progress)
{
    SqlRunner::Outcome out;
    // The ids come from the database and not from the work list, so entries that were never loaded
    // are deleted too. That is why Accept insists on a full load for a round robin.
    Recordset ids = SqlRunner::Run(Module1::Db(), QStringLiteral("select EventDrawId from EventDraw where RaceId = ? and EventId = ?"),
                                   {event.ShowId, event.EventId}, SqlRunner::ExecSqlFallbackField, &out);
    Need(out.ok, QStringLiteral("The entries of the event could not be read."));
    std::vector<int> old;
    ModelSql::ForEachRow(ids, [&](Recordset& r) { old.push_back(Values::ToInt(r.Value(0))); });
    Need(clsEntry::DeleteRows(event.ShowId, event.EventId, old), QStringLiteral("The entries of the event could not be removed."));

    // The checks see the event's settings and the teams made so far.
    clsEvent settings;
    settings.ShowId = event.ShowId;
    settings.EventId = event.EventId;
    settings.GetEvent();
    QSet<QString> teams;
    QHash<int, int> rowsOf; // each member's contestant rows among the teams made
    std::vector<std::unique_ptr<clsEntry>> made;
    // Written a few thousand at a time: the next ids follow on in the transaction, and a round robin
    // of a large pot never holds all its new entries in memory at once.
    const auto write = [&] {
        // The pointers are needed only during this call, so the batch can be released straight
        // after it.
        Need(clsEntry::CreateEntries(Pointers(made), false, false, true), QStringLiteral("The round-robin entries could not be written."));
        made.clear();
    };
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        Report(progress, WritingCaption(true, i, count));
        auto entry = NewEntry(event.ShowId, event.EventId, entries[static_cast<size_t>(i)], n, false);
        // The key must exist before the duplicate test below, which compares teams by it.
        entry->RegenerateMemberKey(n);
        EntryCheck check;
        // A team that fails validation or repeats an earlier key is skipped without an error. Only
        // accepted teams are added to rowsOf, so the order of the work list decides which of two
        // competing teams gets in.
        if (!Module1::ValidateEntryCounted(*entry, check, settings, rowsOf) || teams.contains(entry->MemberKey)) continue;
        teams.insert(entry->MemberKey);
        // Counted per slot, so a member filling two slots of one team adds 2. This must precede
        // the move below, which leaves entry empty.
        for (int k = 0; k < n; ++k) ++rowsOf[entry->Contestants(k)->MemberId()];
        made.push_back(std::move(entry));
        if (made.size() == kWriteChunk) write();
    }
    // Writes what is left after the last full batch.
    write();
}

} // namespace

QString WritingCaption(bool update, int i, int count)
{
    // The index is zero-based: i = 0 of 12 for a new event reads "Please wait...Creating Entry #1
    // out of 12 Entries."
    return (update ? QStringLiteral("Please wait...Updating Entry #") : QStringLiteral("Please wait...Creating Entry #"))
           + QString::number(i + 1) + QStringLiteral(" out of ") + QString::number(count) + QStringLiteral(" Entries.");
}

// The number in the outcome tells what was written: 0 for nothing, 1 for a new event, 2 for
// changes to the existing one.
AcceptOutcome Accept(clsEvent& event, const WorkEntries& entries, const AcceptRequest& request, const Progress& progress)
{
    const int n = event.EventNoOfContestants;
    // Replace deletes every entry of the event, so with only part of them loaded the rest would be
    // lost. Writing to a new event deletes nothing and is let through.
    if (request.mode == Arrangement::RoundRobin && !request.allLoaded && !request.newEvent)
        return {ActionResult::Failed(QStringLiteral("A round robin replaces every entry of the event: load All before you accept it.")), 0};
    if (!HasSlots(entries, n))
        return {ActionResult::Failed(QStringLiteral("There are no entries to write.")), 0};
    // With no member in any entry, the in-place path would treat them all as emptied and delete
    // them, so it is refused before the transaction starts.
    if (request.mode != Arrangement::RoundRobin && !request.newEvent && WithMembers(entries) == 0)
        return {ActionResult::Failed(QStringLiteral("There are no entries to write.")), 0};

    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return {ActionResult::NotWritten(tx), 0};
    int status = 0;
    try {
        // Made before any change, so it holds the entries as they were. It belongs to the same
        // transaction, so a rollback removes the backup as well.
        Need(event.Backup(event.EventName + QStringLiteral(" DrawPot Backup")), QStringLiteral("The backup of the event could not be made."));
        if (request.newEvent) {
            IntoNewEvent(event, entries, request, n, progress);
            status = 1;
        } else if (request.mode == Arrangement::RoundRobin) {
            Replace(event, entries, n, progress);
            status = 2;
        } else {
            InPlace(event, entries, n, progress);
            status = 2;
        }
    } catch (const Failure& f) {
        // Undoes all steps so far, including batches and deletions that succeeded, which makes the
        // "Nothing was written." in the message true.
        tx.Rollback();
        return {ActionResult::Failed(f.why.isEmpty() ? Messages::NotWritten : f.why + QStringLiteral(" Nothing was written.")), 0};
    }
    // The status is returned only after the commit succeeds; until then nothing counts as written.
    if (!tx.Commit()) return {ActionResult::NotWritten(tx), 0};
    return {ActionResult::Done(), status};
}

} // namespace DrawPot
