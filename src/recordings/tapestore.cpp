/*
 * Reads and writes a tape's rows in the Tapes and TapeTitles tables, always with bound parameters.
 * Each read function runs one read-only static query and copies its rows, by column name, into
 * value structs in the query's order. WriteTapePlayList is the only write. Inside one transaction
 * it reindexes and clears the filler rows of a continued tape, inserts the play list's rows, then
 * writes sides 1 and 2. Before writing a side it checks that side against the row the window
 * showed, so a side changed or deleted by another user throws before the commit.
 */
#include "recordings/tapestore.h"
#include "core/sqldialect.h"
#include "framework/trackrecord.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <algorithm>

namespace zorvaks {

namespace {

// Passes a valid value through and turns an invalid one into a default QVariant, the form the
// noise-reduction column gets for none.
QVariant nullIfInvalid(const QVariant &value)
{
    return value.isValid() ? value : QVariant();
}

// Counts the Tapes rows matching a condition: where is appended after WHERE, and values bind to
// its ? marks in order.
int countRows(Connection &connection, const QString &where, const QVariantList &values)
{
    Recordset count;
    count.Open(CleanSQL(QStringLiteral("SELECT COUNT(*) AS N FROM Tapes WHERE ") + where), connection, adOpenStatic,
               adLockReadOnly, values);
    return count.Fields(QStringLiteral("N")).toInt();
}

// The side row as the window showed it must still be there with the values it showed, in every
// column the write changes.
void requireSideAsShown(Connection &connection, const TapeWrite &write, int side)
{
    const auto shown = std::find_if(write.shown.cbegin(), write.shown.cend(),
                                    [side](const TapeSide &row) { return row.side == side; });
    // Without a shown row for this side there is nothing to compare, so the side is written
    // unchecked.
    if (shown == write.shown.cend())
        return;
    const QString key = QStringLiteral("TapeNumber = ? AND Side = ?");
    QString where = key;
    QVariantList values{write.tapeNumber, side};
    const std::pair<const char *, QVariant> columns[] = {{"SideTitle", shown->sideTitle},
                                                         {"DateRecorded", shown->dateRecorded},
                                                         {"NoiseReduction", shown->noiseReduction},
                                                         {"UseSongwriter", shown->useSongwriter}};
    // Null columns need IS NULL because = never matches Null in SQL. Example: title "A", no date,
    // noise 2 and songwriter -1 give "... AND SideTitle = ? AND DateRecorded IS NULL AND
    // NoiseReduction = ? AND UseSongwriter = ?" with values {tape, side, "A", 2, -1}.
    for (const auto &[column, value] : columns) {
        if (value.isNull()) {
            where += QStringLiteral(" AND %1 IS NULL").arg(QLatin1String(column));
        } else {
            where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            values << value;
        }
    }
    // Exactly one match means the row is still as shown. Otherwise the count on the key alone
    // tells a deleted row (0) from a changed one.
    if (countRows(connection, where, values) == 1)
        return;
    if (countRows(connection, key, {write.tapeNumber, side}) == 0)
        throw VbError(VbErr::RowDeleted,
                      QStringLiteral("Side %1 of tape %2 was deleted by another user.").arg(side).arg(write.tapeNumber),
                      QStringLiteral("WriteTapePlayList"));
    throw VbError(VbErr::RowNotFound,
                  QStringLiteral("Side %1 of tape %2 was changed by another user.").arg(side).arg(write.tapeNumber),
                  QStringLiteral("WriteTapePlayList"));
}

void writeSide(Connection &connection, const TapeWrite &write, int side)
{
    // The check runs before anything of the side is written, so a stale side throws with no update
    // or insert of it.
    requireSideAsShown(connection, write, side);
    // Side 1 takes entries[0] and side 2 takes entries[1].
    const TapeSideEntry &entry = write.entries.at(std::size_t(side - 1));
    // UseSongwriter is stored as -1 for yes and 0 for no, from the play list's one setting for
    // both sides.
    const QVariant songwriter = write.playList.useSongwriter ? -1 : 0;
    const QVariant noise = nullIfInvalid(entry.noiseReduction);
    const QVariant date = entry.dateRecorded.isValid() ? QVariant(entry.dateRecorded) : QVariant();
    // When a row for the side was read, it is updated. An empty title or no date keeps the row's
    // value as read, while noise reduction and songwriter are always overwritten.
    for (const TapeSide &row : write.sides) {
        if (row.side != side)
            continue;
        ExecuteCleanSQL(connection,
                QStringLiteral("UPDATE Tapes SET SideTitle = ?, DateRecorded = ?, NoiseReduction = ?, "
                               "UseSongwriter = ? WHERE TapeNumber = ? AND Side = ?"),
                {entry.title.isEmpty() ? row.sideTitle : QVariant(entry.title), date.isNull() ? row.dateRecorded : date,
                 noise, songwriter, write.tapeNumber, side});
        return;
    }
    // When no row for the side was read, one is inserted with write.tapeManufacturer, and an empty
    // title or no date becomes Null.
    ExecuteCleanSQL(connection,
            QStringLiteral("INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer, SideTitle, DateRecorded, "
                           "NoiseReduction, UseSongwriter) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {write.tapeNumber, side, write.tapeManufacturer, entry.title.isEmpty() ? QVariant() : QVariant(entry.title),
             date, noise, songwriter});
}

} // namespace

QVector<TapeSide> LoadTapes(Connection &connection, const QString &tapeNumber)
{
    Recordset records;
    // The left joins keep a side whose make or size is missing; MinutesSide and the counter
    // readings are then Null.
    records.Open(CleanSQL(QStringLiteral(
                     "SELECT Tapes.TapeNumber, Tapes.Side, Tapes.TapeManufacturer, Tapes.SideTitle, "
                     "Tapes.DateRecorded, Tapes.NoiseReduction, Tapes.UseSongwriter, TapeSize.MinutesSide, "
                     "TapeManufacturers.Counter10MinReading, TapeManufacturers.Counter20MinReading "
                     "FROM (Tapes LEFT JOIN TapeManufacturers ON Tapes.TapeManufacturer = TapeManufacturers.ID) "
                     "LEFT JOIN TapeSize ON TapeManufacturers.TapeSize = TapeSize.TapeSize "
                     "WHERE Tapes.TapeNumber = ? ORDER BY Tapes.Side")),
                 connection, adOpenStatic, adLockReadOnly, {tapeNumber});
    QVector<TapeSide> sides;
    // The braced values follow TapeSide's member order, so reordering its members means reordering
    // these too.
    for (; !records.Eof(); records.MoveNext())
        sides.append({records.Fields(QStringLiteral("Side")).toInt(),
                      records.Fields(QStringLiteral("TapeManufacturer")), records.Fields(QStringLiteral("SideTitle")),
                      records.Fields(QStringLiteral("DateRecorded")), records.Fields(QStringLiteral("NoiseReduction")),
                      records.Fields(QStringLiteral("UseSongwriter")), records.Fields(QStringLiteral("MinutesSide")),
                      records.Fields(QStringLiteral("Counter10MinReading")),
                      records.Fields(QStringLiteral("Counter20MinReading"))});
    return sides;
}

QVector<TapeTrack> ReadAlbumTracks(Connection &connection, const QString &cdNumber)
{
    Recordset records;
    OpenTrackTitles(records, connection, cdNumber);
    QVector<TapeTrack> tracks;
    for (; !records.Eof(); records.MoveNext())
        tracks.append({records.Fields(QStringLiteral("SelectionName")),
                       records.Fields(QStringLiteral("SelectionArtist")), records.Fields(QStringLiteral("TrackTime"))});
    return tracks;
}

QVector<RecordedTapeRow> ReadRecordedRows(Connection &connection, const QString &tapeNumber)
{
    // The IS NULL test is needed because SelectionName <> ? is not true for a Null name.
    Recordset records;
    // A track without a name is a recorded track too: leaving it out would put a new row on its place.
    records.Open(CleanSQL(QStringLiteral("SELECT Side, TrackNumber, TrackTime, TapeIndex FROM TapeTitles "
                                         "WHERE TapeNumber = ? AND (SelectionName IS NULL OR SelectionName <> ?) "
                                         "ORDER BY Side, TrackNumber")),
                 connection, adOpenStatic, adLockReadOnly, {tapeNumber, BlankTapeName});
    QVector<RecordedTapeRow> rows;
    for (; !records.Eof(); records.MoveNext())
        rows.append({records.Fields(QStringLiteral("Side")).toInt(),
                     records.Fields(QStringLiteral("TrackNumber")).toInt(), records.Fields(QStringLiteral("TrackTime")),
                     records.Fields(QStringLiteral("TapeIndex"))});
    return rows;
}

QString NewTapeNumbersQuery()
{
    // DISTINCT gives one number per tape, since Tapes holds a row for each side. These are the
    // tapes with no TapeTitles row at all.
    return QStringLiteral("SELECT DISTINCT TapeNumber FROM Tapes WHERE TapeNumber NOT IN "
                          "(SELECT TapeNumber FROM TapeTitles) ORDER BY TapeNumber");
}

QString ContinuedTapeNumbersQuery()
{
    // These are the tapes with at least one filler row.
    return QStringLiteral("SELECT DISTINCT TapeNumber FROM Tapes WHERE TapeNumber IN "
                          "(SELECT TapeNumber FROM TapeTitles WHERE SelectionName = 'Blank Tape') "
                          "ORDER BY TapeNumber");
}

QString NoiseReductionQuery()
{
    return QStringLiteral("SELECT ID, Method FROM NoiseReduction ORDER BY Method");
}

void WriteTapePlayList(Connection &connection, const TapeWrite &write, int *sideReached)
{
    // A caller passing nullptr gets a local to write into, so the progress writes below need no
    // null checks; 0 stands for the play list's rows.
    int reached = 0;
    if (!sideReached)
        sideReached = &reached;
    *sideReached = 0;
    // commit() is reached only after every statement has succeeded; any throw leaves the
    // transaction uncommitted.
    ScopedTransaction transaction(connection);
    if (write.continuing) {
        // For a continued tape, existing rows get their new TapeIndex and the filler rows are
        // deleted before the play list's rows are inserted.
        for (const RecordedTapeRow &row : write.reindexed)
            ExecuteCleanSQL(connection,
                    QStringLiteral("UPDATE TapeTitles SET TapeIndex = ? WHERE TapeNumber = ? AND Side = ? "
                                   "AND TrackNumber = ?"),
                    {row.tapeIndex, write.tapeNumber, row.side, row.trackNumber});
        ExecuteCleanSQL(connection, QStringLiteral("DELETE FROM TapeTitles WHERE TapeNumber = ? AND SelectionName = ?"),
                {write.tapeNumber, BlankTapeName});
    }
    for (const TapeTitleRow &row : write.playList.rows)
        ExecuteCleanSQL(connection,
                QStringLiteral("INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName, "
                               "SelectionArtist, TrackTime, TapeIndex) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {write.tapeNumber, row.side, row.trackNumber, row.selectionName, row.selectionArtist, row.trackTime,
                 row.tapeIndex});
    // sideReached is set before the side is written, so when writeSide throws it names the side
    // that failed.
    for (int side : {1, 2}) {
        *sideReached = side;
        writeSide(connection, write, side);
    }
    transaction.commit();
}

} // namespace zorvaks
