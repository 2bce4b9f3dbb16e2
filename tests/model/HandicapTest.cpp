/*
 * Checks the lookup from a rating to a handicap, using bands written to a test database and loaded
 * by show and event. HandicapCnt is the last band's index, so -1 means no bands, and the lookup
 * depends on it as well as on the stored bands. A rating that no band holds gives 0.
 */
#include "ModelDb.h"
#include "model/clsHandicap.h"

using HandicapTest = ModelDbTest;

TEST_F(HandicapTest, FindsTheHandicapOfTheFirstBandHoldingTheRating)
{
    const qint64 show = AddShow();
    AddBand(show, 1, 1, 2, 0, 5);
    AddBand(show, 1, 2, 1, 6, 10);
    AddBand(show, 1, 3, 7, 8, 12);  // overlaps the band before: read later, loses
    AddBand(show, 1, 4, 9, 20, 15); // begins above its end: matches nothing
    clsHandicap table;
    table.LoadHandicap(show, 1);
    ASSERT_EQ(table.HandicapCnt, 3);
    struct Case {
        double rating, handicap;
    } cases[] = {{0, 2}, {2.5, 2}, {5, 2}, {5.5, 0}, {6, 1}, {9, 1}, {10, 1}, {11, 7}, {12, 7}, {12.5, 0}, {17, 0}, {-1, 0}};
    // Both ends belong to a band: 5 gives 2 and 6 gives 1, but 5.5 falls between them and gives 0.
    for (const Case& c : cases) EXPECT_EQ(table.FindHandiCapVal(c.rating), c.handicap) << c.rating;

    table.HandicapCnt = 0; // the lookup stops at the counter
    EXPECT_EQ(table.FindHandiCapVal(6), 0.0);
}

TEST_F(HandicapTest, EmptyAndReloadedTables)
{
    const qint64 show = AddShow();
    clsHandicap table;
    EXPECT_EQ(table.HandicapCnt, -1);
    EXPECT_EQ(table.FindHandiCapVal(3), 0.0);
    table.HandiCapItem(0)->HandiCapVal = 4; // not kept
    EXPECT_EQ(table.HandiCapItem(0)->HandiCapVal, 0.0);

    AddBand(show, 1, 1, 2, 0, 5);
    AddBand(show, 1, 2, 1, 6, 10);
    AddBand(show, 1, 3, 0.5, 11, 14);
    AddBand(show, 2, 1, 3, 0, 9);
    table.LoadHandicap(show, 1);
    EXPECT_EQ(table.HandicapCnt, 2);
    table.HandiCapItem(1)->HandiCapVal = 1.5; // the stored band itself
    EXPECT_EQ(table.FindHandiCapVal(7), 1.5);
    // Loading replaces the earlier bands, so index 1 reads 0 afterwards, not the 1.5 just set.
    table.LoadHandicap(show, 2);
    EXPECT_EQ(table.HandicapCnt, 0);
    EXPECT_EQ(table.HandiCapItem(0)->HandiCapVal, 3.0);
    EXPECT_EQ(table.HandiCapItem(1)->HandiCapVal, 0.0);
    table.LoadHandicap(show, 3);
    EXPECT_EQ(table.HandicapCnt, -1);
}
