#pragma once
// Connecting the page's client to the association's service at the association's site. This
// computer's settings, section "Association", give the scheme ("https"; "http" for an association
// without TLS), the description's path on the site and the calls' timeout in seconds.
#include "association/clsOnline.h"

namespace ServiceConnect {

inline const QString Connected = QStringLiteral("Connected");
inline const QString NotConnected = QStringLiteral("Not Connected");

QString DescriptionAddress(const QString& site);
// What the peer receives for a text it quotes itself: each single quote doubled, a step of its wire format.
inline QString Doubled(QString text) { return text.replace(QLatin1Char('\''), QStringLiteral("''")); }
int TimeoutSeconds();
// What lblConn shows afterwards: "Connected" or "Not Connected".
QString Connect(clsOnline& online, const QString& site);

} // namespace ServiceConnect
