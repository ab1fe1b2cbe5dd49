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

namespace zorvaks {

namespace {

QStringList readAlbums(Connection &connection, const QString &query, const QString &pattern)
{
    Recordset records;
    records.Open(query, connection, adOpenStatic, adLockReadOnly, {pattern});
    QStringList albums;
    for (; !records.Eof(); records.MoveNext())
        albums << records.Fields(QStringLiteral("CDNumber")).toString();
    return albums;
}

// A back end that can stop a query at its first row when asked with LIMIT.
bool stopsAtFirstRow()
{
    return gSQLDialect == SQLDialectJet || gSQLDialect == SQLDialectMySQL;
}

} // namespace

TrackSearchAlbums::TrackSearchAlbums(const QString &query, const QString &pattern) : m_read(std::make_shared<Read>())
{
    Connection &catalogue = CatalogueConnection();
    if (!stopsAtFirstRow()) {
        m_read->albums = readAlbums(catalogue, query, pattern);
        m_first = m_read->albums.value(0);
        SetSearchSlot(int(m_read->albums.size()));
        return;
    }
    m_first = readAlbums(catalogue, query + QStringLiteral(" LIMIT 1"), pattern).value(0);
    if (m_first.isEmpty()) {
        SetSearchSlot(0);
        return;
    }
    m_reader = std::make_unique<BackgroundRead>(
        nullptr,
        [read = m_read, query, pattern, catalogue = CurrentCatalogueSource()](BackgroundRead::Progress &progress) {
            try {
                OwnQuery own(catalogue);
                progress.reading(&own.connection);
                if (!progress.isStopped())
                    read->albums = readAlbums(own.connection, query, pattern);
            } catch (...) {
                read->error = std::current_exception();
            }
        },
        [this] { listRead(); });
}

TrackSearchAlbums::~TrackSearchAlbums() = default;

void TrackSearchAlbums::listRead()
{
    if (m_read->error)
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
    if (m_reader)
        m_reader->waitUntilRead();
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
