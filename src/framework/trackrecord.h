#pragma once
// The tracks of the albums (CDTitles), one row per track of a disc of an album: the one way a
// track row is added (the freedb import, the LP copy and the MP3 import all write through
// InsertTrack), and the readings and deletes of an album's tracks.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace zorvaks {

class Connection;
class Recordset;

// The two stored forms of a track's length: TrackTime keeps the minutes in its hour field and the
// seconds in its minute field ("03:45:00"), NewTrackTime the true length ("00:03:45").
struct TrackTimes {
    QVariant trackTime;
    QVariant newTrackTime;
};

// The columns of one track row; a column left Null is written as Null.
struct TrackRecord {
    QString cdNumber;
    QVariant discNumber;
    QVariant trackNumber;
    QVariant selectionName;
    QVariant selectionArtist;
    TrackTimes times;
    QVariant upcCode;
};

// Adds the track row, every value bound; the number of rows written. A track number the disc has
// already raises the duplicate-key error.
int InsertTrack(Connection &connection, const TrackRecord &track);

// The highest disc number of the album's tracks; Null when it has none.
QVariant HighestDiscNumber(Connection &connection, const QString &cdNumber);

// The discs of the album that have tracks, in order.
QList<int> DiscsWithTracks(Connection &connection, const QString &cdNumber);

// Opens the album's tracks in disc and track order, for writing.
void OpenAlbumTracks(Recordset &tracks, Connection &connection, const QString &cdNumber);
// Opens the name, artist and TrackTime of the album's tracks in disc and track order, to read.
void OpenTrackTitles(Recordset &tracks, Connection &connection, const QString &cdNumber);
// Deletes every track of the album.
void DeleteAlbumTracks(Connection &connection, const QString &cdNumber);

// The statement that lists, by CD number, the albums with a track whose column (SelectionName or
// SelectionArtist) is LIKE the one bound pattern, which escapes its wildcards with escape.
QString AlbumsWithTrackQuery(const QString &column, QChar escape);

// How many discs of an album have tracks, against its number of discs.
struct DiscCoverage {
    int discsWithTracks = 0;
    int discs = 0;       // #Disks; Null counts as 0
    bool ripped = false; // MP3File; Null counts as false

    // A ripped album with fewer discs loaded than it holds.
    bool lacksDiscs() const { return ripped && discsWithTracks < discs; }
};

// Nothing when the album has no tracks.
std::optional<DiscCoverage> ReadDiscCoverage(Connection &connection, const QString &cdNumber);

} // namespace zorvaks
