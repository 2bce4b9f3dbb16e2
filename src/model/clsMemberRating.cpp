/*
 * Fetches a rating's values by the member, association and position, which the caller must set
 * beforehand.
 */
#include "model/clsMemberRating.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

void clsMemberRating::GetMemberRating()
{
    const bool anyPosition = RatingDesc.isEmpty() || RatingDesc == QLatin1String("Unassigned");
    // In SQL an equals test never matches null, so rows with a null position need a test of their
    // own.
    const QString position = anyPosition ? QStringLiteral("(RatingDesc = ? or RatingDesc is null or RatingDesc = '')")
                                         : QStringLiteral("RatingDesc = ?");
    Recordset rs = ModelSql::Query(QStringLiteral("select RatingNumber, AssocMemberNumber, RatingDivision, RatingDesc "
                                                  "from MemberRating where MemberId = ? and AssocId = ? and ")
                                       + position + QStringLiteral(" order by rowid"),
                                   {m_memberId, AssocId, RatingDesc});
    // When several rows match, each overwrites the one before, so the last by rowid stays.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        m_rating = Values::Val(r.Value(0));
        m_assocMemberNumber = Values::Text(r.Value(1));
        m_ratingDivision = Values::Text(r.Value(2));
        RatingDesc = Values::Text(r.Value(3));
    });
}
