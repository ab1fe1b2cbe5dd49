#include "cdcatalogue/trackalbums.h"

#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "core/sqldialect.h"
#include "framework/backgroundread.h"
#include "framework/frameworkglobals.h"
#include "framework/listrows.h"
#include "framework/navigation.h"
#include "platform/adodb.h"
#include "platform/messages.h"

#include <QEventLoop>
#include <QMutex>
#include <QTimer>
#include <functional>
#include <utility>

namespace zorvaks {

namespace {

// The albums the query lists; a pattern holding a character the catalogue cannot store is in no
// track.
QStringList readAlbums(Connection &connection, const QString &query, const QString &pattern)
{
    QStringList albums;
    ReadRowsHoldingText([&] {
        Recordset records;
        records.Open(query, connection, adOpenStatic, adLockReadOnly, {pattern});
        for (; !records.Eof(); records.MoveNext())
            albums << records.Fields(QStringLiteral("CDNumber")).toString();
    });
    return albums;
}

// A MariaDB or MySQL server reached through ODBC, whose driver gives a result only once it is
// whole: it stops a query at its first row when asked with LIMIT.
bool firstAlbumOnItsOwn()
{
    return gSQLDialect == SQLDialectMySQL;
}

// Runs the event loop, the user's input held back, until ready() holds: the window keeps
// painting while a search waits for its reading. The user's keys and clicks follow once it is in.
void waitPainting(const std::function<bool()> &ready)
{
    if (ready())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ready())
            loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// What the reading thread hands over: the first album as soon as it is read, the whole list and
// what stopped the reading once it has ended.
struct TrackSearchAlbums::Read {
    QMutex mutex;
    QString first;
    bool firstKnown = false;
    QStringList albums;
    std::exception_ptr error;

    void setFirst(const QString &album)
    {
        const QMutexLocker lock(&mutex);
        if (!std::exchange(firstKnown, true))
            first = album;
    }
    bool hasFirst()
    {
        const QMutexLocker lock(&mutex);
        return firstKnown;
    }
};

namespace {

// The file and a server through Qt's MariaDB driver hand the rows over as they find them: the
// first album is known as soon as the scan reaches it, and the one scan reads the whole list. As
// in readAlbums, a pattern the catalogue cannot store finds none.
void streamAlbums(Connection &connection, const QString &query, const QString &pattern, QStringList &albums,
                  const std::function<void(const QString &)> &first)
{
    ReadRowsHoldingText([&] {
        const ResultRows rows =
            connection.readRows(query, {pattern}, QStringLiteral("FindCDNumber"), [&first](const CellStore &cells) {
                if (cells.rowCount() == 1)
                    first(cells.value(0, 0).toString());
            });
        for (int row = 0; row < rows.rowCount(); ++row)
            albums << rows.cells.value(row, 0).toString();
    });
}

} // namespace

TrackSearchAlbums::TrackSearchAlbums(const QString &query, const QString &pattern) : m_read(std::make_shared<Read>())
{
    const bool streamed = CatalogueConnection().streamsRows();
    if (!streamed && !firstAlbumOnItsOwn()) {
        m_read->albums = readAlbums(CatalogueConnection(), query, pattern);
        m_first = m_read->albums.value(0);
        SetSearchSlot(int(m_read->albums.size()));
        return;
    }
    // The list is read on a connection of its own, its first album handed over as soon as the
    // scan finds it. A server whose driver gives a result only once it is whole is asked for the
    // first album on its own (LIMIT 1 stops at it) beside the whole list, so that Find Next waits
    // for one scan, not two.
    m_reader = std::make_unique<BackgroundRead>(
        nullptr,
        [read = m_read, query, pattern, streamed,
         catalogue = CurrentCatalogueSource()](BackgroundRead::Progress &progress) {
            try {
                OwnQuery own(catalogue);
                progress.reading(&own.connection);
                if (progress.isStopped())
                    return;
                if (streamed)
                    streamAlbums(own.connection, query, pattern, read->albums,
                                 [&read](const QString &album) { read->setFirst(album); });
                else
                    read->albums = readAlbums(own.connection, query, pattern);
            } catch (...) {
                read->error = std::current_exception();
            }
            read->setFirst(read->albums.value(0)); // none found, or the reading stopped
        },
        [this] { listRead(); });
    std::shared_ptr<Read> probe = m_read;
    std::unique_ptr<BackgroundRead> prober;
    if (!streamed) {
        probe = std::make_shared<Read>();
        prober = std::make_unique<BackgroundRead>(
            nullptr,
            [probe, query, pattern, catalogue = CurrentCatalogueSource()](BackgroundRead::Progress &progress) {
                try {
                    OwnQuery own(catalogue);
                    progress.reading(&own.connection);
                    if (!progress.isStopped())
                        probe->setFirst(readAlbums(own.connection, query + QStringLiteral(" LIMIT 1"), pattern).value(0));
                } catch (...) {
                    probe->error = std::current_exception();
                }
                probe->setFirst(QString());
            },
            std::function<void()>());
    }
    waitPainting([probe] { return probe->hasFirst(); });
    m_first = probe->first;
    m_firstShown = true;
    if (!m_first.isEmpty()) {
        if (m_listRead)
            listRead();
        return;
    }
    if (streamed) {
        // The scan found nothing: the list is read whole already (or what stopped it is thrown).
        m_reader->waitUntilRead();
    } else {
        // Nothing to list: its reading is broken off and leaves what it read to itself.
        m_reader.reset();
        m_read = probe;
    }
    if (m_read->error)
        std::rethrow_exception(m_read->error);
    SetSearchSlot(0);
}

TrackSearchAlbums::~TrackSearchAlbums() = default;

void TrackSearchAlbums::listRead()
{
    m_listRead = true;
    if (m_read->error || !m_firstShown)
        return;
    // Another user may have changed the tracks between the two readings: the album shown stays
    // the list's first, so Find Next neither shows it again nor passes over the list's first.
    QStringList &albums = m_read->albums;
    if (albums.value(0) != m_first) {
        albums.removeAll(m_first);
        albums.prepend(m_first);
    }
    SetSearchSlot(int(albums.size()));
}

const QStringList &TrackSearchAlbums::albums()
{
    if (m_reader) {
        waitPainting([reader = m_reader.get()] { return !reader->isReading(); });
        m_reader->waitUntilRead();
    }
    if (m_read->error)
        std::rethrow_exception(m_read->error);
    return m_read->albums;
}

bool TrackSearchAlbums::isReading() const
{
    return m_reader && m_reader->isReading();
}

void TrackSearchAlbums::finish()
{
    if (m_reader)
        m_reader->finish();
}

void SetSearchSlot(int count)
{
    if (count > 0)
        WriteLog(RecordPositionText(1, count));
    RecordCountOf(FormIndexSearch) = count;
    RecordPositionOf(FormIndexSearch) = count > 0 ? 1 : 0;
    RecordModeOf(FormIndexSearch) = count > 0 ? RecordModeView : RecordModeEmpty;
}

QString StepSearchSlot()
{
    const qint32 count = RecordCountOf(FormIndexSearch);
    qint32 &position = RecordPositionOf(FormIndexSearch);
    if (position < count) {
        ++position;
    } else {
        Beep();
        position = count;
    }
    return RecordPositionText(position, count);
}

} // namespace zorvaks
