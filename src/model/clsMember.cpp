/*
 * Loads a member's names and ratings and picks the rating for an association and position.
 * MemberId must be set before GetMember, and GetRating answers 0 until that has run.
 */
#include "model/clsMember.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

std::shared_ptr<clsMemberRating> clsMember::MemberRating(int i) const
{
    if (i >= 0 && i < static_cast<int>(m_ratings.size()) && m_ratings[i]) return m_ratings[i];
    return std::make_shared<clsMemberRating>();
}

double clsMember::GetRating(int iAssocId, const QString& sPosition) const
{
    for (const auto& r : m_ratings) {
        if (!r || r->AssocId != iAssocId) continue;
        // List order decides, not the closer match: if a row with an empty position rated 3 stands
        // before one for the asked position rated 5, the answer is 3.
        if (r->RatingDesc == sPosition || r->RatingDesc.isEmpty() || r->RatingDesc == QLatin1String("Unassigned"))
            return r->MemberRating();
    }
    return 0.0;
}

void clsMember::GetMember()
{
    Recordset names = ModelSql::Query(QStringLiteral("select lastname, firstname from members where memberid = ?"), {MemberId});
    ModelSql::ForEachRow(names, [&](Recordset& r) {
        LastName = Values::Text(r.Value(0));
        FirstName = Values::Text(r.Value(1));
    });

    // A fixed order, so the first matching rating is the same on every machine.
    Recordset rows = ModelSql::Query(
        QStringLiteral("select AssocId, RatingDesc from MemberRating where memberid = ? order by rowid"), {MemberId});
    // The first row fills this blank slot and later rows add their own, so a member without
    // ratings still has slot 0.
    m_ratings.assign(1, std::make_shared<clsMemberRating>());
    bool first = true;
    ModelSql::ForEachRow(rows, [&](Recordset& r) {
        if (!first) m_ratings.push_back(std::make_shared<clsMemberRating>());
        first = false;
        clsMemberRating& rating = *m_ratings.back();
        rating.setMemberId(MemberId);
        rating.AssocId = Values::ToInt(r.Value(0));
        rating.RatingDesc = Values::Text(r.Value(1));
        rating.GetMemberRating();
    });
}
