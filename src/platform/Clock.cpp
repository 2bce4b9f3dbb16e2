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
    // The local conversion looks at the zone file each time: one per second is enough.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = ms - ms % 1000;
    thread_local qint64 lastSecond = -1;
    thread_local QDateTime last;
    if (second != lastSecond) {
        last = QDateTime::fromMSecsSinceEpoch(second);
        lastSecond = second;
    }
    return last;
}

void Set(const QDateTime& fixed) { Fixed() = fixed; }
} // namespace Clock
