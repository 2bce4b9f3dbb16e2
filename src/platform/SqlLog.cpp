#include "platform/SqlLog.h"

#include "platform/ProgramState.h"

#include <QDebug>

namespace SqlLog {

namespace {
QStringList& Log()
{
    static QStringList log;
    return log;
}
const ProgramState::Registrar reset{[] { Log().clear(); }};
} // namespace

void Record(const QString& sql, const QString& error)
{
    Log().append(error + QStringLiteral(" :: ") + sql.simplified());
    qWarning().noquote() << "SQL failed:" << error << "::" << sql.simplified();
}

QStringList Entries() { return Log(); }

void Clear() { Log().clear(); }

} // namespace SqlLog
