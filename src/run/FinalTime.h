#pragma once
// The final time of a run: what a save stores and what Recalc All rewrites.
#include <QString>

namespace FinalTime {

// Timer plus penalty, plus the handicap on a handicap event, to the nearest thousandth (half away
// from zero).
double Of(double timer, double penalty, double handicap, bool eventHandicaps);
// As the panel shows it: at least one integer digit and always three decimals ("20.235").
QString Text(double finalTime);

} // namespace FinalTime
