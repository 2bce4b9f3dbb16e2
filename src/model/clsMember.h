#pragma once
// A member as picked for one contestant line of an entry, with the member's association ratings.
#include "model/clsMemberRating.h"

#include <QString>
#include <memory>
#include <vector>

class clsMember {
public:
    int MemberId = 0;
    QString LastName;
    QString FirstName;
    // Set by the caller for the entry line; the methods never touch them.
    QString RatingDesc;
    double Rating = 0.0;
    double EventFee = 0.0;
    int StockId = 0;
    int StockTypeId = 0; // 0 the member's own horse, 1 a stock animal

    // Slot i of the rating list; outside it (or before GetMember) a new blank rating, not kept.
    std::shared_ptr<clsMemberRating> MemberRating(int i) const;

    // The first rating of the association for this position or for any position; 0 when none.
    // Positions compare exactly, letter case included.
    double GetRating(int iAssocId, const QString& sPosition) const;

    // Reads the names and rebuilds the rating list (always at least one slot).
    void GetMember();

private:
    std::vector<std::shared_ptr<clsMemberRating>> m_ratings;
};
