/*
 * Keeps one running copy per user. An exclusive flock on a lock file marks the running process. A
 * QLocalServer that only this user can reach receives the line "activate\n" from requestActivation
 * and emits activationRequested. The lock holds only while the descriptor in m_lockFile stays
 * open, so it is kept until destruction. claim and listen do not depend on each other here.
 */
#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace zorvaks {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    // Closing the descriptor releases the flock.
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

SingleInstance::Claim SingleInstance::claim(const QString &name, QString *error)
{
    // A second claim by the holder returns Taken without opening the file again.
    if (holdsClaim())
        return Claim::Taken;
    const QString path = name + QStringLiteral(".lock");
    // Close-on-exec: a program this copy starts must not inherit the lock.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFile = fd;
        return Claim::Taken;
    }
    // errno is saved before close, which could overwrite it.
    const int reason = errno;
    if (fd >= 0)
        ::close(fd);
    // EWOULDBLOCK from the non-blocking flock means another open file holds the lock. Any failure
    // to open or lock gives Failed.
    if (reason == EWOULDBLOCK)
        return Claim::HeldElsewhere;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(reason));
    return Claim::Failed;
}

QString SingleInstance::currentUserName()
{
    // Falls back to the numeric user id when there is no passwd entry or it has no name.
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(getuid());
}

QString SingleInstance::serverName(const QString &programName, const QString &userName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + u'/' + programName + u'-' + userName + QStringLiteral(".instance");
}

bool SingleInstance::requestActivation(const QString &name, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    // Waits for the disconnect to finish when it has not already. The result still depends only on
    // whether the bytes were written.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

bool SingleInstance::listen(const QString &name)
{
    if (isListening())
        return true;
    auto *server = new QLocalServer(this);
    // Only this user may talk to the running copy.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        if (server->serverError() != QAbstractSocket::AddressInUseError) {
            delete server;
            return false;
        }
        // A copy that still answers owns the name; otherwise the socket is a leftover.
        QLocalSocket probe;
        probe.connectToServer(name);
        // A copy that accepts a connection within 500 ms owns the name.
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            delete server;
            return false;
        }
        // Removes the stale socket file, then tries once more to listen.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto handle = [this, socket] {
            // Only a complete line is compared, and it must equal "activate\n" exactly. A partial
            // line stays buffered until the next readyRead.
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine();
            if (line == kActivate)
                emit activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        // The request may have arrived before the connection was taken.
        handle();
    }
}

} // namespace zorvaks
