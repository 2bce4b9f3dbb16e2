/*
 * Builds the lists of export columns, each a caption paired with a function that writes one cell.
 * ExcelEntry yields the columns that read a whole entry and ExcelContestant those that read one
 * contestant, both picking by the flags in the results state. The order of the add, text and
 * number calls is the order of the columns. No cell is written while the lists are built: that
 * happens when a column's function is called with a book, a row and a column.
 */
#include "platform/XlsxBook.h"
#include "results/ResultColumns.h"

namespace ResultColumns {

namespace {
using F = XlsxBook::Format;

// The getter and the format are copied into the returned function, so the column does not depend
// on this call's arguments staying alive.
template <typename Get>
ExcelColumn Number(const QString& caption, F format, Get get)
{
    return {caption, [=](XlsxBook& b, int row, int col, const ResultEntry& e) { b.SetNumber(row, col, get(e), format); }};
}
} // namespace

// The judge columns keep a reference to judges, so that object must outlive the returned vector.
// The state is only read while the list is built.
std::vector<ExcelColumn> ExcelEntry(const ResultsState& state, const QString& resultCaption, const JudgeScores& judges)
{
    const ColumnFlags& f = state.flags;
    const bool pen = resultCaption == Penned;
    std::vector<ExcelColumn> cols;
    // The column argument is built even when present is false and is then dropped, so building one
    // must have no side effects.
    auto add = [&](bool present, ExcelColumn column) {
        if (present) cols.push_back(std::move(column));
    };
    add(f.m_bShowRank, Number(QStringLiteral("Rank"), F::General, [](const ResultEntry& e) { return e.Place; }));
    add(f.m_bShowDraw, Number(QStringLiteral("Draw"), F::General, [](const ResultEntry& e) { return e.DrawNumber; }));
    add(f.m_bShowTeamNo, {QStringLiteral("Team #"), [](XlsxBook& b, int row, int col, const ResultEntry& e) {
                              b.SetText(row, col, e.EntryNumber);
                          }});
    add(pen, Number(QStringLiteral("# Penned"), F::General, [](const ResultEntry& e) { return e.NoPenned; }));
    // This column does not depend on a flag. Only the Score caption renames it: a Penned result
    // gets "# Penned" first and then this one under the FinalTime caption.
    cols.push_back(Number(resultCaption == Score ? QStringLiteral("Final Score") : FinalTime, F::Thousandths,
                          [](const ResultEntry& e) { return e.FinalTime; }));
    add(state.AveragedHandicaps(),
        Number(QStringLiteral("Handicap Applied"), F::Thousandths, [](const ResultEntry& e) { return e.AllHandicap; }));
    // The sum is formed when the cell is written: a handicap of 1.5 and a final time of 20.25 give
    // 21.75.
    add(state.AveragedHandicaps(), Number(QStringLiteral("Total Final Time"), F::Thousandths,
                                          [](const ResultEntry& e) { return e.AllHandicap + e.AllFinalTime; }));
    // The entry's figure is taken from contestant 0 alone, not added up over the team.
    add(f.m_bShowEarnings,
        Number(QStringLiteral("Earnings"), F::Money, [](const ResultEntry& e) { return e.Contestant(0).Earnings; }));
    add(f.m_bShowTimerTime && resultCaption == FinalTime,
        Number(QStringLiteral("Time"), F::Thousandths, [](const ResultEntry& e) { return e.TimerTime; }));
    add(f.m_bShowHandicap, Number(QStringLiteral("Handicap"), F::Thousandths, [](const ResultEntry& e) { return e.HandiCapVal; }));
    add(f.m_bShowPenalty, Number(QStringLiteral("Penalty"), F::Thousandths, [](const ResultEntry& e) { return e.PenaltyTime; }));
    add(f.m_bShowStatus, {QStringLiteral("Status"), [](XlsxBook& b, int row, int col, const ResultEntry& e) {
                              b.SetText(row, col, e.TimeStatus);
                          }});
    // Judges are numbered from 1, as Score expects. Each function needs its own copy of j, because
    // the loop variable is gone by the time the cell is written.
    for (int j = 1; j <= JudgeCount(state); ++j)
        cols.push_back(Number(QStringLiteral("Judge #") + QString::number(j), F::General,
                              [j, &judges](const ResultEntry& e) { return judges.Score(e.EventDrawId, j); }));
    return cols;
}

std::vector<ExcelBlockColumn> ExcelContestant(const ResultsState& state)
{
    const ColumnFlags& f = state.flags;
    std::vector<ExcelBlockColumn> cols;
    // The member pointer is copied into the function and applied to whichever contestant is passed
    // in later, so one helper serves every text column.
    auto text = [&](bool present, const char* caption, QString ResultContestant::*field) {
        if (present)
            cols.push_back({QString::fromLatin1(caption), [field](XlsxBook& b, int row, int col, const ResultContestant& c) {
                                b.SetText(row, col, c.*field);
                            }});
    };
    auto number = [&](bool present, const char* caption, double ResultContestant::*field, F format) {
        if (present)
            cols.push_back({QString::fromLatin1(caption), [=](XlsxBook& b, int row, int col, const ResultContestant& c) {
                                b.SetNumber(row, col, c.*field, format);
                            }});
    };
    text(f.m_bShowMembership, "Membership", &ResultContestant::AssocMemberNumber);
    text(true, "Name", &ResultContestant::Name);
    text(f.m_bShowStock, "Stock", &ResultContestant::StockName);
    number(f.m_bShowEarnings, "Earnings", &ResultContestant::Earnings, F::Money);
    number(f.m_bShowPoints, "Points", &ResultContestant::Points, F::General);
    number(f.m_bShowAllPoints, "All Around Points", &ResultContestant::AllPoints, F::General);
    text(f.m_bShowPosition, "Position", &ResultContestant::Description);
    return cols;
}

} // namespace ResultColumns
