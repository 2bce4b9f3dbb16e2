#pragma once
// The per-user settings store: application "Corvane", sections as groups; a missing key reads as "".
#include <QString>

namespace Settings {
QString Get(const QString& section, const QString& key);
void Save(const QString& section, const QString& key, const QString& value);
} // namespace Settings
