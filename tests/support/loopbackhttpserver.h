#pragma once
// A small HTTP server on 127.0.0.1 for tests of the program's web services. It answers GET
// requests from a table of paths, runs in the test's own thread (the program's synchronous
// requests keep the event loop turning) and records what was asked.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTcpServer>

namespace zorvaks::test {

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    LoopbackHttpServer();

    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString &path = QString()) const;

    void setResponse(const QString &path, const QByteArray &body, int status = 200);
    // Answers with a redirect to another address.
    void setRedirect(const QString &path, const QString &location, int status = 302);
    // Accepts the connection but never answers (a time-out).
    void setNoAnswer(const QString &path);
    void remove(const QString &path);

    // Paths requested so far, oldest first.
    QStringList requests;

private:
    void serve(QTcpSocket *socket);

    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location;
    };
    QTcpServer m_server;
    QHash<QString, Response> m_responses;
    QSet<QString> m_noAnswer;
};

} // namespace zorvaks::test
