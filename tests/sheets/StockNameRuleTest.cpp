// A contestant row's horse or stock name by the one rule: the single lookup, the names read once
// for a build and the entry sheets' lookups give the same name for the same row (the account's
// reader runs the same table in tests/accounts).
#include "core/Lookups.h"
#include "model/ModelDb.h"
#include "model/ModelSql.h"
#include "model/StockNames.h"
#include "model/clsEvent.h"
#include "sheets/EntrySheetLookups.h"
#include "support/StockNameCases.h"

#include <gtest/gtest.h>

namespace {

class StockNameRuleTest : public ModelDbTest {};

TEST_F(StockNameRuleTest, EveryReaderNamesTheSameAnimal)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show);
    const int rider = AddMember("Amy", "Adams"), other = AddMember("Bo", "Brown");
    Insert("Horses", {{"HorseId", 7}, {"MemberId", rider}, {"HorseName", "Dash"}});
    Insert("Horses", {{"HorseId", 7}, {"MemberId", other}, {"HorseName", "Other Dash"}});
    Insert("Stock", {{"StockId", 7}, {"StockName", "Widowmaker"}, {"StockType", "Broncs"}});
    Insert("Stock", {{"StockId", 8}, {"StockName", "Bodacious"}, {"StockType", "Bulls"}});
    using StockNameCases::Case;
    const auto& cases = StockNameCases::kCases;
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        AddEntryRow(show, event, id);
        AddContestantRow(show, event, id, 1, rider, {{"StockId", c.stockId}, {"StockTypeId", c.stockTypeId}});
    }
    clsEvent ev;
    ev.ShowId = show;
    ev.EventId = event;
    auto read = [](const QString& sql, const QVariantList& params) { return ModelSql::Query(sql, params); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stockReq) + " " + std::to_string(c.stockId) + "/" + std::to_string(c.stockTypeId));
        const QString req = QString::fromLatin1(c.stockReq);
        EXPECT_EQ(StockNames::SourceOf(req, c.stockId, c.stockTypeId), c.source);
        EXPECT_EQ(Module1::GetStockName(req, c.stockId, rider, c.stockTypeId), c.name);
        EXPECT_EQ(StockNames::ReadEvent(req, show, event, read).Of(c.stockId, rider, c.stockTypeId), c.name);
        // The entry sheets take the member's horse from the entry load.
        EntrySheetLookups sheets = EntrySheetLookups::Read(ev);
        EXPECT_EQ(sheets.StockName(req, c.stockId, c.stockTypeId, QStringLiteral("Dash")), c.name);
    }
}

} // namespace
