#pragma once
// A publisher key pair for tests of signed update downloads.
#include <QByteArray>

namespace zorvaks::test {

class TestSigner {
public:
    TestSigner(); // a fresh key pair
    QByteArray publicKey;
    // The detached signature of the data.
    QByteArray sign(const QByteArray &data) const;
    // Leaves the public key among the machine's values, where the installer puts it.
    void installAsUpdateKey() const;

private:
    QByteArray m_secretKey;
};

} // namespace zorvaks::test
