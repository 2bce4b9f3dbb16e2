#pragma once
// One band of an event's handicap table: team ratings BegRating..EndRating (both inclusive).

class clsHandicapItem {
public:
    int HandiCapId = 0;
    double HandiCapVal = 0.0;
    double BegRating = 0.0;
    double EndRating = 0.0;
};
