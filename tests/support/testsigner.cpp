/*
 * Makes a fresh libsodium signing key pair per instance, signs data with detached signatures, and
 * can write the public key, base64-encoded, under the installation's key in the machine-wide
 * registry file.
 */
#include "testsigner.h"
#include "core/registry.h"

#include <QFile>
#include <sodium.h>

namespace zorvaks::test {

TestSigner::TestSigner() : publicKey(crypto_sign_PUBLICKEYBYTES, '\0'), m_secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                        reinterpret_cast<unsigned char *>(m_secretKey.data()));
}

QByteArray TestSigner::sign(const QByteArray &data) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    // Null for the length, since a detached signature always fills crypto_sign_BYTES bytes.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(data.constData()), data.size(),
                         reinterpret_cast<const unsigned char *>(m_secretKey.constData()));
    return signature;
}

void TestSigner::installAsUpdateKey() const
{
    QFile file(RegistryFile(HKEY_LOCAL_MACHINE));
    // Truncation drops any other values the file held; if it cannot be opened, nothing is written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("[" + InstallationKey().toUtf8() + "]\nUpdate Public Key=" + publicKey.toBase64() + "\n");
}

} // namespace zorvaks::test
