/*
 * Turns the texts picked in the column chooser into switches by walking one table that pairs each
 * text with a pointer to its ColumnFlags member.
 */
#include "results/ResultsState.h"

#include <utility>

ColumnFlags ColumnFlags::FromSelected(const QStringList& selected)
{
    ColumnFlags f;
    // A new chooser item needs its member in ColumnFlags and a row here; without the row its text
    // is ignored and the switch stays false.
    const std::pair<const char*, bool ColumnFlags::*> items[] = {
        {"Rank", &ColumnFlags::m_bShowRank},           {"Draw", &ColumnFlags::m_bShowDraw},
        {"Team #", &ColumnFlags::m_bShowTeamNo},       {"Membership", &ColumnFlags::m_bShowMembership},
        {"Stock", &ColumnFlags::m_bShowStock},         {"City", &ColumnFlags::m_bShowCity},
        {"State", &ColumnFlags::m_bShowState},         {"Team", &ColumnFlags::m_bShowTeam},
        {"Ratings", &ColumnFlags::m_bShowRatings},     {"Earnings", &ColumnFlags::m_bShowEarnings},
        {"Points", &ColumnFlags::m_bShowPoints},       {"AllPoints", &ColumnFlags::m_bShowAllPoints},
        {"Position", &ColumnFlags::m_bShowPosition},   {"Timer Time", &ColumnFlags::m_bShowTimerTime},
        {"Handicap", &ColumnFlags::m_bShowHandicap},   {"Penalty", &ColumnFlags::m_bShowPenalty},
        {"Status", &ColumnFlags::m_bShowStatus},       {"Judges Scores", &ColumnFlags::m_bShowJudgesScores},
        {"Pick/Draw", &ColumnFlags::m_bShowPickDraw},  {"On", &ColumnFlags::m_bShowOn},
        {"Rot Points", &ColumnFlags::m_bShowRotPoints}, {"Rot Earnings", &ColumnFlags::m_bShowRotEarnings},
        {"Perf Points", &ColumnFlags::m_bShowPerfPoints}, {"Perf Earnings", &ColumnFlags::m_bShowPerfEarnings},
    };
    // Order and repeats in selected make no difference, since a match only sets true. {"Rank",
    // "rank"} turns on m_bShowRank alone, and an empty list leaves all switches off.
    for (const QString& text : selected)
        for (const auto& [name, flag] : items)
            if (text == QLatin1String(name)) f.*flag = true;
    return f;
}
