#pragma once
#include <QString>

namespace Module2 {
// The computer's name, "Unknown" when it cannot be read.
QString GetWorkstationName();
} // namespace Module2
