#pragma once
// One association rating of a member (a MemberRating row), for a position or for any position.
#include <QString>

class clsMemberRating {
public:
    void setMemberId(int id) { m_memberId = id; }
    int AssocId = 0;   // 0 the home association, -1 "Unassigned"
    QString RatingDesc; // the position; "Unassigned" or empty holds for any position

    double MemberRating() const { return m_rating; }
    QString AssocMemberNumber() const { return m_assocMemberNumber; }
    QString RatingDivision() const { return m_ratingDivision; }

    // Reads the rating of this member, association and position; no row leaves the fields as they were.
    void GetMemberRating();

private:
    int m_memberId = 0;
    double m_rating = 0.0;
    QString m_assocMemberNumber;
    QString m_ratingDivision;
};
