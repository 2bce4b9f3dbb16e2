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

} // namespace

std::optional<NewEntry> Next(const WriteTransaction& tx, qint64 showId, int eventId, bool lateDrawNumber, int entryCount)
{
    if (!tx.Active()) return std::nullopt;
    QString sql = QStringLiteral("select ") + MarkColumns
                  + QStringLiteral(", (select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = ? and EventId = ?)");
    QVariantList params{showId, showId, showId, eventId};
    if (lateDrawNumber) {
        sql += QStringLiteral(", (select coalesce(max(DrawNumber), 0) + 1 from EventDraw where RaceId = ? and EventId = ? "
                              "and DrawNumber < ?)");
        params << showId << eventId << ParkedDrawNumber;
    }
    Recordset rs = ModelSql::Query(sql, params);
    if (rs.Bof() || rs.Eof()) return std::nullopt;
    const int id = TakeIds(showId, rs.Value(0), rs.Value(1), entryCount);
    if (id == 0) return std::nullopt;
    return NewEntry{id, Values::ToInt(rs.Value(2)), lateDrawNumber ? Values::ToInt(rs.Value(3)) : 0};
}

std::optional<NewEntryInEvent> NextInEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked,
                                           int entryCount)
{
    if (!tx.Active()) return std::nullopt;
    // The numbers ride on the event's row; several rows of the event: the last one holds.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select e.EventLocked, e.EventGoId, e.EventNoOfContestants, "
                       "(select s.DrawLocked from EventSections s where s.ShowId = e.RaceId and s.EventId = e.EventId "
                       "and s.SectionId = ? order by s.rowid desc limit 1), ")
                       + MarkColumns
                       + QStringLiteral(", (select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = ? and EventId = ?) "
                                        "from ShowEvents e where e.RaceId = ? and e.EventId = ? order by e.rowid"),
        {sectionId, showId, showId, showId, eventId, showId, eventId});
    if (rs.Bof() || rs.Eof()) {
        // No row of the event (or a failed read): the numbers alone, the event's state its defaults.
        const auto ids = Next(tx, showId, eventId, false, entryCount);
        if (!ids) return std::nullopt;
        return NewEntryInEvent{EventState{}, *ids};
    }
    rs.MoveLast();
    NewEntryInEvent out;
    out.event.locked = Values::ToBool(rs.Value(0));
    out.event.goId = Values::ToInt(rs.Value(1));
    out.event.slotCount = Values::ToInt(rs.Value(2));
    out.event.rotationLocked = Values::ToBool(rs.Value(3));
    // The late draw number only where a late entry can be: reading it costs a walk of the drawn entries.
    if (out.event.locked && lateWhenLocked) {
        const auto ids = Next(tx, showId, eventId, true, entryCount);
        if (!ids) return std::nullopt;
        out.ids = *ids;
        return out;
    }
    const int id = TakeIds(showId, rs.Value(4), rs.Value(5), entryCount);
    if (id == 0) return std::nullopt;
    out.ids = NewEntry{id, Values::ToInt(rs.Value(6)), 0};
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
