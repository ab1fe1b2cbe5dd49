#pragma once
// What the track list works out from an album's tracks without a window: the play time of each
// disc and of the album, the count text, and whether a ripped album lacks the tracks of a disc.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace zorvaks {

class Connection;
class Recordset;

// Seconds of a NewTrackTime value; 0 for Null or a value whose text has no two colons.
int TrackSeconds(const QVariant &newTrackTime);

// Play times summed over the rows of one album. Discs 0 to 5 have slots; a track of any other
// disc (or of none) counts in the album's total only.
struct PlayTimes {
    static constexpr int DiscSlots = 6;
    int total = 0;
    std::array<int, DiscSlots> discs{};
    int tracks = 0;

    void addTrack(const QVariant &discNumber, const QVariant &newTrackTime);
};

// The track count as "#,###": empty for 0, thousands grouped.
QString TrackCountText(int tracks);

// How many discs of an album have tracks, against its number of discs.
struct DiscCoverage {
    int discsWithTracks = 0;
    int discs = 0;     // #Disks; Null counts as 0
    bool ripped = false; // MP3File; Null counts as false

    // A ripped album with fewer discs loaded than it holds.
    bool lacksDiscs() const { return ripped && discsWithTracks < discs; }
};

// Nothing when the album has no tracks.
std::optional<DiscCoverage> ReadDiscCoverage(Connection &connection, const QString &cdNumber);

// The offer to load a ripped album's tracks from its MP3 folders.
QString MissingDiscsQuestion(const DiscCoverage &coverage);

// The discs of the album that have tracks, in order.
QList<int> DiscsWithTracks(Connection &connection, const QString &cdNumber);

// Runs replace, which deletes the album's tracks and imports others, in one transaction that is
// kept only when every disc that had tracks has tracks again; true when it was kept.
bool ReplaceTracks(Connection &connection, const QString &cdNumber, const std::function<void()> &replace);

// Opens the album's tracks in disc and track order, for writing.
void OpenAlbumTracks(Recordset &tracks, Connection &connection, const QString &cdNumber);
// Deletes every track of the album.
void DeleteAlbumTracks(Connection &connection, const QString &cdNumber);

} // namespace zorvaks
