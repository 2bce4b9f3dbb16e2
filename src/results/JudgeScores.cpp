/*
 * Reads an event's judge scores with one query into a hash, from which Score answers each lookup
 * without going back to the database.
 */
#include "results/JudgeScores.h"

#include "core/Module1.h"
#include "platform/Values.h"

JudgeScores JudgeScores::Read(qint64 showId, int eventId)
{
    JudgeScores scores;
    Recordset rs = Module1::ExecSql(QStringLiteral("select EventDrawId, JudgeNo, JudgeScore from EventDrawJudge "
                                                   "where RaceId = ? and EventId = ? order by rowid"),
                                    {showId, eventId});
    // QHash::insert replaces the value of an existing key, so the rowid order of the query settles
    // duplicates.
    for (; !rs.Eof(); rs.MoveNext())
        scores.m_scores.insert({Values::ToInt(rs.Value(0)), Values::ToInt(rs.Value(1))},
                               Values::Val(Values::Text(rs.Value(2))));
    return scores;
}

double JudgeScores::Score(int eventDrawId, int judgeNo) const
{
    return m_scores.value({eventDrawId, judgeNo}, 0.0);
}
