/*
 * Takes the host name from Qt, cut to at most 512 characters.
 */
#include "core/Module2.h"

#include <QSysInfo>

namespace Module2 {
QString GetWorkstationName()
{
    const QString name = QSysInfo::machineHostName().left(512);
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}
} // namespace Module2
