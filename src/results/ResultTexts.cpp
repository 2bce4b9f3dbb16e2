/*
 * Formats numbers for results pages: times keep three fixed decimals, the rest goes through
 * Values.
 */
#include "results/ResultTexts.h"

#include "platform/Values.h"

namespace ResultTexts {

QString Time(double value) { return QString::number(value, 'f', 3); }
QString Money(double amount) { return Values::Money(amount); }
QString Plain(double value) { return Values::NumberText(value); }

} // namespace ResultTexts
