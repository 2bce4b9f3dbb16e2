#pragma once
// Every failed statement is recorded here; tests fail on one they did not expect. Every statement
// run is counted.
#include <QString>
#include <QStringList>

namespace SqlLog {
void Record(const QString& sql, const QString& error);
QStringList Entries(); // "error :: statement"
void Clear();
// Statements run, failed ones included, since the start or the last Clear: a test of a load that
// must run one statement whatever its size reads it before and after.
void Ran();
qint64 Statements();
} // namespace SqlLog
