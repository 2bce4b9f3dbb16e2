#pragma once
// Stored passwords: salted PBKDF2 (SHA-256), as "pbkdf2-sha256$<iterations>$<salt>$<key>" in base64.
#include <QString>

namespace PasswordHash {
// Rounds of a new hash; a stored hash is verified only with OldestIterations..2 * Iterations rounds,
// so a tampered count can neither weaken a hash nor make a login take minutes.
constexpr int Iterations = 600000;
constexpr int OldestIterations = 60000; // what hashes were made with before

QString Hash(const QString& password);
// The stored text has a hash's form, whatever its round count.
bool IsHash(const QString& stored);
// True when the password gives the stored hash. A stored text that is no hash, or whose count is
// out of range, never verifies.
bool Verify(const QString& password, const QString& stored);
// Takes as long as a verification, for a login that has no hash to verify.
void VerifyNothing(const QString& password);
// A hash made with fewer rounds than a new one gets.
bool IsWeak(const QString& stored);
} // namespace PasswordHash
