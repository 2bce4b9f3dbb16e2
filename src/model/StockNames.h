#pragma once
// The horse or stock name of a contestant row, by the rules of the single lookup
// (Module1::GetStockName): for a "Broncs" or "Bulls" event the stock of that kind, else type 0 is the
// member's own horse and type 1 a Stock row. Read once for a set of contestant rows, one query a
// table, so that a build runs no query per animal; the last row read of an id wins, as the single
// lookup's walk has it.
#include "core/StockSource.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>

class StockNames {
public:
    // Runs one read; each caller reports a failed one its own way.
    using Reader = std::function<Recordset(const QString& sql, const QVariantList& params)>;

    // The animals of the rows that `contestants` selects: a "from ... where ..." clause naming the
    // contestant rows as c, with its values. An empty stockReq names no kind.
    // Without horses, only the stock rows are read: for rows that carry their own horse's name.
    static StockNames Read(const QString& stockReq, const QString& contestants, const QVariantList& params,
                           const Reader& read, bool horses = true);
    // The animals of one event's contestant rows.
    static StockNames ReadEvent(const QString& stockReq, qint64 raceId, int eventId, const Reader& read, bool horses = true);

    // The rule itself is core's (core/StockSource.h), which the single lookup keeps too.
    using Source = StockSource::Source;
    static bool OfKind(const QString& stockReq) { return StockSource::OfKind(stockReq); }
    static Source SourceOf(const QString& stockReq, int stockId, int stockTypeId) { return StockSource::Of(stockReq, stockId, stockTypeId); }

    // Empty for stock id 0, an unknown type or a name that is not there.
    QString Of(int stockId, qint64 memberId, int stockTypeId) const;

private:
    QString m_stockReq;
    QHash<QPair<int, qint64>, QString> m_horses; // by HorseId and MemberId
    QHash<int, QString> m_stock;
};
