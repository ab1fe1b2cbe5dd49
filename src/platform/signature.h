#pragma once
// Publisher signatures of downloaded update files: Ed25519 detached signatures checked against
// the installation's public key before anything downloaded is unpacked or started.
#include <QByteArray>
#include <QString>

namespace zorvaks {

// Raw size of a public key and of a detached signature.
constexpr int SignaturePublicKeyBytes = 32;
constexpr int SignatureBytes = 64;

// The public key from its text form (base64 or hexadecimal); empty when the text is not a key.
QByteArray DecodeSignaturePublicKey(const QString &text);

// True only when the signature is a valid signature of the data by the key's owner. A key or
// signature of the wrong size, or a failing crypto library, counts as not valid.
// A signed file's signature lies beside it, under the file's name with this suffix.
inline const QString SignatureSuffix = QStringLiteral(".sig");

bool VerifyDetachedSignature(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);

// The same for a file and its signature file; unreadable files count as not valid.
bool VerifyFileSignature(const QString &filePath, const QString &signaturePath, const QByteArray &publicKey);

} // namespace zorvaks
