#pragma once
// The value texts of results pages: times, money and plain numbers, in the fixed US forms.
#include <QString>

namespace ResultTexts {
QString Time(double value);   // "##0.000": 15.200, 0.000, -1.500
QString Money(double amount); // $1,234.50, ($12.00)
QString Plain(double value);  // 10, 2.5, 0
} // namespace ResultTexts
