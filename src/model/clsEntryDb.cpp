// Writing an entry to its EventDraw row and, when created, its contestant rows.
#include "model/clsEntry.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "core/bulk/BulkInsert.h"
#include "model/Codes.h"
#include "model/ContestantRows.h"
#include "model/EntryColumns.h"
#include "model/EntryIds.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <limits>
#include <map>

namespace {

// The columns an insert writes from the action rather than the entry (kInsertStamped).
enum class Stamped { No, DateEntered, Status, Workstation, UserId, GoRaceId, GoEventId, Null };
Stamped StampOf(const char* column)
{
    static const std::pair<const char*, Stamped> kinds[] = {{"DateEntered", Stamped::DateEntered}, {"Status", Stamped::Status},
                                                            {"Workstation", Stamped::Workstation}, {"UserId", Stamped::UserId},
                                                            {"GoRaceId", Stamped::GoRaceId},       {"GoEventId", Stamped::GoEventId}};
    if (!ColumnTable::Named(EntryColumns::kInsertStamped, column)) return Stamped::No;
    for (const auto& [name, kind] : kinds)
        if (qstricmp(column, name) == 0) return kind;
    return Stamped::Null;
}

QVariant StampedValue(Stamped kind, const clsEntry& e, const QString& now)
{
    const bool ownGo = e.GoShowId == 0;
    switch (kind) {
    case Stamped::DateEntered: return now;
    case Stamped::Status: return QString("");
    case Stamped::Workstation: return Module1::WorkstationName;
    case Stamped::UserId: return Module1::CurrentUserName;
    case Stamped::GoRaceId: return ownGo ? e.ShowId : e.GoShowId;
    case Stamped::GoEventId: return ownGo ? e.EventId : e.GoEventId;
    case Stamped::No:
    case Stamped::Null: break;
    }
    return QVariant();
}

// What an entry's insert writes, worked out once: the columns, their names and which are stamped.
struct EntryInsert {
    ColumnTable::Picked<clsEntry> cols;
    QString names;
    std::vector<Stamped> stamped;
};
const EntryInsert& EntryInsertColumns()
{
    static const EntryInsert insert = [] {
        EntryInsert out;
        out.cols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInserted);
        out.names = ColumnTable::NameList(out.cols);
        for (const auto* c : out.cols) out.stamped.push_back(StampOf(c->name));
        return out;
    }();
    return insert;
}

// The update's assignment of a column whose stored value may stay: a DateEntered that is not a
// stored date-time, or a go show or event of 0 (the loaders leave them at 0: "not known here").
QString UpdateAssignment(const ColumnTable::Column<clsEntry>& c)
{
    const QString name = QLatin1String(c.name);
    if (qstricmp(c.name, "DateEntered") == 0) return name + QStringLiteral(" = coalesce(?, DateEntered)");
    if (qstricmp(c.name, "GoRaceId") == 0 || qstricmp(c.name, "GoEventId") == 0)
        return name + QStringLiteral(" = coalesce(nullif(?, 0), ") + name + ')';
    return name + QStringLiteral(" = ?");
}

QVariant UpdateValue(const ColumnTable::Column<clsEntry>& c, const clsEntry& e)
{
    if (qstricmp(c.name, "DateEntered") == 0 && !Values::FromIso(e.DateEntered).isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return ColumnTable::Value(c, e);
}

// The entries' EventDraw rows, then their slots' rows (payments included), stamped with one time
// each. When one statement holds the entry rows, they go in with the slots' first statement.
bool InsertEntriesAndSlots(const std::vector<clsEntry*>& entries, const std::vector<std::shared_ptr<clsContestant>>& slotRows)
{
    const EntryInsert& insert = EntryInsertColumns();
    const auto& cols = insert.cols;
    const QDateTime time = Clock::Now(); // once: the clock reads the time zone each time
    const QString now = Values::IsoDateTime(time);
    const QString table = QStringLiteral("EventDraw"), &names = insert.names;
    const BulkInsert::RowValues row = [&](size_t i, QVariantList& values) {
        const clsEntry& e = *entries[i];
        for (size_t k = 0; k < cols.size(); ++k)
            values << (insert.stamped[k] != Stamped::No ? StampedValue(insert.stamped[k], e, now) : ColumnTable::Value(*cols[k], e));
    };
    if (const auto one = BulkInsert::OneStatement(table, names, cols.size(), entries.size(), row))
        return ContestantRows::CreateAll(slotRows, &*one, time);
    return BulkInsert::Rows(table, names, cols.size(), entries.size(), row) && ContestantRows::CreateAll(slotRows, nullptr, time);
}

// The one-round-trip add (server only). The inserts take what depends on the reads from the raise
// (EntryIds::PlainRaise's r): the ids, the display orders and an own go link; every other value is
// the entry's, bound as the ordinary insert binds it.
bool NamedAs(const char* column, const char* name) { return qstricmp(column, name) == 0; }

// A statement's values, and its text when it is not yet known for that shape of rows:
// "r.FirstId + ?" for an id column, "r.DisplayOrder + ?" for the order, otherwise "?".
struct FromRaise {
    bool withText = true;
    QString sql;
    QVariantList values;
    int parts = 0;
    QStringList exprs; // the row being added
    void Add(const QVariant& value)
    {
        if (withText) exprs << QStringLiteral("?");
        values << SqlRunner::BindValue(value);
    }
    void Add(const char* raised, int offset)
    {
        if (withText) exprs << QStringLiteral("r.%1 + ?").arg(QLatin1String(raised));
        values << offset;
    }
    // The row added as one insert of the statement. Each waits for the one before it, so that the
    // rows go in in the ordinary order (the server runs unrelated parts in an order of its own).
    void EndRow(const QString& table, const QString& names)
    {
        if (withText) {
            sql += QStringLiteral(", w%1 as (insert into %2 (%3) select %4 from r").arg(parts).arg(table, names, exprs.join(QStringLiteral(", ")));
            if (parts > 0) sql += QStringLiteral(" where (select count(*) from w%1) > 0").arg(parts - 1);
            sql += QStringLiteral(" returning 1)");
            exprs.clear();
        }
        ++parts;
    }
};

enum class OneTrip { Done, Failed, NotTaken };
constexpr size_t kOneTripEntries = 16;

// An add whose rows take the plain shape (no late entry, its rotation not locked, no open slot to
// add, none paid, no rows left behind), as this session's last read of the event says, goes in one
// round trip: the raise checks that shape where it takes the ids. A wrong guess writes nothing, and
// the add goes the ordinary way.
// prepare(e, id, order, slots) prepares e as the ordinary add prepares a new entry that is not late,
// its slots those it holds (no open one added), into slots.
using PrepareNotLate = std::function<void(clsEntry&, int, int, std::vector<std::shared_ptr<clsContestant>>&)>;
OneTrip CreateInOneTrip(const std::vector<clsEntry*>& entries, bool bEntryDraw, const PrepareNotLate& prepare)
{
    const clsEntry& first = *entries.front();
    const auto guess = EntryIds::LastReadOf(first.ShowId, first.EventId, first.SectionId);
    if (!guess || guess->leftOvers || guess->event.rotationLocked || (guess->event.locked && !bEntryDraw)
        || entries.size() > kOneTripEntries)
        return OneTrip::NotTaken;
    if (!WriteTransaction::CanBatchWhole(Module1::Db())) return OneTrip::NotTaken;
    WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
    if (!tx.CanCommitWith()) return OneTrip::NotTaken;

    // Prepared as the ordinary add prepares a new entry that is not late, with ids 0 until the server
    // gives them (an own go link stays 0 for that).
    std::vector<bool> numbered;
    for (clsEntry* e : entries) numbered.push_back(!e->EntryNumber.isEmpty());
    const auto undo = [&] {
        for (size_t i = 0; i < entries.size(); ++i)
            if (!numbered[i]) entries[i]->EntryNumber.clear();
        return OneTrip::NotTaken;
    };
    std::vector<std::vector<std::shared_ptr<clsContestant>>> slotRows(entries.size());
    size_t fewestSlots = std::numeric_limits<size_t>::max();
    for (size_t i = 0; i < entries.size(); ++i) {
        prepare(*entries[i], 0, 0, slotRows[i]); // the raise checks that the event has no more slots
        fewestSlots = std::min(fewestSlots, slotRows[i].size());
        for (const auto& c : slotRows[i])
            if (c->Paid) return undo();
    }
    if (guess->event.slotCount > static_cast<int>(fewestSlots)) return undo();

    const EntryInsert& insert = EntryInsertColumns();
    static const auto slotCols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted);
    static const QString slotNames = ColumnTable::NameList(slotCols);
    const QDateTime time = Clock::Now();
    const QString now = Values::IsoDateTime(time);
    // The text follows from the entries' slot counts and own go links: built once for each.
    static QHash<QString, QString> texts;
    QString shape;
    for (size_t i = 0; i < entries.size(); ++i)
        shape += QString::number(slotRows[i].size()) + (entries[i]->GoEventDrawId == 0 ? QLatin1Char('o') : QLatin1Char('g'));
    const auto known = texts.constFind(shape);
    ServerBatch::Statement raise = EntryIds::PlainRaise(first.ShowId, first.EventId, first.SectionId, bEntryDraw,
                                                        static_cast<int>(fewestSlots), static_cast<int>(entries.size()));
    FromRaise statement;
    statement.withText = known == texts.constEnd();
    statement.sql = std::move(raise.sql);
    statement.values = std::move(raise.values);
    for (size_t i = 0; i < entries.size(); ++i) {
        const clsEntry& e = *entries[i];
        const int offset = static_cast<int>(i);
        for (size_t k = 0; k < insert.cols.size(); ++k) {
            const char* name = insert.cols[k]->name;
            if (NamedAs(name, "EventDrawId") || (NamedAs(name, "GoEventDrawId") && e.GoEventDrawId == 0)) statement.Add("FirstId", offset);
            else if (NamedAs(name, "DisplayOrder")) statement.Add("DisplayOrder", offset);
            else statement.Add(insert.stamped[k] != Stamped::No ? StampedValue(insert.stamped[k], e, now) : ColumnTable::Value(*insert.cols[k], e));
        }
        statement.EndRow(QStringLiteral("EventDraw"), insert.names);
        for (const auto& c : slotRows[i]) {
            ContestantRows::StampNew(*c, now);
            for (const auto* col : slotCols) {
                if (NamedAs(col->name, "EventDrawId")) statement.Add("FirstId", offset);
                else statement.Add(ColumnTable::Value(*col, *c));
            }
            statement.EndRow(QStringLiteral("EventDrawContestants"), slotNames);
        }
    }
    if (statement.withText) {
        statement.sql += QStringLiteral(" select FirstId, DisplayOrder from r");
        if (texts.size() < 64) texts.insert(shape, statement.sql);
    } else {
        statement.sql = *known;
    }

    std::optional<Recordset> raised = tx.CommitWith({std::move(statement.sql), std::move(statement.values)});
    if (!raised) return OneTrip::Failed;
    if (raised->Bof() || raised->Eof()) return undo();
    const int firstId = Values::ToInt(raised->Value(0)), displayOrder = Values::ToInt(raised->Value(1));
    for (size_t i = 0; i < entries.size(); ++i) {
        const int offset = static_cast<int>(i);
        std::vector<std::shared_ptr<clsContestant>> again;
        prepare(*entries[i], firstId + offset, displayOrder + offset, again);
    }
    return OneTrip::Done;
}

} // namespace

void clsEntry::PrepareNew(int eventDrawId, int displayOrder, int lateDrawNumber, int sectionDraw, bool late, bool bWithTimeScore,
                          bool bOverrideLateEntry, int goId)
{
    EventDrawId = eventDrawId;
    DisplayOrder = displayOrder;
    AssignedToDraw = true;
    DrawNumber = 0;
    LateEntry = false;
    if (late) {
        // After every drawn entry, before the carry-overs parked at 9999.
        DrawNumber = lateDrawNumber;
        LateEntry = !bOverrideLateEntry;
    }
    SectionDraw = sectionDraw;
    if (goId > 0) LateEntry = false; // a later go takes its entries from the earlier one
    if (!bWithTimeScore) {
        TimerTime = 0.0;
        PenaltyTime = 0.0;
        FinalTime = 0.0;
        Status.clear();
        NoPenned = 0;
        TimeStatus.clear();
        RunStatus = RunStatus::NotRun;
    }
    Earnings = QStringLiteral("0");
    Futurity = false;
    HandiCap = 0.0;
    if (EntryNumber.isEmpty()) EntryNumber = QString::number(DrawNumber);
    if (GoEventDrawId == 0) GoEventDrawId = EventDrawId;
}

void clsEntry::NewSlots(int slotCount, std::vector<std::shared_ptr<clsContestant>>& rows)
{
    // The stored slots, then open slots up to the event's number; rows are numbered 1, 2, ... in
    // slot order (the table holds none of this entry, so this is the numbering the contestant
    // would take itself).
    const int stored = static_cast<int>(m_contestants.size());
    for (int i = 0; i < std::max(stored, slotCount); ++i) {
        if (i >= stored) AddContestant(i);
        const auto c = Contestants(i);
        if (i >= stored) {
            c->StoreMemberId(0);
            c->StockId = 0;
            c->StockTypeId = 0;
            c->Description.clear();
            c->EventFee = 0.0;
            c->MemberRating = 0.0;
            c->BackNo = 0;
        }
        c->ShowId = ShowId;
        c->EventId = EventId;
        c->EventDrawId = EventDrawId;
        c->EntryOrder = i + 1;
        c->EventName = EventName;
        c->DisplayOrder = DisplayOrder;
        rows.push_back(c);
    }
}

bool clsEntry::CreateEntry(bool bWithTimeScore, bool bEntryDraw, bool bOverrideLateEntry)
{
    return CreateEntries({this}, bWithTimeScore, bEntryDraw, bOverrideLateEntry);
}

bool clsEntry::CreateEntries(const std::vector<clsEntry*>& entries, bool bWithTimeScore, bool bEntryDraw, bool bOverrideLateEntry)
{
    if (entries.empty()) return true;
    const clsEntry& first = *entries.front();
    if (first.ShowId < 1 || first.EventId < 1) return false;
    for (const clsEntry* e : entries)
        if (e->ShowId != first.ShowId || e->EventId != first.EventId || e->SectionId != first.SectionId) return false;
    const qint64 showId = first.ShowId;
    const int eventId = first.EventId, sectionId = first.SectionId;
    const int count = static_cast<int>(entries.size());
    const auto notLate = [&](clsEntry& e, int id, int order, std::vector<std::shared_ptr<clsContestant>>& slotRows) {
        e.PrepareNew(id, order, 0, 0, false, bWithTimeScore, bOverrideLateEntry, 0);
        e.NewSlots(0, slotRows);
    };
    switch (CreateInOneTrip(entries, bEntryDraw, notLate)) {
    case OneTrip::Done: return true;
    case OneTrip::Failed: return false;
    case OneTrip::NotTaken: break;
    }
    // Every failure below is passed on: the server takes the transaction in two round trips.
    WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
    const auto read = EntryIds::NextInEvent(tx, showId, eventId, sectionId, !bEntryDraw, count);
    if (!read) return false;
    const EntryIds::EventState& event = read->event;
    const bool late = event.locked && !bEntryDraw;
    const EntryIds::NewEntry& ids = read->ids;
    int sectionDraw = 0;
    if (event.rotationLocked) {
        const auto next = EntryIds::NextSectionDraw(tx, showId, eventId, sectionId);
        if (!next) return false;
        sectionDraw = *next;
    }
    for (int i = 0; i < count; ++i)
        entries[static_cast<size_t>(i)]->PrepareNew(ids.EventDrawId + i, ids.DisplayOrder + i, ids.LateDrawNumber + i,
                                                    event.rotationLocked ? sectionDraw + i : 0, late, bWithTimeScore, bOverrideLateEntry,
                                                    event.goId);

    // Contestant rows that an entry of these ids left behind in a file from before the show kept
    // its largest entry id must not join the new entries (the read above tells whether there are any).
    if (read->largestSlotEntry >= ids.EventDrawId
        && !ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId between ? and ?"),
                         {showId, eventId, ids.EventDrawId, ids.EventDrawId + count - 1}))
        return false;

    std::vector<std::shared_ptr<clsContestant>> rows;
    for (clsEntry* e : entries) e->NewSlots(event.slotCount, rows);
    // All the slots together; a slot that cannot be written leaves no entry.
    if (!InsertEntriesAndSlots(entries, rows)) return false;
    return tx.Commit();
}

bool clsEntry::CreateInOrder(const std::vector<clsEntry*>& entries, const std::function<void(size_t)>& beforeEach)
{
    if (entries.empty()) return true;
    const qint64 showId = entries.front()->ShowId;
    for (const clsEntry* e : entries)
        if (e->ShowId != showId || e->ShowId < 1 || e->EventId < 1) return false;
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    // What one CreateEntry after another would read: each takes the show's next id, its event's
    // next display order (and late draw number) and its rotation's next running number, one above
    // the entry before it.
    struct EventCount {
        EntryIds::EventNumbers read;
        int displayOrder = 0, lateDrawNumber = 0;
    };
    std::map<int, EventCount> events;
    std::map<std::pair<int, int>, EntryIds::EventState> states;
    std::map<std::pair<int, int>, int> sectionDraws;
    qint64 nextId = 0;
    std::vector<size_t> stale; // entries whose ids may meet rows left behind
    for (size_t i = 0; i < entries.size(); ++i) {
        if (beforeEach) beforeEach(i);
        clsEntry& e = *entries[i];
        const std::pair<int, int> rotation{e.EventId, e.SectionId};
        auto state = states.find(rotation);
        if (state == states.end()) {
            const auto read = EntryIds::ReadEvent(tx, showId, e.EventId, e.SectionId, true);
            if (!read) return false;
            if (events.empty()) nextId = read->firstId;
            if (!events.count(e.EventId)) events.emplace(e.EventId, EventCount{*read, read->displayOrder, read->lateDrawNumber});
            state = states.emplace(rotation, read->event).first;
        }
        EventCount& count = events.at(e.EventId);
        const EntryIds::EventState& event = state->second;
        int sectionDraw = 0;
        if (event.rotationLocked) {
            auto next = sectionDraws.find(rotation);
            if (next == sectionDraws.end()) {
                const auto read = EntryIds::NextSectionDraw(tx, showId, e.EventId, e.SectionId);
                if (!read) return false;
                next = sectionDraws.emplace(rotation, *read).first;
            }
            sectionDraw = next->second++;
        }
        if (nextId > std::numeric_limits<int>::max()) return false;
        const bool late = event.locked;
        e.PrepareNew(static_cast<int>(nextId), count.displayOrder++, late ? count.lateDrawNumber++ : 0, sectionDraw, late, false, false,
                     event.goId);
        if (count.read.largestSlotEntry >= e.EventDrawId) stale.push_back(i);
        ++nextId;
    }
    if (!EntryIds::TakeIdsUpTo(showId, nextId - 1)) return false;

    for (size_t i : stale) {
        const clsEntry& e = *entries[i];
        if (!ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId between ? and ?"),
                             {showId, e.EventId, e.EventDrawId, e.EventDrawId}))
            return false;
    }
    std::vector<std::shared_ptr<clsContestant>> rows;
    for (clsEntry* e : entries) e->NewSlots(states.at({e->EventId, e->SectionId}).slotCount, rows);
    if (!InsertEntriesAndSlots(entries, rows)) return false;
    return tx.Commit();
}

void clsEntry::UpdateEntry()
{
    QStringList assignments;
    QVariantList values;
    for (const auto* c : ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotUpdated)) {
        assignments << UpdateAssignment(*c);
        values << UpdateValue(*c, *this);
    }
    WriteColumns(assignments.join(QStringLiteral(", ")), values);
}

// One group of columns written back to the entry's row; nothing without the row's keys.
bool clsEntry::WriteColumns(const QString& assignments, QVariantList values) const
{
    if (!HasKeys()) return false;
    values << ShowId << EventId << EventDrawId;
    return ModelSql::Write(QStringLiteral("update EventDraw set ") + assignments
                               + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           values);
}

bool clsEntry::UpdateRank()
{
    // No key check here: a blank slot (id 0) has nothing to save and that is no failure.
    if (EventDrawId < 1) return true;
    return ModelSql::Write(QStringLiteral("update EventDraw set Rank1 = ?, Rank2 = ? where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           {Rank1, Rank2, ShowId, EventId, EventDrawId});
}

void clsEntry::UpdateSectionId()
{
    WriteColumns(QStringLiteral("SectionId = ?, SectionDraw = ?"), {SectionId, SectionDraw});
}

void clsEntry::UpdatePerfId()
{
    WriteColumns(QStringLiteral("PerfId = ?, PerfDraw = ?, PerfEventId = ?"), {PerfId, PerfDraw, PerfEventId});
}

bool clsEntry::DeleteRows(qint64 showId, int eventId, int eventDrawId) { return DeleteRows(showId, eventId, std::vector<int>{eventDrawId}); }

bool clsEntry::DeleteRows(qint64 showId, int eventId, const std::vector<int>& eventDrawIds)
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    const size_t chunk = BulkInsert::RowsPerInsert(1) - 2;
    for (size_t first = 0; first < eventDrawIds.size(); first += chunk) {
        const size_t n = std::min(chunk, eventDrawIds.size() - first);
        QVariantList ids;
        for (size_t i = first; i < first + n; ++i) ids << eventDrawIds[i];
        const QString in = QStringLiteral(" in (") + ColumnTable::Marks(n) + ')';
        const QVariantList key = QVariantList{showId, eventId} + ids;
        const bool ok =
            ModelSql::Write(QStringLiteral("delete from EventDraw where RaceId = ? and EventId = ? and EventDrawId") + in, key)
            && ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId") + in, key)
            && ModelSql::Write(QStringLiteral("delete from EventDrawJudge where RaceId = ? and EventId = ? and EventDrawId") + in, key)
            // The money stays in the member's balance; a later entry with this id inherits none of it.
            && ModelSql::Write(QStringLiteral("update ShowPayments set EventDrawId = 0, EntryOrder = 0 "
                                              "where RaceId = ? and EventId = ? and EventDrawId")
                                   + in,
                               key)
            // Copies made from it in any event of the show become entries of their own. A copy names
            // its source by event and entry, and the carry-over index finds them by both.
            && ModelSql::Write(QStringLiteral("update EventDraw set CarryOver = 0 where RaceId = ? and CarryOverEvent = ? and CarryOver") + in,
                               key);
        if (!ok) return false;
    }
    return tx.Commit();
}

bool clsEntry::RemoveEntry()
{
    if (!HasKeys() || !DeleteRows(ShowId, EventId, EventDrawId)) return false;
    // The row's own fields go back to a new entry's; the slots and the rest stay for the caller.
    for (const auto* c : ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kKeptOnRemove)) ColumnTable::Reset(*c, *this);
    return true;
}
