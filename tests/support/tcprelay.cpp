/*
 * Relays each connection on a local port to a target host and port from a thread of its own: the
 * constructor starts the thread and sets up the server there, and each accepted client gets a
 * target socket, with pipe copying traffic both ways.
 */
#include "tcprelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace zorvaks::test {

namespace {

void pipe(QTcpSocket *from, QTcpSocket *to)
{
    // Each direction copies whatever arrives and turns a disconnect into a close of the other
    // side.
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
}

} // namespace

struct TcpRelay::Private {
    QThread thread;
    QObject *context = nullptr; // lives in the relay thread: work handed to it runs there
    QTcpServer *server = nullptr;
    bool listening = false;
    QString error;
};

TcpRelay::TcpRelay(quint16 listenPort, const QString &targetHost, quint16 targetPort) : d(std::make_unique<Private>())
{
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.start();
    // Blocking, so listening and error are set before the constructor returns, and later reads
    // from the test's thread need no lock.
    QMetaObject::invokeMethod(
        d->context,
        [this, listenPort, targetHost, targetPort] {
            d->server = new QTcpServer;
            d->listening = d->server->listen(QHostAddress::LocalHost, listenPort);
            d->error = d->server->errorString();
            QObject::connect(d->server, &QTcpServer::newConnection, d->server, [this, targetHost, targetPort] {
                while (QTcpSocket *client = d->server->nextPendingConnection()) {
                    // Owned by the client, so deleting the client after it disconnects deletes its
                    // target too.
                    auto *target = new QTcpSocket(client);
                    pipe(client, target);
                    pipe(target, client);
                    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                    target->connectToHost(targetHost, targetPort);
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

TcpRelay::~TcpRelay()
{
    // The server and the context live in the relay thread, so they are deleted there before the
    // thread is stopped.
    QMetaObject::invokeMethod(
        d->context,
        [this] {
            delete d->server;
            delete d->context;
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

bool TcpRelay::isListening() const
{
    return d->listening;
}

QString TcpRelay::errorString() const
{
    return d->error;
}

} // namespace zorvaks::test
