#include "association/Secrets.h"

#include "platform/Settings.h"

#include <QFile>
#include <QSettings>

namespace Secrets {

namespace {
const QString kSection = QStringLiteral("AssociationAccess");
}

QString Get(const QString& key) { return Settings::Get(kSection, key); }

bool Save(const QString& key, const QString& value)
{
    Settings::Save(kSection, key, value);
    // The settings layer keeps a value it could not write in memory: only the store's own status
    // tells whether the file holds it.
    QSettings store(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
    store.sync();
    QFile::setPermissions(store.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return store.status() == QSettings::NoError && store.value(kSection + QLatin1Char('/') + key).toString() == value;
}

} // namespace Secrets
