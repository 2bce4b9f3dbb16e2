#pragma once
// Every failed statement is recorded here; tests fail on one they did not expect.
#include <QString>
#include <QStringList>

namespace SqlLog {
void Record(const QString& sql, const QString& error);
QStringList Entries(); // "error :: statement"
void Clear();
} // namespace SqlLog
