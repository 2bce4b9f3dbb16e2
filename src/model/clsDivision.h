#pragma once
// One division of a divisional event (format "4D" and the like): its number and its split.

class clsDivision {
public:
    int Division = 0;   // 1-based
    double Split = 0.0; // time behind the fastest run; the last division holds 9999
};
