/*
 * Implements the tape arithmetic with VB-style rounding. BuildPlayList feeds each track to a
 * PlayListBuilder, which keeps the running side, track and minutes in its TapePosition. It calls
 * CalculateTapeIndex for each row's counter reading and BlankTapeTime for each filler.
 * ContinueTape derives a start position and fresh indexes from rows already recorded.
 */
#include "recordings/tapeplaylist.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace zorvaks {

namespace {

// VB's rounding of a value to a whole number: halves to even.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

std::optional<qint16> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    // A value out of range after rounding counts as nothing: 32767.4 gives 32767, but 32767.5
    // rounds to 32768 and gives nothing.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

// VB's "\": both sides rounded to whole numbers, the quotient truncated toward zero.
qint64 intDivide(double value, qint64 divisor)
{
    return qint64(roundHalfEven(value)) / divisor;
}

} // namespace

std::optional<QTime> TrackTimeOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    QTime time;
    switch (value.metaType().id()) {
    case QMetaType::QTime:
        time = value.toTime();
        break;
    case QMetaType::QDateTime:
        time = value.toDateTime().time();
        break;
    default:
        // Any other value must read as exactly "HH:mm:ss".
        time = QTime::fromString(value.toString(), QStringLiteral("HH:mm:ss"));
        break;
    }
    if (!time.isValid())
        return std::nullopt;
    return time;
}

float TrackTimeToMinutes(const QTime &time)
{
    // Here 03:45:00 gives 3 + 45/60 = 3.75 minutes, and the second field counts sixtieths of a
    // second.
    return float(time.hour()) + float(time.minute()) / 60.0f + float(time.second()) / 3600.0f;
}

float TrackMinutes(const QVariant &value)
{
    const std::optional<QTime> time = TrackTimeOf(value);
    return time ? TrackTimeToMinutes(*time) : 0.0f;
}

CounterReadings CounterReadingsOf(const QVariant &counter10, const QVariant &counter20)
{
    if (counter10.isNull() || counter20.isNull())
        return {0, 0};
    const std::optional<qint16> c10 = toInt16(counter10.toDouble());
    const std::optional<qint16> c20 = toInt16(counter20.toDouble());
    if (!c10 || !c20)
        return {0, 0};
    return {*c10, *c20};
}

qint16 CalculateTapeIndex(float minutes, const CounterReadings &readings)
{
    const float c10 = readings[0];
    const float c20 = readings[1];
    if (c10 == 0)
        return 0;
    const float d = c10 * c20 * (c20 - c10);
    // Equal readings, a 20-minute reading of 0, or twice the 10-minute one form no curve.
    if (d == 0)
        return 0;
    // A and B solve 10 = A·c10² + B·c10 and 20 = A·c20² + B·c20. With readings 100 and 180, A =
    // 200/1440000 and B = 124000/1440000, which gives about 100 at 10 minutes and 180 at 20.
    const float a = (20 * c10 - 10 * c20) / d;
    const float b = (10 * c20 * c20 - 20 * c10 * c10) / d;
    // A is 0 when the 20-minute reading is exactly twice the 10-minute one; the root below divides
    // by 2A, so this case gives 0 as well.
    if (a == 0)
        return 0;
    const double radicand = double(b) * double(b) + double(minutes) * 4.0 * double(a);
    if (radicand < 0)
        return 0;
    // This is the positive root of A n² + B n − minutes = 0, computed in double precision; a
    // result beyond 16 bits gives 0.
    const std::optional<qint16> n = toInt16((std::sqrt(radicand) - double(b)) / (2.0 * double(a)));
    return n.value_or(0);
}

std::optional<QTime> BlankTapeTime(float remainingMinutes)
{
    float x = remainingMinutes * 60.0f * 60.0f;
    // Hours stand for minutes: 2.5 remaining minutes give x = 9000, h = 2, m = 30 and s = 0, the
    // TrackTime 02:30:00.
    const qint64 h = intDivide(x, 3600);
    x = x - float(3600 * h);
    const qint64 m = intDivide(x, 60);
    x = x - float(60 * m);
    const double s = roundHalfEven(x);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return std::nullopt;
    return QTime(int(h), int(m), int(s));
}

namespace {

class PlayListBuilder {
public:
    PlayListBuilder(const TapePosition &start, float minutesPerSide, const CounterReadings &readings)
        : m_perSide(minutesPerSide), m_readings(readings)
    {
        m_list.end = start;
    }

    void add(const TapeTrack &track)
    {
        TapePosition &at = m_list.end;
        const float remaining = m_perSide - at.minutesUsed;
        // The index is the counter at the track's start, taken before its minutes are added.
        int tapeIndex = CalculateTapeIndex(at.minutesUsed, m_readings);
        const std::optional<QTime> time = TrackTimeOf(track.trackTime);
        const float minutes = time ? TrackTimeToMinutes(*time) : 0.0f;
        at.minutesUsed += minutes;
        // A track that ends exactly at the end of the side stays on it.
        if (at.minutesUsed > m_perSide) {
            // The filler takes the rest left before this track, and the track opens the next side
            // as its track 1 with only its own minutes used. A track longer than a whole side
            // still goes there whole.
            closeSide(remaining);
            ++at.side;
            at.track = 0;
            at.minutesUsed = minutes;
            tapeIndex = 0;
        }
        ++at.track;
        m_list.rows.append({at.side, at.track, track.selectionName, track.selectionArtist,
                            time ? QVariant(*time) : QVariant(), tapeIndex});
        if (!track.selectionArtist.toString().isEmpty())
            m_list.useSongwriter = true;
    }

    // The rest of the current side as a filler row, when it can be held as a track time.
    void closeSide(float remaining)
    {
        const std::optional<QTime> rest = BlankTapeTime(remaining);
        // A negative rest, or one of 24 minutes or more, leaves the side without a filler; a rest
        // of exactly 0 still gives a 00:00:00 filler.
        if (!rest)
            return;
        TapePosition &at = m_list.end;
        ++at.track;
        m_list.rows.append({at.side, at.track, BlankTapeName, QStringLiteral(""), *rest,
                            CalculateTapeIndex(m_perSide - remaining, m_readings)});
    }

    TapePlayList finish()
    {
        // Closing the last side here means even an empty track list gets a filler for the start
        // side's rest, when that rest fits a track time.
        closeSide(m_perSide - m_list.end.minutesUsed);
        return m_list;
    }

private:
    float m_perSide;
    CounterReadings m_readings;
    TapePlayList m_list;
};

} // namespace

TapePlayList BuildPlayList(const TapePosition &start, float minutesPerSide, const CounterReadings &readings,
                           const QVector<TapeTrack> &tracks)
{
    PlayListBuilder builder(start, minutesPerSide, readings);
    for (const TapeTrack &track : tracks)
        builder.add(track);
    return builder.finish();
}

TapeContinuation ContinueTape(const QVector<RecordedTapeRow> &recorded, const CounterReadings &readings)
{
    TapeContinuation result;
    if (recorded.isEmpty())
        return result;
    const RecordedTapeRow &last = recorded.last();
    result.position.side = last.side;
    result.position.track = last.trackNumber;
    float minutes = 0;
    for (const RecordedTapeRow &row : recorded) {
        // Only rows on the last row's side count; rows on earlier sides keep their stored indexes.
        if (row.side != last.side)
            continue;
        const std::optional<QTime> time = TrackTimeOf(row.trackTime);
        // A row without a time keeps its index and takes no room.
        if (!time)
            continue;
        RecordedTapeRow reindexed = row;
        // Each timed row gets the counter at the minutes recorded before it. With times 3:00, none
        // and 4:30, the two timed rows get the indexes for 0 and 3 minutes, and minutesUsed ends
        // at 7.5.
        reindexed.tapeIndex = int(CalculateTapeIndex(minutes, readings));
        result.reindexed.append(reindexed);
        minutes += TrackTimeToMinutes(*time);
    }
    result.position.minutesUsed = minutes;
    return result;
}

} // namespace zorvaks
