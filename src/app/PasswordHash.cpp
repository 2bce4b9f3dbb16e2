/*
 * Makes and checks the text stored for a password. Hash joins scheme, round count, salt and key
 * with '$', a character base64 does not use, so splitting gives the four parts back. Verify
 * derives a key anew from the stored salt and count and compares it with the stored key.
 */
#include "app/PasswordHash.h"

#include "app/Pbkdf2.h"

#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {

namespace {
// Must stay a multiple of 4, because Hash fills the salt as 32-bit words: 16 / 4 = 4 words.
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return Pbkdf2::Sha256(password.toUtf8(), salt, iterations, KeyBytes);
}

// The round count of a stored hash, or 0 when it is not one the program verifies.
int Rounds(const QStringList& parts)
{
    // Callers check IsHash first, so parts[1] exists. Counts from 60000 to 1200000 pass; 59999, or
    // text that is no number, gives 0.
    bool ok = false;
    const qint64 n = parts[1].toLongLong(&ok);
    return ok && n >= OldestIterations && n <= 2 * qint64(Iterations) ? int(n) : 0;
}

// Equal length and content, compared without an early exit.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    // Differences are gathered over the full length, so the time taken does not tell where the
    // first one lies.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QString Hash(const QString& password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // A salt must not be predictable: the system's source, not the program's seedable one.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    return QStringList{Scheme, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(Derive(password, salt, Iterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool IsHash(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    return parts.size() == 4 && parts[0] == Scheme && !parts[1].isEmpty() && !parts[2].isEmpty() && !parts[3].isEmpty();
}

bool Verify(const QString& password, const QString& stored)
{
    if (!IsHash(stored)) {
        VerifyNothing(password);
        return false;
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    const int rounds = Rounds(parts);
    if (rounds == 0) {
        VerifyNothing(password);
        return false;
    }
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return SameBytes(Derive(password, salt, rounds), key);
}

void VerifyNothing(const QString& password)
{
    static const QByteArray salt(SaltBytes, '\x5a');
    // The volatile write keeps the compiler from dropping a derivation whose result nobody uses.
    volatile char sink = Derive(password, salt, Iterations).at(0);
    (void)sink;
}

bool IsWeak(const QString& stored)
{
    if (!IsHash(stored)) return false;
    const int rounds = Rounds(stored.split(QLatin1Char('$')));
    // 60000 rounds are weak, 600000 are not. A count out of range gives 0 and is not called weak,
    // as such a hash never verifies.
    return rounds > 0 && rounds < Iterations;
}

} // namespace PasswordHash
