/*
 * Counts a date before its year's season start towards the year before: with a start of 11/1,
 * 10/31/2024 gives 2023 and 11/1/2024 gives 2024.
 */
#include "members/SeasonYear.h"

int SeasonYear(const QDate& date, int startMonth, int startDay)
{
    const bool beforeStart = date.month() < startMonth || (date.month() == startMonth && date.day() < startDay);
    return beforeStart ? date.year() - 1 : date.year();
}
