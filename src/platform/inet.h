#pragma once
// Synchronous page fetches with an explicit time-out, in place of the Internet transfer control.
#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace zorvaks {

class Inet : public QObject {
    Q_OBJECT
public:
    explicit Inet(QObject *parent = nullptr);

    // Seconds before a request gives up with error 35761.
    int RequestTimeout = 60;
    // Whether a redirect may lead to another site (another host, or from https to http); when
    // not, such a redirect fails like a refused connection.
    bool RedirectsToOtherSites = true;
    // HTTP status of the last answer (200, 404, ...); 0 when none arrived.
    int ResponseCode = 0;

    // The text of the resource at the address; "" when nothing arrives. A time-out raises 35761,
    // a failed connection raises the transfer error with the network's text.
    QString OpenURL(const QString &address);
    // The raw bytes (for downloads).
    QByteArray OpenURLBytes(const QString &address);

private:
    QNetworkAccessManager *m_manager;
};

} // namespace zorvaks
