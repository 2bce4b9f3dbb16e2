#pragma once
// The season start's month and day as the configuration page checks them.
#include <QString>

namespace SeasonStart {
// The whole number a box holds (blank counts as 0).
int Number(const QString& typed);
// The last day of the month (February 29 in every year); 0 for no month 1 to 12.
int DayLimit(int month);
// The messages that refuse a month or a day.
void RefuseMonth();
void RefuseDay(int limit);
} // namespace SeasonStart
