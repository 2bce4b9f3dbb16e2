/*
 * Gives access to an entry's contestant slots, singly or as a sum of ratings.
 */
#include "results/ResultRecords.h"

const ResultContestant& ResultEntry::Contestant(int k) const
{
    // Static, so the returned reference outlives the call.
    static const ResultContestant empty;
    return k >= 0 && k < static_cast<int>(Contestants.size()) ? Contestants[k] : empty;
}

double ResultEntry::TeamRating() const
{
    double sum = 0;
    for (const auto& c : Contestants) sum += c.MemberRating;
    return sum;
}
