#pragma once
// The judges' scores of one results page, read in one statement: a judge's later row wins and a
// score is the leading number of its text.
#include <QHash>
#include <utility>

class JudgeScores {
public:
    static JudgeScores Read(qint64 showId, int eventId);
    double Score(int eventDrawId, int judgeNo) const; // 0 when the judge has no row

private:
    QHash<std::pair<int, int>, double> m_scores; // by (entry, judge)
};
