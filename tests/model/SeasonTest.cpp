/*
 * Checks with tables of dates which season a date belongs to, and on which days a season and the
 * next one start.
 */
#include "model/Season.h"

#include <gtest/gtest.h>

TEST(Season, DatesFallIntoTheSeasonThatStartedLast)
{
    // A start day the month lacks moves back to its last day: 4/31 means April 30, and 2/29 means
    // February 28 in 2023 but February 29 in 2024. Start 0/0 counts as January 1.
    struct Case {
        QDate date;
        int month, day, year;
    } cases[] = {
        {{2023, 10, 15}, 9, 1, 2023}, {{2024, 3, 10}, 9, 1, 2023}, {{2024, 9, 1}, 9, 1, 2024},
        {{2024, 8, 31}, 9, 1, 2023},  {{2024, 9, 14}, 9, 15, 2023}, {{2024, 9, 15}, 9, 15, 2024},
        {{2024, 1, 1}, 1, 1, 2024},   {{2024, 12, 31}, 1, 1, 2024}, {{2024, 1, 1}, 0, 0, 2024},
        {{2023, 2, 28}, 2, 29, 2023}, {{2023, 2, 27}, 2, 29, 2022}, {{2024, 2, 28}, 2, 29, 2023},
        {{2024, 2, 29}, 2, 29, 2024}, {{2024, 4, 30}, 4, 31, 2024}, {{2024, 4, 29}, 4, 31, 2023},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeasonYear(c.date, c.month, c.day), c.year) << c.date.toString(Qt::ISODate).toStdString() << " start "
                                                             << c.month << "/" << c.day;
}

TEST(Season, WindowRunsFromItsStartToTheNextStart)
{
    // Both ends are fitted to their own year, so start 2/29 gives February 28, 2023 to February
    // 29, 2024.
    struct Case {
        int year, month, day;
        QDate first, next;
    } cases[] = {
        {2024, 3, 15, {2024, 3, 15}, {2025, 3, 15}},
        {2024, 0, 0, {2024, 1, 1}, {2025, 1, 1}},
        {2023, 2, 29, {2023, 2, 28}, {2024, 2, 29}},
        {2024, 2, 29, {2024, 2, 29}, {2025, 2, 28}},
    };
    for (const Case& c : cases) {
        const SeasonWindow w = SeasonOf(c.year, c.month, c.day);
        EXPECT_EQ(w.first, c.first) << c.year << " " << c.month << "/" << c.day;
        EXPECT_EQ(w.next, c.next) << c.year << " " << c.month << "/" << c.day;
    }
}
