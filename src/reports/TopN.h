#pragma once
// Top-n standings of one class: each member's n best results of the season. The totals are made in
// memory for the calculation that asks, so two workstations calculating at once each get their own.
#include "platform/ActionResult.h"

#include <QString>
#include <vector>

namespace TopN {

struct Total {
    int memberId = 0;
    double amount = 0;
};

struct Totals {
    ActionResult status;
    std::vector<Total> rows; // by member id; open slots (member 0) left out
};

// A result is one distinct member, show name, event name, draw number and amount of the class's
// events in the season; n is rounded half to even, and a member's total sums its n largest.
Totals Fill(const QString& className, int year, bool points, double n, int startMonth, int startDay);

// What the two top-n inputs switch on the panel.
struct Mode {
    bool filtersEnabled = true;      // association, shows, rating, division and their labels
    bool topnEnabled = true;         // txtTopn and its label
    bool earningsNoEnabled = true;   // txtEarningsNo and its label
    bool sortPointsEnabled = true, sortEarningsEnabled = true, sortNameEnabled = true;
};
// From the values of the two inputs (the number their text starts with).
Mode ModeOf(double topn, double earningsNo);

} // namespace TopN
