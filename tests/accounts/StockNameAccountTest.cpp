// The account's events grid names each line's horse or stock by the one rule, as the single lookup
// does, over the table the sheets' readers run.
#include "accounts/ContestantAccount.h"
#include "core/Lookups.h"
#include "model/ModelDb.h"
#include "support/StockNameCases.h"

#include <gtest/gtest.h>

namespace {

class StockNameAccountTest : public ModelDbTest {};

// Puts every shared case through both ways to a name, the account's grid line and
// Module1::GetStockName, and holds both to the same expected text, so the two cannot drift apart
// unnoticed.
TEST_F(StockNameAccountTest, EachLineNamesTheAnimalTheSingleLookupNames)
{
    const qint64 show = AddShow();
    const int rider = AddMember("Amy", "Adams"), other = AddMember("Bo", "Brown");
    // Number 7 is used three times: by the rider's horse, by another member's horse and by a stock
    // animal. A lookup that ignores the owner or the event's requirement would therefore return a
    // wrong name and not merely an empty one.
    Insert("Horses", {{"HorseId", 7}, {"MemberId", rider}, {"HorseName", "Dash"}});
    Insert("Horses", {{"HorseId", 7}, {"MemberId", other}, {"HorseName", "Other Dash"}});
    Insert("Stock", {{"StockId", 7}, {"StockName", "Widowmaker"}, {"StockType", "Broncs"}});
    Insert("Stock", {{"StockId", 8}, {"StockName", "Bodacious"}, {"StockType", "Bulls"}});
    // One event a case: the account takes the stock requirement from the line's event.
    std::vector<int> events;
    for (const StockNameCases::Case& c : StockNameCases::kCases) {
        const int event = AddEvent(show, QStringLiteral("Event %1").arg(events.size() + 1));
        Sql(QStringLiteral("update ShowEvents set EventStockReq = ?, EventReceipt = 1 where RaceId = ? and EventId = ?"),
            {QString::fromLatin1(c.stockReq), show, event});
        AddEntryRow(show, event, 1);
        AddContestantRow(show, event, 1, 1, rider, {{"StockId", c.stockId}, {"StockTypeId", c.stockTypeId}});
        // Kept in step with kCases, so events[i] is the event of case i in the loop below.
        events.push_back(event);
    }
    const auto account = ContestantAccount::Read(show, rider, {});
    ASSERT_TRUE(account);
    for (size_t i = 0; i < events.size(); ++i) {
        const StockNameCases::Case& c = StockNameCases::kCases[i];
        SCOPED_TRACE(std::string(c.stockReq) + " " + std::to_string(c.stockId) + "/" + std::to_string(c.stockTypeId));
        // Looked up by event id, so the order of the account's lines does not matter. Partner
        // lines are passed over, since they could carry the same event.
        const auto line = std::find_if(account->entries.begin(), account->entries.end(),
                                       [&](const ContestantAccount::EntryLine& l) { return !l.partner && l.eventId == events[i]; });
        ASSERT_NE(line, account->entries.end());
        EXPECT_EQ(line->stock, c.name);
        EXPECT_EQ(Module1::GetStockName(QString::fromLatin1(c.stockReq), c.stockId, rider, c.stockTypeId), c.name);
    }
}

} // namespace
