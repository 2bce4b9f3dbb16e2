#pragma once
// The points season a date belongs to: the season that starts on startMonth/startDay of a year is
// named after that year. A start of 1/1 (or 0/0) makes it the calendar year.
#include <QDate>

int SeasonYear(const QDate& date, int startMonth, int startDay);
