#pragma once
// What the "Top n" / "Top n %" box of the Create Go's screen and of the averaging tab does with a
// typed text, the same on both: every team is marked before the text is read.
#include <QString>

namespace TopBox {

struct Case {
    int teams;
    bool percent;
    const char* typed;
    int marked; // teams marked after it; -1: the text writes nothing and every team stays marked
    const char* message;
};

inline const char* const kNumber6 = "Number must be less than 6 and greater than 0";
inline const char* const kPercentage = "Percentage must be less than 100 and greater than 0";

inline constexpr Case kCases[] = {
    {5, false, "5", 5, ""},       {5, false, " 2 ", 2, ""},    {5, false, "0", 0, ""},      {5, false, "6", 0, kNumber6},
    {5, false, "-1", 0, kNumber6}, {5, false, "70000", 0, kNumber6}, {5, false, "abc", -1, ""}, {5, false, "2.5", -1, ""},
    {5, false, "3abc", -1, ""},   {5, false, "99999999999", -1, ""}, {5, true, "x", -1, ""},  {5, true, "50", 2, ""},
    {7, true, "50", 4, ""},       {10, true, "35", 4, ""},     {5, true, "100", 5, ""},     {5, true, "101", 0, kPercentage},
    {5, true, "-1", 0, kPercentage},
};

} // namespace TopBox
