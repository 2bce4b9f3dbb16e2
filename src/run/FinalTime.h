#pragma once
// The final time of a run: what a save stores and what Recalc All rewrites.
#include <QString>

#include <optional>

namespace FinalTime {

// Timer plus penalty, plus the handicap on a handicap event, to the nearest thousandth (half away
// from zero).
double Of(double timer, double penalty, double handicap, bool eventHandicaps);
// As the panel shows it: at least one integer digit and always three decimals ("20.235").
QString Text(double finalTime);

// A timer time, score or penalty runs from 0 to kMaxTime: no run takes a negative time, and a larger
// number is a slip of the keys or of the line.
constexpr double kMaxTime = 99999.999;
bool InRange(double time);
// A typed time: the whole text one number within the range; anything else gives nothing.
std::optional<double> Checked(const QString& typed);
// What a refused time is told: "The timer time must be a number from 0 to 99999.999."
QString Needed(const QString& what);

} // namespace FinalTime
