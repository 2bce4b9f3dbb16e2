/*
 * Reads the animal names for a set of contestant rows into two hashes, then answers each lookup
 * from memory. Read fills the stock hash, and the horse hash only when the event names no kind and
 * the caller wants horses; Of picks the hash by the same rule that chose the queries.
 */
#include "model/StockNames.h"

StockNames StockNames::Read(const QString& stockReq, const QString& contestants, const QVariantList& params,
                            const Reader& read, bool horses)
{
    StockNames names;
    names.m_stockReq = stockReq;
    const bool byKind = OfKind(stockReq);
    Recordset rs;
    // The kind is bound first because its mark stands ahead of those inside the contestants
    // clause.
    if (byKind) {
        // The kind is compared in the database, under its collation, as the single lookup does.
        rs = read(QStringLiteral("select s.StockId, s.StockName from Stock s where s.StockType = ? and s.StockId in "
                                 "(select c.StockId ") + contestants + QStringLiteral(") order by s.rowid"),
                  QVariantList{stockReq} + params);
    } else {
        // The type filter is needed because a type 0 row's StockId is a horse id, which could
        // equal the id of an unrelated stock row.
        rs = read(QStringLiteral("select s.StockId, s.StockName from Stock s where s.StockId in (select c.StockId ")
                      + contestants + QStringLiteral(" and c.StockTypeId = 1) order by s.rowid"),
                  params);
    }
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) names.m_stock.insert(rs.IntValue(0), rs.Text(1));
    if (byKind || !horses) return names;
    rs = read(QStringLiteral("select h.HorseId, h.MemberId, h.HorseName from Horses h where h.MemberId in (select c.MemberId ")
                  + contestants + QStringLiteral(" and coalesce(c.StockTypeId, 0) = 0) order by h.rowid"),
              params);
    // The member is part of the key, so equal horse ids of two members keep separate names.
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) names.m_horses.insert({rs.IntValue(0), rs.LongValue(1)}, rs.Text(2));
    return names;
}

StockNames StockNames::ReadEvent(const QString& stockReq, qint64 raceId, int eventId, const Reader& read, bool horses)
{
    return Read(stockReq, QStringLiteral("from EventDrawContestants c where c.RaceId = ? and c.EventId = ?"), {raceId, eventId},
                read, horses);
}

QString StockNames::Of(int stockId, qint64 memberId, int stockTypeId) const
{
    switch (SourceOf(m_stockReq, stockId, stockTypeId)) {
    case Source::StockOfKind:
    case Source::Stock: return m_stock.value(stockId);
    case Source::Horse: return m_horses.value({stockId, memberId});
    case Source::None: break;
    }
    return QString();
}
