// Publisher signatures of update downloads.
#include "platform/signature.h"
#include "testmain.h"
#include "testsigner.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zorvaks;

class TestSignature : public QObject {
    Q_OBJECT

    test::TestSigner signer;
    // Declared after signer so that signer is constructed first and the reference names its
    // finished key.
    const QByteArray &publicKey = signer.publicKey;

    QByteArray sign(const QByteArray &data) const { return signer.sign(data); }

private slots:
    void verifies_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("tamper"); // 0 none, 1 data, 2 signature, 3 other key, 4 short signature
        QTest::addColumn<bool>("valid");
        // Fifty copies of a short script make the middle byte that tamper case 1 flips lie well
        // inside the signed data.
        const QByteArray payload = QByteArray("#!/bin/sh\necho update\n").repeated(50);
        QTest::newRow("genuine") << payload << 0 << true;
        QTest::newRow("one byte of the download changed") << payload << 1 << false;
        QTest::newRow("signature changed") << payload << 2 << false;
        QTest::newRow("signed by someone else") << payload << 3 << false;
        QTest::newRow("truncated signature") << payload << 4 << false;
        QTest::newRow("empty download, genuine") << QByteArray() << 0 << true;
    }
    void verifies()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, tamper);
        QFETCH(bool, valid);
        // The signature is made over the untouched data, so each case afterwards alters exactly
        // one of data, signature or key.
        QByteArray signature = sign(data);
        QByteArray key = publicKey;
        switch (tamper) {
        case 1:
            // A one-bit change in the middle byte of the download must fail verification.
            data[data.size() / 2] = char(data.at(data.size() / 2) ^ 1);
            break;
        case 2:
            // Flips the top bit of the signature's first byte.
            signature[0] = char(signature.at(0) ^ 0x80);
            break;
        case 3:
            // The public key of a second TestSigner, which must not accept this signer's
            // signature.
            key = test::TestSigner().publicKey;
            break;
        case 4:
            signature.chop(1);
            break;
        default:
            break;
        }
        QCOMPARE(VerifyDetachedSignature(data, signature, key), valid);
    }

    void filesAndKeyText()
    {
        QTemporaryDir dir;
        const QByteArray data = "payload";
        QFile file(dir.filePath("Update"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
        file.close();
        QFile sig(dir.filePath("Update.sig"));
        QVERIFY(sig.open(QIODevice::WriteOnly));
        sig.write(sign(data));
        sig.close();

        // The key written as base64, as hex, and as base64 wrapped in blanks and a newline must
        // each decode to the same raw bytes and verify the file.
        for (const QString &text : {QString::fromLatin1(publicKey.toBase64()), QString::fromLatin1(publicKey.toHex()),
                                    QString("  " + QString::fromLatin1(publicKey.toBase64()) + "\n")}) {
            const QByteArray key = DecodeSignaturePublicKey(text);
            QCOMPARE(key, publicKey);
            QVERIFY(VerifyFileSignature(file.fileName(), sig.fileName(), key));
        }
        QVERIFY(!VerifyFileSignature(file.fileName(), dir.filePath("missing.sig"), publicKey));
        QVERIFY(DecodeSignaturePublicKey("").isEmpty());
        QVERIFY(DecodeSignaturePublicKey("not a key").isEmpty());
        // Valid base64 of only the first 16 key bytes still decodes to nothing.
        QVERIFY(DecodeSignaturePublicKey(QString::fromLatin1(publicKey.left(16).toBase64())).isEmpty());
    }
};

ZV_TEST_GUILESS_MAIN(TestSignature)
#include "tst_signature.moc"
