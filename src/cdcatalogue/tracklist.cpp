#include "cdcatalogue/tracklist.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"

#include <algorithm>

namespace zorvaks {

namespace {

// VB writes a whole number with a leading blank where a minus sign would stand.
QString numberText(int value)
{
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

std::optional<DiscCoverage> ReadDiscCoverage(Connection &connection, const QString &cdNumber)
{
    Recordset discs;
    discs.Open(CleanSQL(QStringLiteral("SELECT DISTINCT CDTitles.DiscNumber, ZORVAK.[#Disks], ZORVAK.MP3File "
                                       "FROM CDTitles INNER JOIN ZORVAK ON CDTitles.CDNumber = ZORVAK.CDNumber "
                                       "WHERE CDTitles.CDNumber = ?")),
               connection, adOpenStatic, adLockReadOnly, {cdNumber});
    if (discs.Eof())
        return std::nullopt;
    DiscCoverage coverage;
    coverage.discsWithTracks = discs.RecordCount();
    discs.MoveFirst();
    coverage.discs = discs.Fields(QStringLiteral("#Disks")).toInt();
    const QVariant ripped = discs.Fields(QStringLiteral("MP3File"));
    coverage.ripped = !ripped.isNull() && ripped.toInt() != 0;
    return coverage;
}

QString MissingDiscsQuestion(const DiscCoverage &coverage)
{
    return QStringLiteral("This CD contains") + numberText(coverage.discs) + QStringLiteral(" disc(s), but only") +
           numberText(coverage.discsWithTracks) + QStringLiteral(" disc(s) have had tracks loaded.") + CrLf +
           QStringLiteral("Would you like to load the track information from your MP3 Library?");
}

QList<int> DiscsWithTracks(Connection &connection, const QString &cdNumber)
{
    Recordset discs;
    discs.Open(QStringLiteral("SELECT DISTINCT DiscNumber FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber"),
               connection, adOpenStatic, adLockReadOnly, {cdNumber});
    QList<int> numbers;
    for (; !discs.Eof(); discs.MoveNext())
        numbers.append(discs.Fields(0).toInt());
    return numbers;
}

bool ReplaceTracks(Connection &connection, const QString &cdNumber, const std::function<void()> &replace)
{
    const QList<int> before = DiscsWithTracks(connection, cdNumber);
    ScopedTransaction transaction(connection);
    replace();
    const QList<int> after = DiscsWithTracks(connection, cdNumber);
    if (after.isEmpty() || !std::all_of(before.begin(), before.end(), [&](int disc) { return after.contains(disc); }))
        return false;
    transaction.commit();
    return true;
}

void OpenAlbumTracks(Recordset &tracks, Connection &connection, const QString &cdNumber)
{
    tracks.Open(QStringLiteral("SELECT * FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber, TrackNumber"),
                connection, adOpenKeyset, adLockOptimistic, {cdNumber});
}

void DeleteAlbumTracks(Connection &connection, const QString &cdNumber)
{
    connection.Execute(QStringLiteral("DELETE FROM CDTitles WHERE CDNumber = ?"), {cdNumber});
}

} // namespace zorvaks
