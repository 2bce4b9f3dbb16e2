#include "association/Secrets.h"

#include "platform/Settings.h"

#include <QFile>
#include <QSettings>

namespace Secrets {

namespace {
const QString kSection = QStringLiteral("AssociationAccess");
}

QString Get(const QString& key) { return Settings::Get(kSection, key); }

void Save(const QString& key, const QString& value)
{
    Settings::Save(kSection, key, value);
    QFile::setPermissions(QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).fileName(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace Secrets
