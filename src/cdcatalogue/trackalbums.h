#pragma once
// The albums holding a track that matches a track search, in the order the search lists them,
// for Find and Find Next. On a large catalogue the whole list takes a scan of every track, so the
// first album is read on its own where the back end can stop at it, and shows at once; the whole
// list, which Find Next walks, is read meanwhile on a thread of its own.
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

namespace zorvaks {

class BackgroundRead;

class TrackSearchAlbums {
public:
    // Starts the search: query and pattern as TrackSearchQuery and TrackSearchPattern give them.
    TrackSearchAlbums(const QString &query, const QString &pattern);
    ~TrackSearchAlbums();
    TrackSearchAlbums(const TrackSearchAlbums &) = delete;
    TrackSearchAlbums &operator=(const TrackSearchAlbums &) = delete;

    // The album Find shows first; empty when no track matches.
    QString first() const { return m_first; }
    // The whole list, waiting for its reading if it is still under way; what stopped the reading
    // is thrown here.
    const QStringList &albums();
    bool isReading() const;
    // Breaks a reading still under way off (the program ends).
    void finish();

private:
    void listRead();

    struct Read {
        QStringList albums;
        std::exception_ptr error;
    };
    QString m_first;
    std::shared_ptr<Read> m_read;
    std::unique_ptr<BackgroundRead> m_reader;
};

// The albums' position in the window's search slot once the list is known: the first album, or
// the slot empty when there is none.
void SetSearchSlot(int count);
// Find Next's step along the list: the next position, or a beep at the last; the status text.
QString StepSearchSlot();

} // namespace zorvaks
