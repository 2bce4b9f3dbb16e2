#include "association/ServiceConnect.h"

#include "platform/Settings.h"

namespace ServiceConnect {

namespace {
QString Setting(const QString& key, const QString& otherwise)
{
    const QString value = Settings::Get(QStringLiteral("Association"), key).trimmed();
    return value.isEmpty() ? otherwise : value;
}
} // namespace

// Nothing is put between site and path, so a ServicePath setting must bring its own leading slash.
QString DescriptionAddress(const QString& site)
{
    return Setting(QStringLiteral("Scheme"), QStringLiteral("https")) + QStringLiteral("://") + site +
           Setting(QStringLiteral("ServicePath"), QStringLiteral("//CorvaneUpload//Velder.asmx?WSDL"));
}

// toInt gives 0 for text that is not a number, so "abc", "0" and "-5" all end as 30 seconds.
int TimeoutSeconds()
{
    const int seconds = Setting(QStringLiteral("TimeoutSeconds"), QStringLiteral("30")).toInt();
    return seconds > 0 ? seconds : 30;
}

QString Connect(clsOnline& online, const QString& site)
{
    return online.Init(DescriptionAddress(site), TimeoutSeconds()).Ok ? Connected : NotConnected;
}

} // namespace ServiceConnect
