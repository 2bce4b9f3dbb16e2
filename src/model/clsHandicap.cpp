/*
 * Reads an event's handicap bands and finds the handicap for a team rating. LoadHandicap has to
 * run first, as an empty table answers 0 for every rating. Lookups are bounded by both HandicapCnt
 * and the real list size, because callers can change the former.
 */
#include "model/clsHandicap.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

#include <algorithm>

bool clsHandicap::LoadHandicap(qint64 ShowId, int EventId)
{
    bool failed = false;
    // HandicapId is the order the bands were added in; rowid keeps equal ids in insert order.
    Recordset rs = ModelSql::Query(QStringLiteral("select HandicapId, Handicap, BegRating, EndRating from EventHandicaps "
                                                  "where RaceId = ? and EventId = ? order by HandicapId, rowid"),
                                   {ShowId, EventId}, failed);
    std::vector<std::shared_ptr<clsHandicapItem>> items;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        auto item = std::make_shared<clsHandicapItem>();
        item->HandiCapId = Values::ToInt(r.Value(0));
        item->HandiCapVal = Values::Val(r.Value(1));
        item->BegRating = Values::Val(r.Value(2));
        item->EndRating = Values::Val(r.Value(3));
        items.push_back(std::move(item));
    });
    // Replaced even after a failed read, with the rows that did arrive.
    m_items = std::move(items);
    HandicapCnt = static_cast<int>(m_items.size()) - 1;
    return !failed;
}

std::shared_ptr<clsHandicapItem> clsHandicap::HandiCapItem(int i) const
{
    if (i >= 0 && i <= HandicapCnt && i < static_cast<int>(m_items.size()) && m_items[i]) return m_items[i];
    return std::make_shared<clsHandicapItem>();
}

double clsHandicap::FindHandiCapVal(double dHandicapRating) const
{
    const int last = std::min(HandicapCnt, static_cast<int>(m_items.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const clsHandicapItem* item = m_items[i].get();
        // Both ends belong to the band. With bands 1 to 3 and 3 to 5, a rating of 3 takes the
        // first; with 1 to 3 and 4 to 5, a rating of 3.5 takes none and gives 0.
        if (item && item->BegRating <= dHandicapRating && dHandicapRating <= item->EndRating) return item->HandiCapVal;
    }
    return 0.0;
}
