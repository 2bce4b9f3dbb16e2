#pragma once
// One table of contestant rows and the animal each names, run through every reader of the stock-name
// rule. The fixture stores: horse 7 of the rider "Dash" (and of another member "Other Dash"), Stock 7
// "Widowmaker" (Broncs) and Stock 8 "Bodacious" (Bulls).
#include "core/StockSource.h"

namespace StockNameCases {

struct Case {
    const char* stockReq;
    int stockId, stockTypeId;
    const char* name;
    StockSource::Source source;
};

inline constexpr Case kCases[] = {
    {"Contestant Horse", 7, 0, "Dash", StockSource::Source::Horse},
    {"", 7, 1, "Widowmaker", StockSource::Source::Stock},
    {"None", 8, 1, "Bodacious", StockSource::Source::Stock},
    {"Contestant Horse", 7, 2, "", StockSource::Source::None},
    {"Contestant Horse", 0, 0, "", StockSource::Source::None},
    {"Broncs", 7, 0, "Widowmaker", StockSource::Source::StockOfKind},
    {"Broncs", 8, 1, "", StockSource::Source::StockOfKind},
    {"Bulls", 8, 0, "Bodacious", StockSource::Source::StockOfKind},
    {"Bulls", 0, 1, "", StockSource::Source::None},
};

} // namespace StockNameCases
