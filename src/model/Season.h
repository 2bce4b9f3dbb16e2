#pragma once
// The points season: the season that starts on startMonth/startDay of a year is named after that
// year and runs to the day before the next one starts, both days included. A month or day of 0 reads
// as 1 (so 0/0 is the calendar year), and a start day past the month's end is its last day (29
// February starts on 28 February in other years).
#include <QDate>

int SeasonYear(const QDate& date, int startMonth, int startDay);

struct SeasonWindow {
    QDate first; // the season's first day
    QDate next;  // the first day of the following season: the window ends the day before
};
SeasonWindow SeasonOf(int year, int startMonth, int startDay);
