/*
 * Holds failed statements and a count of runs for the whole process; Clear and the function
 * registered with ProgramState empty both.
 */
#include "platform/SqlLog.h"

#include "platform/ProgramState.h"

#include <QDebug>

namespace SqlLog {

namespace {
QStringList& Log()
{
    // Built on first call, so it exists whenever static initialization reaches it.
    static QStringList log;
    return log;
}
qint64 ran = 0;
const ProgramState::Registrar reset{[] {
    Log().clear();
    ran = 0;
}};
} // namespace

void Record(const QString& sql, const QString& error)
{
    Log().append(error + QStringLiteral(" :: ") + sql.simplified());
    qWarning().noquote() << "SQL failed:" << error << "::" << sql.simplified();
}

QStringList Entries() { return Log(); }

void Clear()
{
    Log().clear();
    ran = 0;
}

void Ran() { ++ran; }

qint64 Statements() { return ran; }

} // namespace SqlLog
