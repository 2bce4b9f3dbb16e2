/*
 * Builds the ordered column list from which the view's header and rows are written. Each column
 * holds a caption and two functions: one makes the cell of an entry's first row, the other the
 * cell of the row of each further contestant. Values of the whole entry appear once and leave a
 * blank cell below, while a contestant's own values appear in every row. The result caption
 * decides between pen cells and aligned cells, and the column switches decide which columns are
 * added.
 */
#include "results/ResultsViewColumns.h"

#include "platform/Html.h"
#include "results/ResultTexts.h"

namespace {

using ResultTexts::Plain;
using ResultTexts::Time;

using First = std::function<QString(const ResultEntry&)>;
using Further = std::function<QString(const ResultEntry&, const ResultContestant&)>;

// The cell forms insert their value as it stands, so stored text has to pass through here first;
// formatted numbers need no escaping.
QString Data(const QString& text) { return Html::Escaped(text); }

const QString Blank = QStringLiteral("<td> </td> ");
const QString Nbsp = QStringLiteral("<td>&nbsp</td> ");

// The status is compared in upper case, so "ok" and "Ok" count as well.
bool IsOk(const ResultEntry& e) { return e.TimeStatus.toUpper() == QLatin1String("OK"); }

// The cell forms of one kind of row: time and score rows align their cells, pen rows do not.
struct Cells {
    bool pen = false;

    QString Plain(const QString& v) const { return QStringLiteral("<td> ") + v + QStringLiteral("</td> "); }
    QString Centred(const QString& v) const
    {
        return pen ? Plain(v) : QStringLiteral("<td style=text-align:center> ") + v + QStringLiteral("</td> ");
    }
    QString Right(const QString& v) const
    {
        return pen ? Plain(v) : QStringLiteral("<td style=text-align:right> ") + v + QStringLiteral("</td> ");
    }
    // Rank, Draw and Team # close without a blank.
    QString Narrow(const QString& v) const
    {
        return (pen ? QStringLiteral("<td> ") : QStringLiteral("<td style=text-align:center> ")) + v + QStringLiteral("</td>");
    }
};

Further BlankFurther(const QString& cell = Blank)
{
    // The cell text is captured by copy, because the column outlives the call that made it.
    return [cell](const ResultEntry&, const ResultContestant&) { return cell; };
}

ResultColumn EntryColumn(const QString& caption, First first, const QString& further = Blank)
{
    // The further rows still need a cell for this column; without it the cells to its right would
    // slide under the wrong captions.
    return {caption, std::move(first), BlankFurther(further)};
}

// A column of each contestant's own value: in the first row the first contestant's.
template <typename T>
ResultColumn ContestantColumn(const QString& caption, T ResultContestant::*field, std::function<QString(const T&)> cell)
{
    // The member pointer lets one cell function serve both kinds of row: the first reads the field
    // from contestant 0, the others from the contestant handed in.
    return {caption, [=](const ResultEntry& e) { return cell(e.Contestant(0).*field); },
            [=](const ResultEntry&, const ResultContestant& c) { return cell(c.*field); }};
}

} // namespace

namespace ResultColumns {

std::vector<ResultColumn> ViewHtml(const ResultsState& state, const QString& resultCaption, const JudgeScores& judges)
{
    const ColumnFlags& f = state.flags;
    // Only the caption tells pen rows from the rest, so it must be the Penned constant itself. The
    // lambdas below copy cells, which keeps the columns usable after this function returns.
    const Cells cells{resultCaption == Penned};
    std::vector<ResultColumn> cols;
    // Columns stand on the page in the order of these calls, for the header and the rows alike.
    auto add = [&](bool present, ResultColumn column) {
        if (present) cols.push_back(std::move(column));
    };
    auto text = [=](const QString& caption, QString ResultContestant::*field) {
        return ContestantColumn<QString>(caption, field, [=](const QString& v) { return cells.Plain(Data(v)); });
    };
    // Earnings take the three-decimal form of times: 125.5 is written as 125.500, with no dollar
    // sign.
    auto money = [=](const QString& caption, double ResultContestant::*field) {
        return ContestantColumn<double>(caption, field, [=](const double& v) { return cells.Right(Time(v)); });
    };
    auto points = [=](const QString& caption, double ResultContestant::*field) {
        return ContestantColumn<double>(caption, field, [=](const double& v) { return cells.Centred(ResultTexts::Plain(v)); });
    };

    add(f.m_bShowRank, EntryColumn(QStringLiteral("Rank"), [=](const ResultEntry& e) { return cells.Narrow(Plain(e.Place)); }));
    add(f.m_bShowDraw, EntryColumn(QStringLiteral("Draw"), [=](const ResultEntry& e) { return cells.Narrow(Plain(e.DrawNumber)); }));
    // A pen row's team number closes with a blank, as its other cells do.
    add(f.m_bShowTeamNo, EntryColumn(QStringLiteral("Team #"), [=](const ResultEntry& e) {
            return cells.pen ? cells.Plain(Data(e.EntryNumber)) : cells.Narrow(Data(e.EntryNumber));
        }, cells.pen ? Blank : QStringLiteral("<td> </td>")));
    // Pen rows have two result columns, the number penned and the time. Other rows have one, and a
    // score is read from FinalTime too, so 78.5 under "Score" reads 78.500.
    if (cells.pen) {
        cols.push_back(
            EntryColumn(Penned, [=](const ResultEntry& e) { return QStringLiteral(" ") + cells.Plain(Plain(e.NoPenned)); }));
        cols.push_back(EntryColumn(QStringLiteral("Time"), [=](const ResultEntry& e) { return cells.Plain(Time(e.FinalTime)); }));
    } else {
        cols.push_back(EntryColumn(resultCaption, [=](const ResultEntry& e) { return cells.Plain(Time(e.FinalTime)); }));
    }
    add(f.m_bShowMembership, text(QStringLiteral("Membership"), &ResultContestant::AssocMemberNumber));
    // Name has no switch, so the list never comes out empty; the writer takes an empty list as a
    // sign that its columns must be built.
    add(true, text(QStringLiteral("Name"), &ResultContestant::Name));
    add(f.m_bShowStock, text(QStringLiteral("Stock"), &ResultContestant::StockName));
    add(f.m_bShowCity, text(QStringLiteral("City"), &ResultContestant::City));
    add(f.m_bShowState, text(QStringLiteral("State"), &ResultContestant::State));
    add(f.m_bShowTeam, text(QStringLiteral("Team"), &ResultContestant::TeamName));
    // One switch adds two columns: the contestant's own rating in each row, and the team's rating
    // in the first row only.
    add(f.m_bShowRatings, points(QStringLiteral("Indiv Rating"), &ResultContestant::MemberRating));
    add(f.m_bShowRatings,
        EntryColumn(QStringLiteral("Team Rating"), [=](const ResultEntry& e) { return cells.Centred(Plain(e.TeamRating())); }));
    add(f.m_bShowEarnings, money(QStringLiteral("Earnings"), &ResultContestant::Earnings));
    add(f.m_bShowPoints, points(QStringLiteral("Points"), &ResultContestant::Points));
    add(f.m_bShowAllPoints, points(QStringLiteral("All Around Points"), &ResultContestant::AllPoints));
    add(f.m_bShowPosition, text(QStringLiteral("Position"), &ResultContestant::Description));
    // The switch alone is not enough: score and pen rows get no timer column even when it is on.
    add(f.m_bShowTimerTime && resultCaption == FinalTime,
        EntryColumn(QStringLiteral("Timer"), [=](const ResultEntry& e) { return cells.Right(Time(e.TimerTime)); }));
    add(f.m_bShowHandicap,
        EntryColumn(QStringLiteral("Handicap"), [=](const ResultEntry& e) { return cells.Right(Time(e.HandiCapVal)); }));
    add(f.m_bShowPenalty,
        EntryColumn(QStringLiteral("Penalty"), [=](const ResultEntry& e) { return cells.Right(Time(e.PenaltyTime)); }));
    // An "OK" run shows an empty-looking cell, so only unusual statuses stand out.
    add(f.m_bShowStatus, EntryColumn(QStringLiteral("Status"), [=](const ResultEntry& e) {
            return IsOk(e) ? Nbsp : cells.Centred(Data(e.TimeStatus));
        }));
    // Judges are numbered from 1, and each column keeps its own copy of j. The scores are held by
    // reference, so the JudgeScores object must live as long as the columns; ResultsWriter clears
    // its columns whenever it resets its scores.
    for (int j = 1; j <= JudgeCount(state); ++j)
        cols.push_back(EntryColumn(QStringLiteral("Judge #") + QString::number(j), [=, &judges](const ResultEntry& e) {
            return cells.Right(Plain(judges.Score(e.EventDrawId, j)));
        }));
    // Only 1 means a pick; every other value is written as "Draw".
    add(f.m_bShowPickDraw, EntryColumn(QStringLiteral("Pick/Draw"), [](const ResultEntry& e) {
            return e.PickDraw == 1 ? QStringLiteral("<td>Pick</td> ") : QStringLiteral("<td>Draw</td> ");
        }, Nbsp));
    // Outside pen rows this cell has no blanks around the value, so none of the Cells forms fits
    // and the markup is written out.
    add(f.m_bShowOn, EntryColumn(QStringLiteral("On"), [=](const ResultEntry& e) {
            if (cells.pen) return cells.Plain(Plain(e.OnNum));
            return QStringLiteral("<td style=text-align:center>") + Plain(e.OnNum) + QStringLiteral("</td>");
        }, Nbsp));
    add(f.m_bShowRotPoints, points(QStringLiteral("Rot Points"), &ResultContestant::RotPoints));
    add(f.m_bShowRotEarnings, money(QStringLiteral("Rot Earnings"), &ResultContestant::RotEarnings));
    add(f.m_bShowPerfPoints, points(QStringLiteral("Perf Points"), &ResultContestant::PerfPoints));
    add(f.m_bShowPerfEarnings, money(QStringLiteral("Perf Earnings"), &ResultContestant::PerfEarnings));
    return cols;
}

} // namespace ResultColumns
