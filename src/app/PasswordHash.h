#pragma once
// Stored passwords: salted PBKDF2 (SHA-256), as "pbkdf2-sha256$<iterations>$<salt>$<key>" in base64.
#include <QString>

namespace PasswordHash {
QString Hash(const QString& password);
bool IsHash(const QString& stored);
// True when the password gives the stored hash; a stored text that is no hash never verifies.
bool Verify(const QString& password, const QString& stored);
} // namespace PasswordHash
