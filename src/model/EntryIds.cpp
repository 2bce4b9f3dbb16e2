#include "model/EntryIds.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace EntryIds {

namespace {

// The largest entry id the show issued or holds: its mark, or its largest entry id for a show whose
// entries predate the mark. Two values bound: the show, twice.
const QString LargestIssued = QStringLiteral("(select max(v) from (select coalesce(max(LastEntryId), 0) as v from Shows where RaceId = ? "
                                             "union all select coalesce(max(EventDrawId), 0) from EventDraw where RaceId = ?) ids)");

// What a new entry of the event and rotation reads, as the columns of one row: the event's next
// display order, its state (the first column is null without a row of the event; several rows:
// the last one holds) and the largest entry id of its contestant rows. Each column is a subquery
// on an index, so that the same columns serve a select and what raising the show's mark returns.
// The show is a bound value in a select; raising the mark names the raised row's own.
enum class ShowOf { BoundValue, RaisedShowRow };
const QString& ColumnsSql(ShowOf show)
{
    static const auto build = [](const QString& s) {
        QString sql = QStringLiteral("(select coalesce(max(DisplayOrder), 0) + 1 from EventDraw where RaceId = %1 and EventId = ?)").arg(s);
        for (const char* column : {"coalesce(e.EventLocked, 0)", "e.EventGoId", "e.EventNoOfContestants"})
            sql += QStringLiteral(", (select %1 from ShowEvents e where e.RaceId = %2 and e.EventId = ? order by e.rowid desc limit 1)")
                       .arg(QLatin1String(column), s);
        sql += QStringLiteral(", (select s.DrawLocked from EventSections s where s.ShowId = %1 and s.EventId = ? and s.SectionId = ? "
                              "order by s.rowid desc limit 1), "
                              "(select coalesce(max(EventDrawId), 0) from EventDrawContestants where RaceId = %1 and EventId = ?)")
                   .arg(s);
        return sql;
    };
    static const QString bound = build(QStringLiteral("?")), raised = build(QStringLiteral("Shows.RaceId"));
    return show == ShowOf::BoundValue ? bound : raised;
}
QVariantList ColumnParams(ShowOf show, qint64 showId, int eventId, int sectionId)
{
    QVariantList params;
    const bool bound = show == ShowOf::BoundValue;
    for (int i = 0; i < 4; ++i) {
        if (bound) params << showId;
        params << eventId;
    }
    if (bound) params << showId;
    params << eventId << sectionId;
    if (bound) params << showId;
    params << eventId;
    return params;
}
constexpr int kIdColumn = 6; // after the columns above

// The late draw number: the event's highest draw number below ParkedDrawNumber + 1. A read of its
// own, made only where a late entry can be: it walks the drawn entries.
std::optional<int> LateDrawNumber(qint64 showId, int eventId)
{
    std::optional<Recordset> rs = Module1::ReadRows(QStringLiteral("select coalesce(max(DrawNumber), 0) + 1 from EventDraw "
                                                                   "where RaceId = ? and EventId = ? and DrawNumber < ?"),
                                                    {showId, eventId, ParkedDrawNumber});
    if (!rs || rs->Bof() || rs->Eof()) return std::nullopt;
    return Values::ToInt(rs->Value(0));
}

// The columns above, then at kIdColumn the largest id issued (read) or, with taken ids, the last of
// them (raised). The late draw number too when asked: always, or only when the event is locked.
enum class Late { No, Always, WhenLocked };
std::optional<EventNumbers> Parse(Recordset& rs, int taken, qint64 showId, int eventId, Late late)
{
    EventNumbers out;
    out.displayOrder = Values::ToInt(rs.Value(0));
    const bool hasRow = !rs.Value(1).isNull();
    if (hasRow) {
        out.event.locked = Values::ToBool(rs.Value(1));
        out.event.goId = Values::ToInt(rs.Value(2));
        out.event.slotCount = Values::ToInt(rs.Value(3));
        out.event.rotationLocked = Values::ToBool(rs.Value(4));
        out.largestSlotEntry = Values::ToInt(rs.Value(5));
    }
    const QVariant id = rs.Value(kIdColumn);
    if (id.isNull()) return std::nullopt; // the raise would have passed the 32-bit ids
    out.firstId = Values::ToLong(id) + 1 - taken;
    if (late == Late::Always || (late == Late::WhenLocked && out.event.locked)) {
        const std::optional<int> number = LateDrawNumber(showId, eventId);
        if (!number) return std::nullopt;
        out.lateDrawNumber = *number;
    }
    return out;
}

std::optional<EventNumbers> Read(qint64 showId, int eventId, int sectionId, Late late)
{
    static const QString sql = QStringLiteral("select ") + ColumnsSql(ShowOf::BoundValue) + QStringLiteral(", ") + LargestIssued;
    std::optional<Recordset> rs = Module1::ReadRows(sql, ColumnParams(ShowOf::BoundValue, showId, eventId, sectionId) + QVariantList{showId, showId});
    if (!rs || rs->Bof() || rs->Eof()) return std::nullopt;
    return Parse(*rs, 0, showId, eventId, late);
}

// Read's numbers with entryCount ids taken: the show's mark raised and the numbers returned by one
// statement. The mark goes to the larger of itself and the show's largest entry id, plus the ids
// taken. A raise past the 32-bit ids stores nothing that lasts: it returns no id, and the
// caller's transaction is not committed. A show without its row has no mark to raise: its numbers
// are read alone.
std::optional<EventNumbers> Take(qint64 showId, int eventId, int sectionId, Late late, int entryCount)
{
    static const QString sql =
        QStringLiteral("update Shows set LastEntryId = (select case when b <= ? then b + ? end from (select case "
                       "when coalesce(max(d.EventDrawId), 0) > coalesce(Shows.LastEntryId, 0) then coalesce(max(d.EventDrawId), 0) "
                       "else coalesce(Shows.LastEntryId, 0) end as b from EventDraw d where d.RaceId = Shows.RaceId) x) "
                       "where RaceId = ? returning ")
        + ColumnsSql(ShowOf::RaisedShowRow) + QStringLiteral(", LastEntryId");
    const int n = std::max(entryCount, 1);
    std::optional<Recordset> rs = Module1::ReadRows(
        sql, QVariantList{std::numeric_limits<int>::max() - n, n, showId} + ColumnParams(ShowOf::RaisedShowRow, showId, eventId, sectionId));
    if (!rs) return std::nullopt;
    if (!rs->Bof() && !rs->Eof()) return Parse(*rs, n, showId, eventId, late);
    std::optional<EventNumbers> read = Read(showId, eventId, sectionId, late);
    if (!read || read->firstId + n - 1 > std::numeric_limits<int>::max()) return std::nullopt;
    return read;
}

using RotationKey = std::tuple<qint64, int, int>;
std::map<RotationKey, LastRead>& LastReads()
{
    static std::map<RotationKey, LastRead> reads;
    return reads;
}
const ProgramState::Registrar forgetReads{[] { LastReads().clear(); }};

} // namespace

std::optional<LastRead> LastReadOf(qint64 showId, int eventId, int sectionId)
{
    const auto it = LastReads().find({showId, eventId, sectionId});
    if (it == LastReads().end()) return std::nullopt;
    return it->second;
}

void ForgetReads() { LastReads().clear(); }

ServerBatch::Statement PlainRaise(qint64 showId, int eventId, int sectionId, bool entryDraw, int maxSlots, int entryCount)
{
    // The largest id issued or held, as Take raises from: the raised row's mark or the show's
    // largest entry id. The event's last row decides, as in ColumnsSql; a check that finds no row
    // is false.
    static const QString issued = QStringLiteral("(case when h.v > coalesce(Shows.LastEntryId, 0) then h.v else coalesce(Shows.LastEntryId, 0) end)");
    static const QString sql =
        QStringLiteral("with h as (select coalesce(max(EventDrawId), 0) as v from EventDraw where RaceId = ?), "
                       "r as (update Shows set LastEntryId = %1 + ? from h where Shows.RaceId = ? and %1 <= ? "
                       "and (select case when (coalesce(e.EventLocked, 0) = 0 or ? = 1) and coalesce(e.EventNoOfContestants, 0) <= ? "
                       "then 1 else 0 end from ShowEvents e where e.RaceId = Shows.RaceId and e.EventId = ? order by e.rowid desc limit 1) = 1 "
                       "and coalesce((select s.DrawLocked from EventSections s where s.ShowId = Shows.RaceId and s.EventId = ? "
                       "and s.SectionId = ? order by s.rowid desc limit 1), 0) = 0 "
                       "and (select coalesce(max(c.EventDrawId), 0) from EventDrawContestants c where c.RaceId = Shows.RaceId "
                       "and c.EventId = ?) <= %1 "
                       "returning Shows.LastEntryId - ? + 1 as FirstId, (select coalesce(max(d.DisplayOrder), 0) + 1 from EventDraw d "
                       "where d.RaceId = Shows.RaceId and d.EventId = ?) as DisplayOrder)")
            .arg(issued);
    const int n = std::max(entryCount, 1);
    return {sql, {showId, n, showId, std::numeric_limits<int>::max() - n, entryDraw ? 1 : 0, maxSlots, eventId, eventId, sectionId, eventId,
                  n, eventId}};
}

std::optional<NewEntry> Next(const WriteTransaction& tx, qint64 showId, int eventId, bool lateDrawNumber, int entryCount)
{
    if (!tx.Active()) return std::nullopt;
    const std::optional<EventNumbers> read = Take(showId, eventId, 0, lateDrawNumber ? Late::Always : Late::No, entryCount);
    if (!read) return std::nullopt;
    return NewEntry{static_cast<int>(read->firstId), read->displayOrder, read->lateDrawNumber};
}

std::optional<EventNumbers> ReadEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked)
{
    if (!tx.Active()) return std::nullopt;
    return Read(showId, eventId, sectionId, lateWhenLocked ? Late::WhenLocked : Late::No);
}

bool TakeIdsUpTo(qint64 showId, qint64 last)
{
    if (last > std::numeric_limits<int>::max()) return false;
    return ModelSql::Write(QStringLiteral("update Shows set LastEntryId = ? where RaceId = ?"), {last, showId});
}

std::optional<NewEntryInEvent> NextInEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked,
                                           int entryCount)
{
    if (!tx.Active()) return std::nullopt;
    const std::optional<EventNumbers> read = Take(showId, eventId, sectionId, lateWhenLocked ? Late::WhenLocked : Late::No, entryCount);
    if (!read) return std::nullopt;
    LastReads()[{showId, eventId, sectionId}] = LastRead{read->event, read->largestSlotEntry >= read->firstId};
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
