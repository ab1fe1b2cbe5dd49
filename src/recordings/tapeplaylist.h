#pragma once
// Laying an album's tracks onto the sides of a cassette tape, free of any window or database: the
// track-time arithmetic, the deck counter reading at a point of a side, the "Blank Tape" filler
// rows that hold the unrecorded rest of a side, and the play-list rows themselves.
//
// Minutes are single precision throughout, as the stored counter indexes were computed that way.
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

namespace zorvaks {

// The SelectionName that marks a filler row.
inline const QString BlankTapeName = QStringLiteral("Blank Tape");

// A TrackTime (minutes in the hour field, seconds in the minute field) as a time; nothing for Null
// or a value that is no time.
std::optional<QTime> TrackTimeOf(const QVariant &value);
// The length in minutes of a TrackTime.
float TrackTimeToMinutes(const QTime &time);
// The length in minutes of a TrackTime value; 0 for Null.
float TrackMinutes(const QVariant &value);

// The make's deck counter after 10 and after 20 minutes of playing; both 0 when it has none.
using CounterReadings = std::array<qint16, 2>;
// The readings of a make's two columns: no 10- or no 20-minute reading counts as none.
CounterReadings CounterReadingsOf(const QVariant &counter10, const QVariant &counter20);

// The counter reading after the minutes on a side, from the curve t = A n^2 + B n through the two
// readings. 0 when the make has no readings or readings through which no such curve rises.
qint16 CalculateTapeIndex(float minutes, const CounterReadings &readings);

// The TrackTime of a filler for the remaining minutes of a side (rounded to the second's
// sixtieth); nothing when the rest cannot be held as a track time (negative, 24 minutes or more).
std::optional<QTime> BlankTapeTime(float remainingMinutes);

// One track of the album as it goes onto the tape; Null values stay Null.
struct TapeTrack {
    QVariant selectionName;
    QVariant selectionArtist;
    QVariant trackTime;
};

// One play-list row (TapeTitles) to write.
struct TapeTitleRow {
    int side = 0;
    int trackNumber = 0;
    QVariant selectionName;
    QVariant selectionArtist;
    QVariant trackTime; // QTime, or Null
    int tapeIndex = 0;

    bool isFiller() const { return selectionName.toString() == BlankTapeName; }
};

// Where the building starts: a new tape at the head of side 1, or after the last recorded track.
struct TapePosition {
    int side = 1;
    int track = 0;         // the last position used on the side
    float minutesUsed = 0; // recorded on the side so far
};

struct TapePlayList {
    QVector<TapeTitleRow> rows;
    TapePosition end;
    bool useSongwriter = false; // a track written has an artist
    int lastSide() const { return end.side; }
};

// Lays the tracks, in the order given, after the start position onto sides of minutesPerSide:
// a track that does not fit starts the next side, and the rest of a side becomes a filler row.
TapePlayList BuildPlayList(const TapePosition &start, float minutesPerSide, const CounterReadings &readings,
                           const QVector<TapeTrack> &tracks);

// A recorded (non-filler) row of a tape being continued, in side and track order.
struct RecordedTapeRow {
    int side = 0;
    int trackNumber = 0;
    QVariant trackTime;
    QVariant tapeIndex;
};

// Where a tape is continued and the counter indexes of its last side computed afresh.
struct TapeContinuation {
    TapePosition position;
    QVector<RecordedTapeRow> reindexed; // the rows of the last side whose index is rewritten
};

// The continuation after the recorded rows (side and track order): the last row's side and
// track, the minutes recorded on that side, and new indexes for its timed rows. A tape without
// recorded rows continues at the head of side 1.
TapeContinuation ContinueTape(const QVector<RecordedTapeRow> &recorded, const CounterReadings &readings);

} // namespace zorvaks
