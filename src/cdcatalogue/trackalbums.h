#pragma once
// The albums holding a track that matches a track search, in the order the search lists them,
// for Find and Find Next. On a large catalogue the whole list takes a scan of every track, so it
// is read on a thread of its own, and the first album shows as soon as it is known (the file and a
// MariaDB or MySQL server through Qt's driver for it hand it over as their scan finds it; a server
// reached through ODBC is asked for it on its own first, as its driver gives a result only whole);
// the window keeps painting while a search or Find Next waits for the reading.
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

namespace zorvaks {

class BackgroundRead;

class TrackSearchAlbums {
public:
    // Starts the search and waits for its first album: query and pattern as TrackSearchQuery and
    // TrackSearchPattern give them. When nothing matches, what stopped the reading is thrown.
    TrackSearchAlbums(const QString &query, const QString &pattern);
    ~TrackSearchAlbums();
    TrackSearchAlbums(const TrackSearchAlbums &) = delete;
    TrackSearchAlbums &operator=(const TrackSearchAlbums &) = delete;

    // The album Find shows first; empty when no track matches.
    QString first() const { return m_first; }
    // The whole list, waiting for its reading if it is still under way (the window keeps painting);
    // what stopped the reading is thrown here.
    const QStringList &albums();
    bool isReading() const;
    // Breaks a reading still under way off (the program ends).
    void finish();

private:
    void listRead();

    struct Read;
    QString m_first;
    // Whether m_first holds the album shown: the list's reading may end while the search still
    // waits for it, and only then can the list be put in line with it.
    bool m_firstShown = false;
    bool m_listRead = false;
    std::shared_ptr<Read> m_read;
    std::unique_ptr<BackgroundRead> m_reader;
};

// The albums' position in the window's search slot once the list is known: the first album, or
// the slot empty when there is none.
void SetSearchSlot(int count);
// Find Next's step along the list: the next position, or a beep at the last; the status text.
QString StepSearchSlot();

} // namespace zorvaks
