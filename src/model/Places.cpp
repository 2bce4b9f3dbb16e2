/*
 * Rounds a value to whole thousandths; infinity and NaN, which have none, give 0.
 */
#include "model/Places.h"

#include <cmath>

namespace Places {

qint64 Thousandths(double value) { return std::isfinite(value) ? std::llround(value * 1000.0) : 0; }

} // namespace Places
