#pragma once
// An event's handicap table: the bands in the order they were read, and the lookup of a team rating.
#include "model/clsHandicapItem.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class clsHandicap {
public:
    // Upper index of the band list, -1 when empty. Writable; the lookup stops at it.
    int HandicapCnt = -1;

    // Replaces the table with the event's EventHandicaps rows.
    bool LoadHandicap(qint64 ShowId, int EventId); // false when the read failed

    // Band i when 0 <= i <= HandicapCnt (the stored object); otherwise a new blank band, not kept.
    std::shared_ptr<clsHandicapItem> HandiCapItem(int i) const;

    // Handicap of the first band holding the rating; 0 when none does.
    double FindHandiCapVal(double dHandicapRating) const;

private:
    std::vector<std::shared_ptr<clsHandicapItem>> m_items;
};
