/*
 * Checks how finished runs are numbered and grouped for the results page, with runs built in
 * memory and no database. PlaceRuns and PlaceDivisions write the place, and the latter the
 * division, into the results they are given; what they return is the list of placed indexes or of
 * page lines, so the tests compare both. Runs are numbered in the order they stand in the array,
 * which is why a time page expects them sorted beforehand, while a division page looks up its own
 * fastest run.
 */
#include "results/Placing.h"

#include <gtest/gtest.h>

namespace {

ResultEntry MadeRun(const char* status, double time, int penned = 0, bool futurity = false)
{
    ResultEntry e;
    e.TimeStatus = QString::fromLatin1(status);
    e.FinalTime = time;
    e.NoPenned = penned;
    e.Futurity = futurity;
    return e;
}

std::vector<int> PlacesOf(const std::vector<ResultEntry>& results)
{
    std::vector<int> places;
    for (const auto& e : results) places.push_back(e.Place);
    return places;
}

// places has one number per run, 0 for unplaced; placedIndexes lists the positions in runs that
// got a place.
struct PlaceCase {
    const char* name;
    std::vector<ResultEntry> runs;
    bool pen;
    std::vector<int> places;
    std::vector<int> placedIndexes;
};

TEST(Placing, PlacesCountInArrayOrderAndTiesShareTheBetterPlace)
{
    const std::vector<PlaceCase> cases = {
        {"ties skip", {MadeRun("OK", 10.1), MadeRun("OK", 10.2), MadeRun("OK", 10.2), MadeRun("OK", 10.5)}, false, {1, 2, 2, 4}, {0, 1, 2, 3}},
        {"pen: head penned differs", {MadeRun("OK", 40, 3), MadeRun("OK", 40, 2)}, true, {1, 2}, {0, 1}},
        {"pen: both equal", {MadeRun("OK", 40, 3), MadeRun("OK", 40, 3)}, true, {1, 1}, {0, 1}},
        {"time page ignores head penned", {MadeRun("OK", 40, 3), MadeRun("OK", 40, 2)}, false, {1, 1}, {0, 1}},
        // An N/T stored at the next time between them breaks no tie and makes none.
        {"tie with the last placed run", {MadeRun("OK", 15.0), MadeRun("N/T", 15.2), MadeRun("OK", 15.2)}, false, {1, 0, 2}, {0, 2}},
        {"lower case ok places", {MadeRun("ok", 12.0)}, false, {1}, {0}},
        {"no time, unrun, futurity, N/T unplaced",
         {MadeRun("OK", 0), MadeRun("", 9.0), MadeRun("OK", 9.5, 0, true), MadeRun("N/T", 9.0), MadeRun("OK", 11.0)}, false, {0, 0, 0, 0, 1}, {4}},
        {"negative time placed", {MadeRun("OK", -1.0)}, false, {1}, {0}},
    };
    for (const auto& c : cases) {
        // PlaceRuns writes into its argument and the cases are const, so it works on a copy.
        auto runs = c.runs;
        EXPECT_EQ(Placing::PlaceRuns(runs, c.pen), c.placedIndexes) << c.name;
        EXPECT_EQ(PlacesOf(runs), c.places) << c.name;
    }
}

TEST(Placing, GroupsOfTimePagesAndDivisionPages)
{
    using G = Placing::Group;
    // The two pages differ on a negative time: -2 is placed on a time page but belongs to no group
    // on a division page. Futurity outweighs the status, so even an N/T futurity run has no group,
    // whereas a status other than OK or empty counts as disqualified whatever its time.
    const struct {
        ResultEntry run;
        G time, division;
    } cases[] = {
        {MadeRun("OK", 15.0), G::Placed, G::Placed},
        {MadeRun("OK", 0), G::NoTime, G::NoTime},
        {MadeRun("OK", -2), G::Placed, G::None},
        {MadeRun("N/T", 15.0), G::Disqualified, G::Disqualified},
        {MadeRun("vet", 0), G::Disqualified, G::Disqualified},
        {MadeRun("", 15.0), G::None, G::None},
        {MadeRun("OK", 15.0, 0, true), G::None, G::None},
        {MadeRun("N/T", 0, 0, true), G::None, G::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Placing::GroupOf(c.run, false), c.time) << c.run.TimeStatus.toStdString() << c.run.FinalTime;
        EXPECT_EQ(Placing::GroupOf(c.run, true), c.division) << c.run.TimeStatus.toStdString() << c.run.FinalTime;
    }
}

// The splits go in from index 1, and m_bNeedFastest is set so that PlaceDivisions looks for the
// reference time among these runs.
ResultsState Divisions(int count, std::vector<double> splits, const std::vector<double>& times)
{
    ResultsState s;
    s.m_iDivisions = count;
    for (size_t k = 0; k < splits.size(); ++k) s.m_Splits[k + 1] = splits[k];
    for (double t : times) s.m_Results.push_back(MadeRun("OK", t));
    s.m_bNeedFastest = true;
    return s;
}

TEST(Placing, DivisionsByWholeThousandthsBehindTheFastest)
{
    using L = Placing::DivisionLine;
    // A line is a division and the index of a run, with -1 for the division's heading. In the
    // first case 15.250 is 250 thousandths behind and stays in division 1, 15.600 is 600 behind
    // and goes to 2, 16.100 is 1100 behind and goes to 3. A heading appears once: in the split
    // case the last run returns to division 1 without a second one. A gap of 10000 lies past the
    // 9999 bound, so that run gets division 0, place 0 and no line.
    const struct {
        const char* name;
        std::vector<double> times;
        std::vector<int> divisions, places;
        std::vector<L> lines;
    } cases[] = {
        {"result order", {15.000, 15.250, 15.600, 16.100}, {1, 1, 2, 3}, {1, 2, 1, 1},
         {{1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 2}, {3, -1}, {3, 3}}},
        {"empty 2D still headed", {15.000, 16.100}, {1, 3}, {1, 1}, {{1, -1}, {1, 0}, {2, -1}, {3, -1}, {3, 1}}},
        // Draw order: the reference is the fastest run, wherever it was drawn; nothing is dropped.
        {"draw order", {15.600, 16.100, 15.000, 15.250}, {2, 3, 1, 1}, {1, 1, 1, 2},
         {{2, -1}, {2, 0}, {3, -1}, {3, 1}, {1, -1}, {1, 2}, {1, 3}}},
        // Each time is brought to thousandths first: 15.5 lies exactly on the 0.5 split, 15.4994 below it.
        {"on a split", {15.0, 15.5, 15.4994}, {1, 2, 1}, {1, 1, 2}, {{1, -1}, {1, 0}, {2, -1}, {2, 1}, {1, 2}}},
        {"past the last split", {15.0, 10015.0}, {1, 0}, {1, 0}, {{1, -1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        auto s = Divisions(3, {0.5, 1, 9999}, c.times);
        EXPECT_EQ(Placing::PlaceDivisions(s), c.lines) << c.name;
        // The flag is cleared once the fastest time has been taken.
        EXPECT_FALSE(s.m_bNeedFastest);
        std::vector<int> divisions;
        for (const auto& e : s.m_Results) divisions.push_back(e.Division);
        EXPECT_EQ(divisions, c.divisions) << c.name;
        EXPECT_EQ(PlacesOf(s.m_Results), c.places) << c.name;
    }
}

TEST(Placing, DivisionPageLeavesOutZeroNegativeAndUnrunTimes)
{
    // None of the left-out times may become the reference either: measured from 14.0, the run at
    // 15.0 would be a full second behind and land in division 3 instead of 1.
    auto s = Divisions(3, {0.5, 1, 9999}, {15.0, 0, -3});
    s.m_Results.push_back(MadeRun("N/T", 14.0));
    s.m_Results.push_back(MadeRun("", 14.0));
    const std::vector<Placing::DivisionLine> lines = {{1, -1}, {1, 0}};
    EXPECT_EQ(Placing::PlaceDivisions(s), lines);
}

} // namespace
