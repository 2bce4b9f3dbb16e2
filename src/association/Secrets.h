#pragma once
// The producer's access password and the online-entry login live in this user's settings store
// (readable by the user alone), never in the shared show database, a log or a message.
#include <QString>

namespace Secrets {

inline const QString ProducerPass = QStringLiteral("ProducerPass");
inline const QString OnlineEntryLogin = QStringLiteral("OnlineEntryLogin");
inline const QString OnlineEntryPwd = QStringLiteral("OnlineEntryPwd");

QString Get(const QString& key);
// False when the store could not be written or does not give the value back: the caller then keeps
// the value where it was.
bool Save(const QString& key, const QString& value);

} // namespace Secrets
