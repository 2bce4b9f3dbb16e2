/*
 * Keeps text values under section/key in one QSettings object, created on first use.
 */
#include "platform/Settings.h"

#include <QSettings>

namespace Settings {

namespace {
QSettings& Store()
{
    static QSettings store(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
    return store;
}
} // namespace

QString Get(const QString& section, const QString& key)
{
    // Picks up values another process has written since the last sync.
    Store().sync();
    return Store().value(section + '/' + key, QString()).toString();
}

void Save(const QString& section, const QString& key, const QString& value)
{
    Store().setValue(section + '/' + key, value);
    Store().sync();
}

} // namespace Settings
