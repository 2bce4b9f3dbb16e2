#include "run/FinalTime.h"

#include "platform/Values.h"

#include <cmath>

namespace FinalTime {

double Of(double timer, double penalty, double handicap, bool eventHandicaps)
{
    const double sum = timer + penalty + (eventHandicaps ? handicap : 0.0);
    // Thousandths to 15 digits before rounding, so 20.2345 (stored as 20.23449999...) goes up.
    const double thousandths = QString::number(sum * 1000.0, 'g', 15).toDouble();
    return std::round(thousandths) / 1000.0;
}

QString Text(double finalTime) { return QString::number(finalTime, 'f', 3); }

bool InRange(double time) { return time >= 0.0 && time <= kMaxTime; } // NaN is in no range

std::optional<double> Checked(const QString& typed) { return Values::CheckedDouble(typed, 0.0, kMaxTime); }

QString Needed(const QString& what)
{
    return QStringLiteral("%1 must be a number from 0 to %2.").arg(what, QString::number(kMaxTime, 'f', 3));
}

} // namespace FinalTime
