#pragma once
// PBKDF2 with HMAC-SHA256, from the system's crypto library.
#include <QByteArray>

namespace Pbkdf2 {
// Empty when the derivation could not run.
QByteArray Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes);
} // namespace Pbkdf2
