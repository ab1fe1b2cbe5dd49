/*
 * Works out the track list's figures without a window: the seconds of each track time, their sums
 * per disc and per album, the count text and the missing-discs question. Also runs a track
 * replacement that is committed only when no disc loses its tracks.
 */
#include "cdcatalogue/tracklist.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"

#include <algorithm>

namespace zorvaks {

namespace {

// VB writes a whole number with a leading blank where a minus sign would stand.
QString numberText(int value)
{
    // For example, 3 gives " 3" and -2 gives "-2", so the question reads "This CD contains 3
    // disc(s)".
    return value < 0 ? QString::number(value) : QStringLiteral(" ") + QString::number(value);
}

} // namespace

int TrackSeconds(const QVariant &newTrackTime)
{
    if (newTrackTime.isNull())
        return 0;
    const QString text = Format(newTrackTime, QStringLiteral("hh:mm:ss"));
    const QStringList parts = text.split(u':');
    if (parts.size() < 3)
        return 0;
    // The seconds come from the text's last two characters, not from the third part: "01:02:03"
    // gives 1*3600 + 2*60 + 3 = 3723.
    return int(Val(parts.at(0))) * 3600 + int(Val(parts.at(1))) * 60 + int(Val(text.right(2)));
}

void PlayTimes::addTrack(const QVariant &discNumber, const QVariant &newTrackTime)
{
    ++tracks;
    const int seconds = TrackSeconds(newTrackTime);
    total += seconds;
    bool numeric = false;
    const int disc = discNumber.toInt(&numeric);
    if (!discNumber.isNull() && numeric && disc >= 0 && disc < DiscSlots)
        discs[std::size_t(disc)] += seconds;
}

QString TrackCountText(int tracks)
{
    return FormatNumber(tracks, QStringLiteral("#,###"));
}

QString MissingDiscsQuestion(const DiscCoverage &coverage)
{
    return QStringLiteral("This CD contains") + numberText(coverage.discs) + QStringLiteral(" disc(s), but only") +
           numberText(coverage.discsWithTracks) + QStringLiteral(" disc(s) have had tracks loaded.") + CrLf +
           QStringLiteral("Would you like to load the track information from your MP3 Library?");
}

bool ReplaceTracks(Connection &connection, const QString &cdNumber, const std::function<void()> &replace)
{
    const QList<int> before = DiscsWithTracks(connection, cdNumber);
    ScopedTransaction transaction(connection);
    replace();
    const QList<int> after = DiscsWithTracks(connection, cdNumber);
    // The change is committed only when some disc still has tracks and every disc listed before is
    // listed after. Returning false here, or an exception from replace, leaves the transaction
    // uncommitted.
    if (after.isEmpty() || !std::all_of(before.begin(), before.end(), [&](int disc) { return after.contains(disc); }))
        return false;
    transaction.commit();
    return true;
}

} // namespace zorvaks
