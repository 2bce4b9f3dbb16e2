/*
 * Derives a key of the asked length through OpenSSL, passing password and salt with their lengths,
 * so zero bytes inside them count.
 */
#include "app/Pbkdf2.h"

#include <openssl/evp.h>

namespace Pbkdf2 {

QByteArray Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes)
{
    QByteArray key(keyBytes, Qt::Uninitialized);
    const bool ok = PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                                      reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                                      iterations, EVP_sha256(), keyBytes, reinterpret_cast<unsigned char*>(key.data())) == 1;
    // The buffer starts uninitialized, so after a failure its content must not be returned.
    return ok ? key : QByteArray();
}

} // namespace Pbkdf2
