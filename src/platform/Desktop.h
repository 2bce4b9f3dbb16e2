#pragma once
// Opening a file or page with the desktop's own program; off under tests, which read what was asked.
#include <QString>
#include <QStringList>

namespace Desktop {
bool Open(const QString& pathOrUrl);   // false when the desktop could not open it
// A workbook the program wrote, opened; when the desktop has no program for it the user is told
// where it was saved, as a printout without a printer is. False when it was not opened.
bool OpenWorkbook(const QString& path);
void SetEnabled(bool enabled);         // tests switch it off
void SetOpens(bool opens);             // switched off: whether Open finds a program (it does unless told)
QStringList Opened();                  // what was asked for while switched off
void ClearOpened();
} // namespace Desktop
