#pragma once
// The judges' scores dialog without its widgets: one box per judge, each score stored in
// EventDrawJudge as it is left, and the total by the event's judge format and discard count.
#include "platform/ActionResult.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class frmEventJudgeLogic {
public:
    static constexpr int kBoxes = 10;
    enum Format { Average = 0, Cumulative = 1 };

    struct Fields {
        std::array<QString, kBoxes> txtD; // box k is judge k + 1
        int shownBoxes = kBoxes;          // boxes 0 to shownBoxes - 1 are shown with their captions
        QString lblAverage;               // the total
        QString lblJudgeDiscard;          // the discard count, shown
    };

    frmEventJudgeLogic(qint64 raceId, int eventId, int eventDrawId, int judgeFormat, int discard, int judges);

    Fields fields;
    qint64 RaceId() const { return m_raceId; }
    int EventId() const { return m_eventId; }
    int EventDrawId() const { return m_eventDrawId; }
    int JudgeFormat() const { return m_format; }

    // The entry's stored scores, each in its judge's box; the shown boxes; the total.
    void Form_Activate();
    void ShowDivisions();
    // Box k was left: its score (its leading number, 0 for none) stored when it differs from the
    // stored one or none is stored, then the total. A store that fails says why and changes nothing.
    ActionResult txtD_LostFocus(int k);
    void CalcTotal();

    // The total of those scores: d highest and d lowest dropped, then the sum (Cumulative) or the
    // average of what is left; 0 when 2d reaches the count. Nothing for another format.
    static std::optional<double> Total(const std::vector<double>& scores, int format, int discard);
    // The total as the field shows it: up to 15 significant digits, a blank before 0 and above.
    static QString TotalText(double total);

private:
    qint64 m_raceId;
    int m_eventId, m_eventDrawId, m_format, m_discard, m_judges;
};
