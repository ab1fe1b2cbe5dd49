#pragma once
// The catalogue's tape tables as the tape window reads and writes them: a tape's side rows with
// its make's side length and counter readings, the album's tracks, the recorded rows of a tape
// being continued, and the one transaction that writes a play list.
#include "recordings/tapeplaylist.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>

namespace zorvaks {

class Connection;

// One Tapes row of a tape, with its make's MinutesSide and counter readings (Null when the make
// or its size is missing).
struct TapeSide {
    int side = 0;
    QVariant tapeManufacturer;
    QVariant sideTitle;
    QVariant dateRecorded;
    QVariant noiseReduction;
    QVariant useSongwriter;
    QVariant minutesSide;
    QVariant counter10MinReading;
    QVariant counter20MinReading;
};

// The side rows of a tape in side order.
QVector<TapeSide> LoadTapes(Connection &connection, const QString &tapeNumber);
// The album's tracks in disc and track order.
QVector<TapeTrack> ReadAlbumTracks(Connection &connection, const QString &cdNumber);
// The recorded (non-filler) rows of a tape in side and track order.
QVector<RecordedTapeRow> ReadRecordedRows(Connection &connection, const QString &tapeNumber);

// The queries of the tape-number lists: tapes without a play list, and tapes with a filler row.
QString NewTapeNumbersQuery();
QString ContinuedTapeNumbersQuery();
QString NoiseReductionQuery();

// What the window's side fields give a side row; an empty title or no date leaves the column.
struct TapeSideEntry {
    QString title;
    QDate dateRecorded;
    QVariant noiseReduction; // the method's ID, or Null for none
};

// Everything a play-list build writes.
struct TapeWrite {
    QString tapeNumber;
    bool continuing = false;
    QVector<RecordedTapeRow> reindexed; // existing rows of the last side with their new index
    TapePlayList playList;
    QVector<TapeSide> sides;   // the side rows as read
    QVector<TapeSide> shown;   // the side rows as the window showed them (none: not shown)
    QVariant tapeManufacturer; // the make a missing side row gets
    std::array<TapeSideEntry, 2> entries;
};

// Writes the play list in one transaction: the new indexes and, for a continued tape, the removal
// of every filler row first; then the rows and sides 1 and 2. A side row that another user changed
// or deleted since the window showed it (in the columns written) refuses the whole write
// (VbErr::RowNotFound / RowDeleted). Nothing stays written on failure; sideReached is then the
// side whose row was being written (0: the play list's rows), so that an entry of that side the
// catalogue refuses can be told on the side's field.
void WriteTapePlayList(Connection &connection, const TapeWrite &write, int *sideReached = nullptr);

} // namespace zorvaks
