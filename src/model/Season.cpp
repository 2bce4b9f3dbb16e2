/*
 * Clamps a start month and day to a real date, then derives the season's year and its window from
 * that date.
 */
#include "model/Season.h"

#include <algorithm>

namespace {
QDate StartIn(int year, int month, int day)
{
    month = std::clamp(month < 1 ? 1 : month, 1, 12);
    const int last = QDate(year, month, 1).daysInMonth();
    return QDate(year, month, std::clamp(day < 1 ? 1 : day, 1, last));
}
} // namespace

int SeasonYear(const QDate& date, int startMonth, int startDay)
{
    // With a start of 10/1, 30 September 2024 gives 2023 and 1 October 2024 gives 2024.
    return date < StartIn(date.year(), startMonth, startDay) ? date.year() - 1 : date.year();
}

SeasonWindow SeasonOf(int year, int startMonth, int startDay)
{
    return {StartIn(year, startMonth, startDay), StartIn(year + 1, startMonth, startDay)};
}
