#pragma once
// Opening a file or page with the desktop's own program; off under tests, which read what was asked.
#include <QString>
#include <QStringList>

namespace Desktop {
bool Open(const QString& pathOrUrl);   // false when the desktop could not open it
void SetEnabled(bool enabled);         // tests switch it off
QStringList Opened();                  // what was asked for while switched off
void ClearOpened();
} // namespace Desktop
