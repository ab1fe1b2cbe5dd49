#pragma once
// Passes TCP connections from a local port on to another one, in a thread of its own (the
// program's database calls block the test's thread). A connection string that cannot name a
// port (the catalogue's ODBC form) reaches the test server on its own port through it.
#include <QString>
#include <memory>

namespace zorvaks::test {

class TcpRelay {
public:
    TcpRelay(quint16 listenPort, const QString &targetHost, quint16 targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay &) = delete;
    TcpRelay &operator=(const TcpRelay &) = delete;

    // False when the local port could not be taken.
    bool isListening() const;
    QString errorString() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zorvaks::test
