#pragma once
// The program's clock; tests fix it so dates in rows and file names are known.
#include <QDateTime>

namespace Clock {
QDateTime Now();
void Set(const QDateTime& fixed); // an invalid value returns to the system clock
} // namespace Clock
