/*
 * Reads and writes the CDTitles rows of one album through the connection it is given, always
 * binding the album number (and, for an insert, every column) as a parameter. The reads open
 * static, read-only Recordsets, except OpenAlbumTracks, which opens a keyset set under optimistic
 * locking that the caller can edit; a Recordset passed in is the caller's to close.
 * AlbumsWithTrackQuery only builds the text that a caller binds its pattern to. ReadDiscCoverage
 * joins ZORVAK for the album's disc count and MP3File flag.
 */
#include "framework/trackrecord.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"

namespace zorvaks {

int InsertTrack(Connection &connection, const TrackRecord &track)
{
    // The eight values are bound in the order of the column list; a Null QVariant goes in as Null,
    // and the row count comes straight from Execute.
    return connection.Execute(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                             "SelectionArtist, TrackTime, NewTrackTime, UPCCode) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {track.cdNumber, track.discNumber, track.trackNumber, track.selectionName,
                               track.selectionArtist, track.times.trackTime, track.times.newTrackTime, track.upcCode});
}

QVariant HighestDiscNumber(Connection &connection, const QString &cdNumber)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT MAX(DiscNumber) AS DCnt FROM CDTitles WHERE CDNumber = ?"), connection, adOpenStatic,
            adLockReadOnly, {cdNumber});
    // MAX over no rows still yields one row whose field is Null, so the field is read without
    // testing Eof.
    const QVariant highest = rs.Fields(QStringLiteral("DCnt"));
    rs.Close();
    return highest;
}

QList<int> DiscsWithTracks(Connection &connection, const QString &cdNumber)
{
    Recordset discs;
    discs.Open(QStringLiteral("SELECT DISTINCT DiscNumber FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber"),
               connection, adOpenStatic, adLockReadOnly, {cdNumber});
    QList<int> numbers;
    // Fields(0) is the one selected column; a Null disc number would read as 0 through toInt.
    for (; !discs.Eof(); discs.MoveNext())
        numbers.append(discs.Fields(0).toInt());
    return numbers;
}

void OpenAlbumTracks(Recordset &tracks, Connection &connection, const QString &cdNumber)
{
    // A keyset cursor with optimistic locking lets the caller change or delete the rows through
    // the Recordset.
    tracks.Open(QStringLiteral("SELECT * FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber, TrackNumber"),
                connection, adOpenKeyset, adLockOptimistic, {cdNumber});
}

void OpenTrackTitles(Recordset &tracks, Connection &connection, const QString &cdNumber)
{
    tracks.Open(CleanSQL(QStringLiteral("SELECT SelectionName, SelectionArtist, TrackTime FROM CDTitles "
                                        "WHERE CDNumber = ? ORDER BY DiscNumber, TrackNumber")),
                connection, adOpenStatic, adLockReadOnly, {cdNumber});
}

void DeleteAlbumTracks(Connection &connection, const QString &cdNumber)
{
    // An album without tracks deletes nothing.
    connection.Execute(QStringLiteral("DELETE FROM CDTitles WHERE CDNumber = ?"), {cdNumber});
}

// The column is spliced into the text, so it must be a column name and never typed text. With
// "SelectionArtist" and a backslash the result is "SELECT DISTINCT CDNumber FROM CDTitles WHERE
// SelectionArtist LIKE ? ESCAPE '\' ORDER BY CDNumber".
QString AlbumsWithTrackQuery(const QString &column, QChar escape)
{
    // Without an escape character of its own a server back end takes the backslash as one. In
    // the order of the album numbers: without an order, the first album Find shows (the query
    // stopped at its first row) need not be the first of the list Find Next walks.
    return QStringLiteral("SELECT DISTINCT CDNumber FROM CDTitles WHERE ") + column +
           QStringLiteral(" LIKE ? ESCAPE '") + escape + QStringLiteral("' ORDER BY CDNumber");
}

std::optional<DiscCoverage> ReadDiscCoverage(Connection &connection, const QString &cdNumber)
{
    Recordset discs;
    discs.Open(CleanSQL(QStringLiteral("SELECT DISTINCT CDTitles.DiscNumber, ZORVAK.[#Disks], ZORVAK.MP3File "
                                       "FROM CDTitles INNER JOIN ZORVAK ON CDTitles.CDNumber = ZORVAK.CDNumber "
                                       "WHERE CDTitles.CDNumber = ?")),
               connection, adOpenStatic, adLockReadOnly, {cdNumber});
    // No joined row means either no tracks or no ZORVAK row for the number; both give nothing.
    if (discs.Eof())
        return std::nullopt;
    DiscCoverage coverage;
    // The static cursor gives a true count, taken as the number of discs that have tracks.
    coverage.discsWithTracks = discs.RecordCount();
    discs.MoveFirst();
    // Example: two discs loaded, #Disks 3 and MP3File -1 give ripped true and lacksDiscs true.
    coverage.discs = discs.Fields(QStringLiteral("#Disks")).toInt();
    const QVariant ripped = discs.Fields(QStringLiteral("MP3File"));
    coverage.ripped = !ripped.isNull() && ripped.toInt() != 0;
    return coverage;
}

} // namespace zorvaks
