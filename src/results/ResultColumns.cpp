/*
 * Builds the column list of an HTML results table from the chosen flags. Cell helpers wrap an
 * already formatted value in a table cell, column builders pair a function for an entry's first
 * row with one for its further contestants, and ResultColumns::Html selects the columns and sets
 * their order. No cell text is made while the list is built: the stored functions run later, when
 * a writer calls them with an entry. They copy the settings they need, but the judge columns refer
 * to the caller's JudgeScores.
 */
#include "results/ResultColumns.h"

#include "platform/Html.h"
#include "results/ResultTexts.h"

#include <QStringBuilder>

namespace {

using ResultTexts::Money;
using ResultTexts::Plain;
using ResultTexts::Time;

// Stored text such as names and towns goes through here, since a < or & in it would otherwise be
// read as markup. Numbers from Money, Plain and Time go into the cells unescaped.
QString Data(const QString& text) { return Html::Escaped(text); }

// Each cell's text is built in one piece: a page writes one for every cell of every row.
QString Sized(const char* align, const char* width, const QString& value, const char* closer = "</td> ")
{
    // The % operator only builds an expression that refers to its parts; the QString return type
    // assembles the text before those temporaries end. An auto return type would leave dangling
    // references.
    return QLatin1String("<td style=text-align:") % QLatin1String(align) % QLatin1String(" width=\"") % QLatin1String(width)
        % QLatin1String("\"> ") % value % QLatin1String(closer);
}
QString PlainCell(const QString& value) { return QLatin1String("<td> ") % value % QLatin1String("</td> "); }
QString Right(const QString& value) { return QLatin1String("<td style=text-align:right> ") % value % QLatin1String("</td> "); }
QString Centred(const QString& value) { return QLatin1String("<td style=text-align:center> ") % value % QLatin1String("</td> "); }
const QString Blank = QStringLiteral("<td> </td> ");
const QString Nbsp = QStringLiteral("<td>&nbsp</td> ");

// The comparison ignores case, so "ok" counts too. An empty status, an entry not yet run, does
// not.
bool IsOk(const ResultEntry& e) { return e.TimeStatus.toUpper() == QLatin1String("OK"); }

using First = std::function<QString(const ResultEntry&)>;
using Further = std::function<QString(const ResultEntry&, const ResultContestant&)>;

// Further rows still need a cell for a value that belongs to the whole entry; without it the later
// cells of the row would move left, under the wrong captions.
Further BlankFurther() { return [](const ResultEntry&, const ResultContestant&) { return Blank; }; }

// A contestant's text: in the first row the first contestant's.
ResultColumn TextColumn(const QString& caption, QString ResultContestant::*field, const char* penWidth, bool pen)
{
    // The width applies only to the first cell of a pen row. A null penWidth, as City passes,
    // gives a plain cell there too. The pointer itself is stored in the function, so it must
    // outlive the column, as a literal does.
    return {caption,
            [=](const ResultEntry& e) {
                const QString v = Data(e.Contestant(0).*field);
                return pen && penWidth ? Sized("left", penWidth, v) : PlainCell(v);
            },
            [=](const ResultEntry&, const ResultContestant& c) { return PlainCell(Data(c.*field)); }};
}

ResultColumn MoneyColumn(const QString& caption, double ResultContestant::*field, bool plainOnPen)
{
    // One function serves both kinds of row, so first and further cells look alike. Earnings
    // passes pen and is plain on pen rows; the Rot and Perf earnings pass false and stay
    // right-aligned everywhere.
    auto cell = [=](const ResultContestant& c) { return plainOnPen ? PlainCell(Money(c.*field)) : Right(Money(c.*field)); };
    return {caption, [=](const ResultEntry& e) { return cell(e.Contestant(0)); },
            [=](const ResultEntry&, const ResultContestant& c) { return cell(c); }};
}

ResultColumn PointsColumn(const QString& caption, double ResultContestant::*field, bool pen)
{
    // The first cell is the same on pen and other rows; pen changes only the further cells.
    return {caption, [=](const ResultEntry& e) { return Sized("center", "50em", Plain(e.Contestant(0).*field)); },
            [=](const ResultEntry&, const ResultContestant& c) {
                return pen ? PlainCell(Plain(c.*field)) : Centred(Plain(c.*field));
            }};
}

ResultColumn CentredColumn(const QString& caption, double ResultContestant::*field)
{
    return {caption, [=](const ResultEntry& e) { return Centred(Plain(e.Contestant(0).*field)); },
            [=](const ResultEntry&, const ResultContestant& c) { return Centred(Plain(c.*field)); }};
}

// For values held once per entry: the first row shows them and further rows get the blank cell.
ResultColumn EntryColumn(const QString& caption, First first) { return {caption, std::move(first), BlankFurther()}; }

} // namespace

namespace ResultColumns {

int JudgeCount(const ResultsState& state)
{
    // With the flag set and 3 judges the result is 3; with the flag off, or a count of zero or
    // less, it is 0 and the loop in Html adds no judge column.
    return state.flags.m_bShowJudgesScores && state.NoOfJudges > 0 ? state.NoOfJudges : 0;
}

std::vector<ResultColumn> Html(const ResultsState& state, const QString& resultCaption, const JudgeScores& judges)
{
    const ColumnFlags& f = state.flags;
    const bool pen = resultCaption == Penned;
    std::vector<ResultColumn> cols;
    // The column is built before present is tested, so building one must not depend on its flag.
    // The order of the calls below is the order on the page.
    auto add = [&](bool present, ResultColumn column) {
        if (present) cols.push_back(std::move(column));
    };
    // Rank, Draw and Team # close without a blank; their further cells too for Team # on time rows.
    auto narrow = [](const QString& v) { return Sized("center", "50em", v, "</td>"); };

    add(f.m_bShowRank, EntryColumn(QStringLiteral("Rank"), [=](const ResultEntry& e) { return narrow(Plain(e.Place)); }));
    add(f.m_bShowDraw, EntryColumn(QStringLiteral("Draw"), [=](const ResultEntry& e) { return narrow(Plain(e.DrawNumber)); }));
    add(f.m_bShowTeamNo, {QStringLiteral("Team #"), [=](const ResultEntry& e) { return narrow(Data(e.EntryNumber)); },
                          [=](const ResultEntry&, const ResultContestant&) { return pen ? Blank : QStringLiteral("<td> </td>"); }});
    add(f.m_bShowMembership, TextColumn(QStringLiteral("Membership"), &ResultContestant::AssocMemberNumber, "50em", pen));
    // Name has no flag, so the list is never empty.
    add(true, TextColumn(QStringLiteral("Name"), &ResultContestant::Name, "150em", pen));
    add(f.m_bShowStock, TextColumn(QStringLiteral("Stock"), &ResultContestant::StockName, "150em", pen));
    add(f.m_bShowCity, TextColumn(QStringLiteral("City"), &ResultContestant::City, nullptr, pen));
    add(f.m_bShowState, TextColumn(QStringLiteral("State"), &ResultContestant::State, nullptr, pen));
    add(f.m_bShowTeam, TextColumn(QStringLiteral("Team"), &ResultContestant::TeamName, nullptr, pen));
    // The ratings stand after "Team" on every page, in the header and in both kinds of row.
    auto rating = [=](double v) { return pen ? Sized("center", "50em", Plain(v)) : Centred(Plain(v)); };
    add(f.m_bShowRatings, {QStringLiteral("Indiv Rating"), [=](const ResultEntry& e) { return rating(e.Contestant(0).MemberRating); },
                           [=](const ResultEntry&, const ResultContestant& c) {
                               return pen ? PlainCell(Plain(c.MemberRating)) : Centred(Plain(c.MemberRating));
                           }});
    add(f.m_bShowRatings, EntryColumn(QStringLiteral("Team Rating"), [=](const ResultEntry& e) { return rating(e.TeamRating()); }));
    add(f.m_bShowEarnings, MoneyColumn(QStringLiteral("Earnings"), &ResultContestant::Earnings, pen));
    add(f.m_bShowPoints, PointsColumn(QStringLiteral("Points"), &ResultContestant::Points, pen));
    add(f.m_bShowAllPoints, PointsColumn(QStringLiteral("All Around Points"), &ResultContestant::AllPoints, pen));
    add(f.m_bShowPosition, TextColumn(QStringLiteral("Position"), &ResultContestant::Description, nullptr, pen));
    // The flag alone is not enough: pages captioned "Score" or "Penned" leave this column out.
    add(f.m_bShowTimerTime && resultCaption == FinalTime,
        EntryColumn(QStringLiteral("Timer"), [](const ResultEntry& e) { return Right(Time(e.TimerTime)); }));
    add(f.m_bShowHandicap, EntryColumn(QStringLiteral("Handicap"), [=](const ResultEntry& e) {
            return pen ? Sized("center", "50em", Time(e.HandiCapVal)) : Right(Time(e.HandiCapVal));
        }));
    add(f.m_bShowPenalty, EntryColumn(QStringLiteral("Penalty"), [=](const ResultEntry& e) {
            return pen ? Sized("right", "50em", Time(e.PenaltyTime)) : Right(Time(e.PenaltyTime));
        }));
    add(f.m_bShowStatus, EntryColumn(QStringLiteral("Status"), [=](const ResultEntry& e) {
            // An OK run gets a filler cell instead of its status; other statuses are printed,
            // escaped as stored text.
            if (IsOk(e)) return Nbsp;
            return pen ? Sized("center", "50em", Data(e.TimeStatus)) : Centred(Data(e.TimeStatus));
        }));
    // Judges are numbered from 1: a count of 2 gives "Judge #1" and "Judge #2". Each function
    // copies its own j, because the loop variable is gone when the cell is written, but holds
    // judges by reference, so the JudgeScores object must outlive the returned list.
    for (int j = 1; j <= JudgeCount(state); ++j)
        cols.push_back(EntryColumn(QStringLiteral("Judge #") + QString::number(j), [j, &judges](const ResultEntry& e) {
            return Right(Plain(judges.Score(e.EventDrawId, j)));
        }));
    add(f.m_bShowPickDraw, {QStringLiteral("Pick/Draw"),
                            [](const ResultEntry& e) { return e.PickDraw == 1 ? QStringLiteral("<td>Pick</td> ") : QStringLiteral("<td>Draw</td> "); },
                            [](const ResultEntry&, const ResultContestant&) { return Nbsp; }});
    add(f.m_bShowOn, {QStringLiteral("On"),
                      [](const ResultEntry& e) { return QStringLiteral("<td style=text-align:center>") + Plain(e.OnNum) + QStringLiteral("</td>"); },
                      [](const ResultEntry&, const ResultContestant&) { return Nbsp; }});
    add(f.m_bShowRotPoints, CentredColumn(QStringLiteral("Rot Points"), &ResultContestant::RotPoints));
    add(f.m_bShowRotEarnings, MoneyColumn(QStringLiteral("Rot Earnings"), &ResultContestant::RotEarnings, false));
    add(f.m_bShowPerfPoints, CentredColumn(QStringLiteral("Perf Points"), &ResultContestant::PerfPoints));
    add(f.m_bShowPerfEarnings, MoneyColumn(QStringLiteral("Perf Earnings"), &ResultContestant::PerfEarnings, false));
    // Pen pages end in two result columns, the number penned and then the time. Other pages have
    // one, under the caller's caption, and FinalTime there is a score on score events.
    if (pen) {
        cols.push_back(EntryColumn(Penned, [](const ResultEntry& e) {
            return QStringLiteral(" ") + Sized("center", "50em", Plain(e.NoPenned));
        }));
        cols.push_back(EntryColumn(QStringLiteral("Time"), [](const ResultEntry& e) { return Sized("right", "50em", Time(e.FinalTime)); }));
    } else {
        cols.push_back(EntryColumn(resultCaption, [](const ResultEntry& e) { return Sized("right", "80em", Time(e.FinalTime)); }));
    }
    add(state.AveragedHandicaps(),
        EntryColumn(QStringLiteral("Handicap Applied"), [](const ResultEntry& e) { return Sized("right", "70em", Time(e.AllHandicap)); }));
    add(state.AveragedHandicaps(), EntryColumn(QStringLiteral("Total Final Time"), [](const ResultEntry& e) {
            // The sum is taken when the cell is written: a handicap of 2.5 and a time of 40 are
            // formatted as 42.5.
            return Sized("right", "80em", Time(e.AllHandicap + e.AllFinalTime));
        }));
    return cols;
}

} // namespace ResultColumns
