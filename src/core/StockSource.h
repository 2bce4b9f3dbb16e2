#pragma once
// Where a contestant row's animal is named, the rule every stock-name reader keeps (the single
// lookup, the sheets' and the account's batched reads): nowhere for stock id 0; a Stock row of the
// event's kind for "Broncs" or "Bulls"; else type 0 the member's own horse, type 1 a Stock row, any
// other type nowhere.
#include <QString>

namespace StockSource {

enum class Source { None, StockOfKind, Horse, Stock };

// True when the event's stock requirement makes every name a stock row of that kind.
inline bool OfKind(const QString& stockReq)
{
    return stockReq == QLatin1String("Broncs") || stockReq == QLatin1String("Bulls");
}

inline Source Of(const QString& stockReq, int stockId, int stockTypeId)
{
    if (stockId == 0) return Source::None;
    if (OfKind(stockReq)) return Source::StockOfKind;
    return stockTypeId == 0 ? Source::Horse : stockTypeId == 1 ? Source::Stock : Source::None;
}

} // namespace StockSource
