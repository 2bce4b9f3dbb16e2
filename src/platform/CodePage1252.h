#pragma once
// Single-byte text in Windows code page 1252, for file formats that declare it.
#include <QByteArray>
#include <QString>

namespace CodePage1252 {

// Each character as its code page byte; one the code page lacks becomes "?".
QByteArray Encode(const QString& text);

} // namespace CodePage1252
