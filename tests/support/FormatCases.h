#pragma once
// One table of scoring formats for every reader of EventFormat: what each reading makes of it.
// A reader that differs from its column here is a copy of the rule gone its own way.
#include <QString>

struct FormatCase {
    const char* format;
    bool ranked;         // the ranking and the results page have a layout for it
    bool divisions;      // division format as stored: a capital "D" last
    bool setupDivisions; // the setup page's reading: "d" in either case
    bool pen, score, roping; // the names compared in upper case
    bool storedPen, storedScore; // the names spelt exactly as the setup page stores them
    int divisionCount;
    char order; // a standing over runs: 'P' head then time, 'D' higher first, 'A' lower time first

    QString Format() const { return QString::fromLatin1(format); }
};

inline constexpr FormatCase kFormatCases[] = {
    //  format    ranked divs  setup  pen    score  roping sPen   sScore n  order
    {"3D",      true,  true,  true,  false, false, false, false, false, 3, 'A'},
    {"3d",      false, false, true,  false, false, false, false, false, 3, 'A'},
    {"4D",      true,  true,  true,  false, false, false, false, false, 4, 'A'},
    {"D",       true,  true,  true,  false, false, false, false, false, 0, 'A'},
    {"0D",      true,  true,  true,  false, false, false, false, false, 0, 'A'},
    {"PEN",     true,  false, false, true,  false, false, false, false, 0, 'P'},
    {"pen",     true,  false, false, true,  false, false, false, false, 0, 'P'},
    {"Pen",     true,  false, false, true,  false, false, true,  false, 0, 'P'},
    {"SCORE",   true,  false, false, false, true,  false, false, false, 0, 'D'},
    {"Score",   true,  false, false, false, true,  false, false, true,  0, 'D'},
    {"ROPING",  true,  false, false, false, false, true,  false, false, 0, 'A'},
    {"Roping",  true,  false, false, false, false, true,  false, false, 0, 'A'},
    {"TIME",    true,  false, false, false, false, false, false, false, 0, 'A'},
    {"time",    true,  false, false, false, false, false, false, false, 0, 'A'},
    {"",        false, false, false, false, false, false, false, false, 0, 'A'},
    {"GO",      false, false, false, false, false, false, false, false, 0, 'A'},
    {"Barrels", false, false, false, false, false, false, false, false, 0, 'A'},
};
