#include "model/EntryIds.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

namespace EntryIds {

std::optional<NewEntry> Next(const WriteTransaction& tx, qint64 showId, int eventId, bool lateDrawNumber)
{
    if (!tx.Active()) return std::nullopt;
    QString sql = QStringLiteral("select (select coalesce(max(EventDrawId), 0) + 1 from EventDraw where RaceId = ?), "
                                 "(select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = ? and EventId = ?)");
    QVariantList params{showId, showId, eventId};
    if (lateDrawNumber) {
        sql += QStringLiteral(", (select coalesce(max(DrawNumber), 0) + 1 from EventDraw where RaceId = ? and EventId = ? "
                              "and DrawNumber < ?)");
        params << showId << eventId << ParkedDrawNumber;
    }
    Recordset rs = ModelSql::Query(sql, params);
    if (rs.Bof() || rs.Eof()) return std::nullopt;
    return NewEntry{Values::ToInt(rs.Value(0)), Values::ToInt(rs.Value(1)), lateDrawNumber ? Values::ToInt(rs.Value(2)) : 0};
}

std::optional<NewEntryInEvent> NextInEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked)
{
    if (!tx.Active()) return std::nullopt;
    // The numbers ride on the event's row; several rows of the event: the last one holds.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select e.EventLocked, e.EventGoId, e.EventNoOfContestants, "
                       "(select s.DrawLocked from EventSections s where s.ShowId = e.RaceId and s.EventId = e.EventId "
                       "and s.SectionId = ? order by s.rowid desc limit 1), "
                       "(select coalesce(max(EventDrawId), 0) + 1 from EventDraw where RaceId = ?), "
                       "(select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = ? and EventId = ?) "
                       "from ShowEvents e where e.RaceId = ? and e.EventId = ? order by e.rowid"),
        {sectionId, showId, showId, eventId, showId, eventId});
    if (rs.Bof() || rs.Eof()) {
        // No row of the event (or a failed read): the numbers alone, the event's state its defaults.
        const auto ids = Next(tx, showId, eventId, false);
        if (!ids) return std::nullopt;
        return NewEntryInEvent{EventState{}, *ids};
    }
    rs.MoveLast();
    NewEntryInEvent out;
    out.event.locked = Values::ToBool(rs.Value(0));
    out.event.goId = Values::ToInt(rs.Value(1));
    out.event.slotCount = Values::ToInt(rs.Value(2));
    out.event.rotationLocked = Values::ToBool(rs.Value(3));
    out.ids = NewEntry{Values::ToInt(rs.Value(4)), Values::ToInt(rs.Value(5)), 0};
    // The late draw number only where a late entry can be: reading it costs a walk of the drawn entries.
    if (out.event.locked && lateWhenLocked) {
        const auto ids = Next(tx, showId, eventId, true);
        if (!ids) return std::nullopt;
        out.ids = *ids;
    }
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
