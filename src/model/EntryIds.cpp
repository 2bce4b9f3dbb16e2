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
