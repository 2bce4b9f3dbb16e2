#include "model/EntryIds.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

#include <algorithm>
#include <limits>

namespace EntryIds {

namespace {

// The show's mark and its largest entry id, as two columns of a select.
const QString MarkColumns = QStringLiteral("(select coalesce(max(LastEntryId), 0) from Shows where RaceId = ?), "
                                           "(select coalesce(max(EventDrawId), 0) from EventDraw where RaceId = ?)");

// The first of entryCount new ids, the mark raised to the last of them; 0 when it could not be.
int TakeIds(qint64 showId, const QVariant& mark, const QVariant& largest, int entryCount)
{
    const qint64 first = std::max(Values::ToLong(mark), Values::ToLong(largest)) + 1;
    const qint64 last = first + std::max(entryCount, 1) - 1;
    if (last > std::numeric_limits<int>::max()) return 0;
    if (!ModelSql::Write(QStringLiteral("update Shows set LastEntryId = ? where RaceId = ?"), {last, showId})) return 0;
    return static_cast<int>(first);
}

// The mark, the largest entry id and the next display order of the event, and with late the next
// late draw number: one row of three or four columns.
Recordset ReadNumbers(qint64 showId, int eventId, bool late)
{
    QString sql = QStringLiteral("select ") + MarkColumns
                  + QStringLiteral(", (select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = ? and EventId = ?)");
    QVariantList params{showId, showId, showId, eventId};
    if (late) {
        sql += QStringLiteral(", (select coalesce(max(DrawNumber), 0) + 1 from EventDraw where RaceId = ? and EventId = ? "
                              "and DrawNumber < ?)");
        params << showId << eventId << ParkedDrawNumber;
    }
    return ModelSql::Query(sql, params);
}

} // namespace

std::optional<NewEntry> Next(const WriteTransaction& tx, qint64 showId, int eventId, bool lateDrawNumber, int entryCount)
{
    if (!tx.Active()) return std::nullopt;
    Recordset rs = ReadNumbers(showId, eventId, lateDrawNumber);
    if (rs.Bof() || rs.Eof()) return std::nullopt;
    const int id = TakeIds(showId, rs.Value(0), rs.Value(1), entryCount);
    if (id == 0) return std::nullopt;
    return NewEntry{id, Values::ToInt(rs.Value(2)), lateDrawNumber ? Values::ToInt(rs.Value(3)) : 0};
}

std::optional<EventNumbers> ReadEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked)
{
    if (!tx.Active()) return std::nullopt;
    // The numbers ride on the event's row; several rows of the event: the last one holds.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select e.EventLocked, e.EventGoId, e.EventNoOfContestants, "
                       "(select s.DrawLocked from EventSections s where s.ShowId = e.RaceId and s.EventId = e.EventId "
                       "and s.SectionId = ? order by s.rowid desc limit 1), ")
                       + MarkColumns
                       + QStringLiteral(", (select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = ? and EventId = ?), "
                                        "(select coalesce(max(EventDrawId), 0) from EventDrawContestants where RaceId = ? and EventId = ?) "
                                        "from ShowEvents e where e.RaceId = ? and e.EventId = ? order by e.rowid"),
        {sectionId, showId, showId, showId, eventId, showId, eventId, showId, eventId});
    EventNumbers out;
    const bool hasRow = !rs.Bof() && !rs.Eof();
    if (hasRow) {
        rs.MoveLast();
        out.event.locked = Values::ToBool(rs.Value(0));
        out.event.goId = Values::ToInt(rs.Value(1));
        out.event.slotCount = Values::ToInt(rs.Value(2));
        out.event.rotationLocked = Values::ToBool(rs.Value(3));
        out.largestSlotEntry = Values::ToInt(rs.Value(7));
    }
    // No row of the event (or a failed read): the numbers alone, the event's state its defaults. The
    // late draw number only where a late entry can be: reading it costs a walk of the drawn entries.
    if (!hasRow || (out.event.locked && lateWhenLocked)) {
        const bool late = hasRow;
        Recordset ids = ReadNumbers(showId, eventId, late);
        if (ids.Bof() || ids.Eof()) return std::nullopt;
        out.firstId = std::max(Values::ToLong(ids.Value(0)), Values::ToLong(ids.Value(1))) + 1;
        out.displayOrder = Values::ToInt(ids.Value(2));
        out.lateDrawNumber = late ? Values::ToInt(ids.Value(3)) : 0;
        return out;
    }
    out.firstId = std::max(Values::ToLong(rs.Value(4)), Values::ToLong(rs.Value(5))) + 1;
    out.displayOrder = Values::ToInt(rs.Value(6));
    return out;
}

bool TakeIdsUpTo(qint64 showId, qint64 last)
{
    if (last > std::numeric_limits<int>::max()) return false;
    return ModelSql::Write(QStringLiteral("update Shows set LastEntryId = ? where RaceId = ?"), {last, showId});
}

std::optional<NewEntryInEvent> NextInEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked,
                                           int entryCount)
{
    const std::optional<EventNumbers> read = ReadEvent(tx, showId, eventId, sectionId, lateWhenLocked);
    if (!read || !TakeIdsUpTo(showId, read->firstId + std::max(entryCount, 1) - 1)) return std::nullopt;
    NewEntryInEvent out;
    out.event = read->event;
    out.largestSlotEntry = read->largestSlotEntry;
    out.ids = NewEntry{static_cast<int>(read->firstId), read->displayOrder, read->lateDrawNumber};
    return out;
}

std::optional<int> NextSectionDraw(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId)
{
    if (!tx.Active()) return std::nullopt;
    Recordset rs = ModelSql::Query(QStringLiteral("select coalesce(max(SectionDraw), 0) + 1 from EventDraw "
                                                  "where RaceId = ? and EventId = ? and SectionId = ?"),
                                   {showId, eventId, sectionId});
    if (rs.Bof() || rs.Eof()) return std::nullopt;
    return Values::ToInt(rs.Value(0));
}

} // namespace EntryIds
