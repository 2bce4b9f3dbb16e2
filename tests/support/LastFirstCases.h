#pragma once
// Typed "Last, First" texts that name no member, with the names the quick-add member dialog opens
// with: the same on the Show Entry panel's pickers, its roping halves and the ride-in's.
namespace LastFirst {

struct Case {
    const char *typed, *last, *first;
};

inline constexpr Case kCases[] = {
    {"Smith, Joe", "Smith", "Joe"},
    {"Smith", "Smith", ""},
    {"Smith , Joe ", "Smith ", "Joe"},
    {"Day, Mary, Ann", "Day", "Mary, Ann"},
    {" Day,Mary", " Day", "Mary"},
    {"Day,", "Day", ""},
};

} // namespace LastFirst
