/*
 * Checks publisher signatures with libsodium. A key given as text is decoded to raw bytes, and
 * data, or a file together with its signature file, is checked as a detached signature made with
 * that key.
 */
#include "platform/signature.h"

#include <QFile>
#include <sodium.h>

namespace zorvaks {

namespace {
bool sodiumReady()
{
    // The static local runs sodium_init once per process. If it fails, every later verification
    // returns false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QByteArray readWholeFile(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    // Returns empty when the file cannot be opened, and *ok tells that apart from a readable empty
    // file.
    return *ok ? file.readAll() : QByteArray();
}
} // namespace

QByteArray DecodeSignaturePublicKey(const QString &text)
{
    const QByteArray trimmed = text.trimmed().toLatin1();
    // Hex is tried only for exactly 64 characters. Comparing the round trip with the lowercased
    // input refuses text with non-hex characters, which fromHex would otherwise skip.
    if (trimmed.size() == 2 * SignaturePublicKeyBytes) {
        const QByteArray fromHex = QByteArray::fromHex(trimmed);
        if (fromHex.size() == SignaturePublicKeyBytes && fromHex.toHex() == trimmed.toLower())
            return fromHex;
    }
    // Otherwise the text must be strict base64 that decodes to exactly 32 bytes.
    const auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == SignaturePublicKeyBytes)
        return decoded.decoded;
    return {};
}

bool VerifyDetachedSignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    static_assert(SignaturePublicKeyBytes == crypto_sign_PUBLICKEYBYTES && SignatureBytes == crypto_sign_BYTES);
    if (publicKey.size() != SignaturePublicKeyBytes || signature.size() != SignatureBytes || !sodiumReady())
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(data.constData()),
                                       static_cast<unsigned long long>(data.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
}

bool VerifyFileSignature(const QString &filePath, const QString &signaturePath, const QByteArray &publicKey)
{
    bool dataRead = false, signatureRead = false;
    const QByteArray data = readWholeFile(filePath, &dataRead);
    const QByteArray signature = readWholeFile(signaturePath, &signatureRead);
    // Both files are read before the check. If either one cannot be read, the result is false.
    return dataRead && signatureRead && VerifyDetachedSignature(data, signature, publicKey);
}

} // namespace zorvaks
