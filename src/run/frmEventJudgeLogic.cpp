/*
 * Loads, stores and totals the judges' scores of one entry. The dialog puts a typed text into
 * fields and calls txtD_LostFocus, which stores it within a transaction and only afterwards
 * updates the field and the total. Form_Activate comes first: it fills the fields and sets how
 * many boxes count, and the total is worked out from those fields, not from the table.
 */
#include "run/frmEventJudgeLogic.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace {
// A score as the box and the table hold it: its leading number in general form.
QString ScoreText(const QString& typed) { return Values::NumberText(Values::Val(typed)); }
} // namespace

frmEventJudgeLogic::frmEventJudgeLogic(qint64 raceId, int eventId, int eventDrawId, int judgeFormat, int discard, int judges)
    : m_raceId(raceId), m_eventId(eventId), m_eventDrawId(eventDrawId), m_format(judgeFormat), m_discard(discard),
      m_judges(std::clamp(judges, 0, kBoxes))
{
    fields.lblJudgeDiscard = QString::number(discard);
}

void frmEventJudgeLogic::Form_Activate()
{
    Recordset rs = Module1::ExecSql(QStringLiteral("select JudgeNo, JudgeScore from EventDrawJudge "
                                                   "where RaceId = ? and EventId = ? and EventDrawId = ? order by JudgeNo, rowid"),
                                    {m_raceId, m_eventId, m_eventDrawId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const int judge = Values::ToInt(r.Value(0));
        // A judge number outside the boxes is passed over, as it would index past the array. If a
        // judge has several rows, the one with the highest rowid wins, because the query sorts by
        // it last.
        if (judge >= 1 && judge <= kBoxes) fields.txtD[judge - 1] = ScoreText(r.Text(1));
    });
    // Must come before CalcTotal, which counts the shown boxes: with 3 judges and the default of
    // 10, seven empty boxes would join the total as zeros.
    ShowDivisions();
    CalcTotal();
}

void frmEventJudgeLogic::ShowDivisions() { fields.shownBoxes = m_judges; }

ActionResult frmEventJudgeLogic::txtD_LostFocus(int k)
{
    if (k < 0 || k >= kBoxes) return ActionResult::Done();
    const QString score = ScoreText(fields.txtD[k]);
    // The order matters: these four values fill both the placeholders of the where clause and the
    // first four columns of the insert.
    const QVariantList key{m_raceId, m_eventId, m_eventDrawId, k + 1};
    const QString where = QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ? and JudgeNo = ?");
    const ActionResult stored = WriteTransaction::Perform(Module1::Db(), [&] {
        // One read that also fails visibly: a failed query has no row at all.
        Recordset rs = Module1::ExecSql(
            QStringLiteral("select count(*), min(JudgeScore), max(JudgeScore) from EventDrawJudge") + where, key);
        if (rs.Eof()) return false;
        if (Values::ToInt(rs.Value(0)) == 0)
            return Module1::ExecOk(QStringLiteral("insert into EventDrawJudge (RaceId, EventId, EventDrawId, JudgeNo, JudgeScore) "
                                                  "values (?, ?, ?, ?, ?)"),
                                   key + QVariantList{score});
        // Comparing both ends covers duplicate rows: with "7" and "8" stored and "8" left in the
        // box, the minimum differs and the update brings both rows to "8".
        if (rs.Text(1) == score && rs.Text(2) == score) return true; // unchanged: nothing to write
        return Module1::ExecOk(QStringLiteral("update EventDrawJudge set JudgeScore = ?") + where, QVariantList{score} + key);
    });
    if (!stored) {
        const ActionResult failed = ActionResult::Failed(QStringLiteral("The score of judge #%1 was not stored. %2").arg(k + 1).arg(stored.Message));
        Ask::MsgBox(failed.Message, Ask::Buttons::OK, QStringLiteral("Judges Score"), Ask::Icon::Warning);
        return failed;
    }
    fields.txtD[k] = score;
    CalcTotal();
    return stored;
}

void frmEventJudgeLogic::CalcTotal()
{
    std::vector<double> scores;
    for (int k = 0; k < fields.shownBoxes; ++k) scores.push_back(Values::Val(fields.txtD[k]));
    // For a format that Total does not know there is no value, and the shown total stays as it
    // was.
    if (const auto total = Total(scores, m_format, m_discard)) fields.lblAverage = TotalText(*total);
}

// Scores 7, 9, 8, 5, 10 with discard 1 sort to 5, 7, 8, 9, 10; the middle three add up to 24,
// which is the Cumulative total, and the Average is 24 / 3 = 8.
std::optional<double> frmEventJudgeLogic::Total(const std::vector<double>& scores, int format, int discard)
{
    if (format != Average && format != Cumulative) return std::nullopt;
    const int n = static_cast<int>(scores.size());
    const int d = std::max(discard, 0);
    // Also keeps the division below from meeting zero: 4 scores with discard 2 leave nothing to
    // average.
    if (n == 0 || 2 * d >= n) return 0.0;
    std::vector<double> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (int i = d; i < n - d; ++i) sum += sorted[i];
    return format == Cumulative ? sum : sum / (n - 2 * d);
}

QString frmEventJudgeLogic::TotalText(double total)
{
    return (total >= 0 ? QStringLiteral(" ") : QString()) + Values::NumberText(total);
}
