#pragma once
// What the track list works out from an album's tracks without a window: the play time of each
// disc and of the album, the count text, and whether a ripped album lacks the tracks of a disc.
#include "framework/trackrecord.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace zorvaks {

class Connection;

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

// The offer to load a ripped album's tracks from its MP3 folders.
QString MissingDiscsQuestion(const DiscCoverage &coverage);

// Runs replace, which deletes the album's tracks and imports others, in one transaction that is
// kept only when every disc that had tracks has tracks again; true when it was kept.
bool ReplaceTracks(Connection &connection, const QString &cdNumber, const std::function<void()> &replace);

} // namespace zorvaks
