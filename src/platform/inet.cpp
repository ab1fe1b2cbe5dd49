/*
 * Fetches a URL synchronously. OpenURLBytes starts a GET on the object's own network manager and
 * spins a local event loop until the reply finishes or the RequestTimeout timer fires. A redirect
 * handler accepts same-host moves and aborts others, which it records. After the loop it throws
 * for a time-out, a refused redirect or a connection error, and otherwise returns the body.
 * OpenURL decodes that body as UTF-8.
 */
#include "platform/inet.h"
#include "platform/vberror.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace zorvaks {

namespace {
constexpr int InetRequestFailed = 35764;
}

Inet::Inet(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

QByteArray Inet::OpenURLBytes(const QString &address)
{
    // Reset first, so a failed call leaves 0 and not the previous call's status.
    ResponseCode = 0;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        throw VbError(InetRequestFailed, QStringLiteral("Invalid address: %1").arg(address), QStringLiteral("Inet"));
    QNetworkRequest request(url);
    // Redirects to other sites are left to Qt's policy, which refuses only https to http.
    // Otherwise every redirect waits for the handler below to emit redirectAllowed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, RedirectsToOtherSites
                                                                       ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                       : QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);
    // Within the site: the same host, on any port and scheme, but never from https down to http.
    QUrl refusedRedirect;
    connect(reply, &QNetworkReply::redirected, reply, [&, reply](const QUrl &target) {
        const bool sameSite = target.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
                              !(url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"));
        if (sameSite) {
            emit reply->redirectAllowed();
        } else {
            // Recorded before the abort, because the abort itself only shows up as a
            // cancelled-operation error.
            refusedRedirect = target;
            reply->abort();
        }
    });
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The time-out is in seconds; 60 gives 60000 ms.
    timer.start(RequestTimeout * 1000);
    // User input is held back, so clicks cannot re-enter the program while it waits.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        throw VbError(VbErr::InetTimeout, QStringLiteral("Request timed out"), QStringLiteral("Inet"));
    }
    reply->deleteLater();
    // Checked before the reply's error, which after an abort would report only a cancellation.
    if (!refusedRedirect.isEmpty())
        throw VbError(InetRequestFailed,
                      QStringLiteral("Redirected to another site: %1").arg(refusedRedirect.toDisplayString()),
                      QStringLiteral("Inet"));
    ResponseCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Connection and proxy errors, whose codes lie below ContentAccessDenied, throw. HTTP-level
    // errors fall through and return the server's body.
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied) {
        throw VbError(InetRequestFailed, reply->errorString(), QStringLiteral("Inet"));
    }
    // An HTTP error page is still what the server sent; callers look for their content in it.
    return reply->readAll();
}

QString Inet::OpenURL(const QString &address)
{
    return QString::fromUtf8(OpenURLBytes(address));
}

} // namespace zorvaks
