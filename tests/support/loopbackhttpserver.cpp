/*
 * Serves canned HTTP answers on the loopback interface. The constructor listens on a free port and
 * routes every read of each accepted socket to serve(). serve() gathers the request across reads
 * until its header ends, records the path, and then answers from the response table, stays silent
 * for a no-answer path, or sends a 404. The set and remove methods keep a path in at most one of
 * the two tables, so the latest call for a path wins.
 */
#include "loopbackhttpserver.h"

#include <QTcpSocket>

namespace zorvaks::test {

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port; url() reads back the one chosen.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parented to the server, so open sockets go when it does.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LoopbackHttpServer::setResponse(const QString &path, const QByteArray &body, int status)
{
    m_noAnswer.remove(path);
    m_responses.insert(path, {status, body, QByteArray()});
}

void LoopbackHttpServer::setRedirect(const QString &path, const QString &location, int status)
{
    m_noAnswer.remove(path);
    m_responses.insert(path, {status, QByteArray(), location.toUtf8()});
}

void LoopbackHttpServer::setNoAnswer(const QString &path)
{
    m_responses.remove(path);
    m_noAnswer.insert(path);
}

void LoopbackHttpServer::remove(const QString &path)
{
    m_responses.remove(path);
    m_noAnswer.remove(path);
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    // Headers may arrive in several reads, so the bytes so far are kept on the socket and nothing
    // is answered before the blank line.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /a HTTP/1.1" gives the path "/a"; a line without a second field gives an empty path.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromUtf8(requestLine.value(1));
    requests << path;
    // The connection stays open and unanswered, so the client waits until its own time-out.
    if (m_noAnswer.contains(path))
        return;
    const Response response =
        m_responses.value(path, {404, QByteArrayLiteral("<h1>404 File Not Found</h1>"), QByteArray()});
    // Any status but 200 gets the reason "Error", e.g. "HTTP/1.1 302 Error" for a redirect.
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) +
                        (response.status == 200 ? " OK" : " Error") + "\r\nContent-Type: application/octet-stream" +
                        (response.location.isEmpty() ? QByteArray() : "\r\nLocation: " + response.location) +
                        "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + response.body;
    socket->write(answer);
    // One request per connection, as the Connection: close header says.
    socket->disconnectFromHost();
}

} // namespace zorvaks::test
