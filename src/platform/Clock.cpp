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
    const QDateTime now = Fixed().isValid() ? Fixed() : QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec()); // stored times carry whole seconds
}

void Set(const QDateTime& fixed) { Fixed() = fixed; }
} // namespace Clock
