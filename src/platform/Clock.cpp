#include "platform/Clock.h"

#include "platform/ProgramState.h"

namespace Clock {
namespace {
QDateTime& Fixed()
{
    static QDateTime fixed;
    return fixed;
}
const ProgramState::Registrar reset{[] { Fixed() = QDateTime(); }};
} // namespace

QDateTime Now()
{
    // Stored times carry whole seconds. The system time is cut to the second before it becomes local
    // time: each local conversion reads the time zone again.
    if (Fixed().isValid()) return Fixed().addMSecs(-Fixed().time().msec());
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ms % 1000);
}

void Set(const QDateTime& fixed) { Fixed() = fixed; }
} // namespace Clock
