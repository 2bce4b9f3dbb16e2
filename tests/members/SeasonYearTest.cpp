/*
 * Checks that SeasonYear names a season by the year of its latest start on or before the date.
 */
#include "members/SeasonYear.h"

#include <gtest/gtest.h>

TEST(SeasonYear, DatesFallIntoTheSeasonThatStartedLast)
{
    // With a 9/1 start, 8/31/2024 still belongs to 2023; 0/0 gives the date's own year.
    struct Case {
        QDate date;
        int month, day, year;
    } cases[] = {
        {{2023, 10, 15}, 9, 1, 2023}, {{2024, 3, 10}, 9, 1, 2023}, {{2024, 9, 1}, 9, 1, 2024},
        {{2024, 8, 31}, 9, 1, 2023},  {{2024, 9, 14}, 9, 15, 2023}, {{2024, 9, 15}, 9, 15, 2024},
        {{2024, 1, 1}, 1, 1, 2024},   {{2024, 12, 31}, 1, 1, 2024}, {{2024, 1, 1}, 0, 0, 2024},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeasonYear(c.date, c.month, c.day), c.year) << c.date.toString(Qt::ISODate).toStdString() << " start "
                                                             << c.month << "/" << c.day;
}
