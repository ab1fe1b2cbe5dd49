#include "cataloguefault.h"
#include "mariadbserver.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zorvaks::test {

struct CatalogueFault::Private {
    QString error;
    // The file's.
    QString path;
    QString movedTo;
    QString journalLink;
    QByteArray header;  // the damaged file's own
    QByteArray content; // the replaced file's own
    QString connection;
    // The server's.
    std::thread session;
    std::mutex mutex;
    std::condition_variable changed;
    bool ready = false;
    bool released = false;
};

namespace {

// The file's header field of four bytes at the offset, big-endian.
quint32 headerField(const QByteArray &file, int at)
{
    return file.size() < at + 4 ? 0 : qFromBigEndian<quint32>(file.constData() + at);
}

void setHeaderField(QByteArray &file, int at, quint32 value)
{
    if (file.size() >= at + 4)
        qToBigEndian(value, file.data() + at);
}

} // namespace

CatalogueFault::CatalogueFault(const QString &kind, const QString &path, const QString &otherFile)
    : d(std::make_unique<Private>())
{
    d->path = path;
    if (kind == u"replaced") {
        // Copied over in place, as cp does. Its change counter and schema cookie are moved past
        // the file's own, so that a connection open on the file finds it changed and reads its
        // tables anew, whatever the two files' histories.
        QFile source(otherFile);
        QFile file(path);
        QByteArray copy = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
        if (copy.size() < 100 || !file.open(QIODevice::ReadWrite) || (d->content = file.readAll()).size() < 100) {
            d->error = QStringLiteral("could not copy %1 over %2").arg(otherFile, path);
            d->content.clear();
            return;
        }
        for (const int at : {24, 40})
            setHeaderField(copy, at, std::max(headerField(d->content, at), headerField(copy, at)) + 1);
        if (!file.resize(0) || file.write(copy) != copy.size())
            d->error = QStringLiteral("could not copy %1 over %2").arg(otherFile, path);
        return;
    }
    if (kind == u"read-only folder") {
        // The journal beside the file cannot be made, as in a folder the user may not write: a
        // link to nowhere refuses it to any user, root too, while reading goes on.
        d->journalLink = path + QStringLiteral("-journal");
        if (!QFile::link(path + QStringLiteral(".nowhere/journal"), d->journalLink)) {
            d->error = QStringLiteral("could not link %1").arg(d->journalLink);
            d->journalLink.clear();
        }
        return;
    }
    if (kind == u"damaged") {
        // The file's header overwritten: its change counter too, so that a connection open on it
        // reads it again and finds no database.
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || (d->header = file.read(100)).size() != 100 || !file.seek(0) ||
            file.write(QByteArray(100, 'x')) != 100)
            d->error = QStringLiteral("could not damage %1").arg(path);
        return;
    }
    if (kind == u"moved") {
        d->movedTo = path + QStringLiteral(".away");
        if (!QFile::rename(path, d->movedTo)) {
            d->error = QStringLiteral("could not move %1 away").arg(path);
            d->movedTo.clear();
        }
        return;
    }
    d->connection = QStringLiteral("catalogue-fault");
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    other.setDatabaseName(path);
    QSqlQuery lock(other);
    if (!other.open() ||
        !lock.exec(kind == u"locked" ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE")))
        d->error = lock.lastError().text() + other.lastError().text();
}

CatalogueFault::CatalogueFault(const MariaDbServer &server, const QStringList &statements, int holdMs)
    : d(std::make_unique<Private>())
{
    d->session = std::thread([this, server, statements, holdMs] {
        const QString name = QStringLiteral("catalogue-fault-session");
        {
            QSqlDatabase other = server.addQtDatabase(name);
            QString error;
            if (!other.open())
                error = other.lastError().text();
            for (const QString &statement : statements) {
                QSqlQuery query(other);
                if (error.isEmpty() && !query.exec(statement))
                    error = statement + QStringLiteral(": ") + query.lastError().text();
            }
            std::unique_lock lock(d->mutex);
            d->error = error;
            d->ready = true;
            d->changed.notify_all();
            d->changed.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return d->released; });
            lock.unlock();
            // Closing the session lets go of its locks and undoes its transaction.
            other.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    std::unique_lock lock(d->mutex);
    d->changed.wait(lock, [this] { return d->ready; });
}

CatalogueFault::~CatalogueFault()
{
    if (d->session.joinable()) {
        {
            const std::lock_guard lock(d->mutex);
            d->released = true;
        }
        d->changed.notify_all();
        d->session.join();
    }
    if (!d->movedTo.isEmpty())
        QFile::rename(d->movedTo, d->path);
    if (!d->content.isEmpty()) {
        QFile file(d->path);
        if (file.open(QIODevice::ReadWrite) && file.resize(0))
            file.write(d->content);
    }
    if (!d->header.isEmpty()) {
        QFile file(d->path);
        if (file.open(QIODevice::ReadWrite))
            file.write(d->header);
    }
    if (!d->journalLink.isEmpty())
        QFile::remove(d->journalLink);
    if (!d->connection.isEmpty()) {
        {
            QSqlDatabase other = QSqlDatabase::database(d->connection, false);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(d->connection);
    }
}

QString CatalogueFault::error() const
{
    const std::lock_guard lock(d->mutex);
    return d->error;
}

} // namespace zorvaks::test
