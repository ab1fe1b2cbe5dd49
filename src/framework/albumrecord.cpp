/*
 * Builds and runs the statements on the ZORVAK albums table through a catalogue connection. Text
 * from the caller is bound as ? parameters. The list query is assembled from an int and fixed
 * ORDER BY clauses. AlbumExists and CountAlbumsWithUPC read inside ReadRowsHoldingText; when that
 * does not run its body, their results stay at false and 0.
 */
#include "framework/albumrecord.h"
#include "core/sqldialect.h"
#include "framework/cdlookups.h"
#include "platform/adodb.h"

namespace zorvaks {

QString AlbumListQuery(int type, AlbumOrder order)
{
    QString sql = QStringLiteral("SELECT * FROM ZORVAK ");
    // A type below 1 adds no WHERE. For example, type 0 with ByArtist gives "SELECT * FROM ZORVAK
    // ORDER BY [Artist/Composer], Title".
    if (type >= 1)
        sql += QStringLiteral("WHERE Type = ") + QString::number(type) + u' ';
    switch (order) {
    case AlbumOrder::ByTitle:
        sql += QStringLiteral("ORDER BY Title, [Artist/Composer]");
        break;
    case AlbumOrder::ByArtist:
        sql += QStringLiteral("ORDER BY [Artist/Composer], Title");
        break;
    case AlbumOrder::None:
        break;
    }
    return sql;
}

bool AlbumExists(Connection &connection, const QString &cdNumber)
{
    // A number the catalogue cannot hold is no album's.
    bool exists = false;
    ReadRowsHoldingText([&] {
        Recordset albums;
        // Only whether any row comes back matters, so a read-only static set is enough.
        albums.Open(QStringLiteral("SELECT CDNumber FROM ZORVAK WHERE CDNumber = ?"), connection, adOpenStatic,
                    adLockReadOnly, {cdNumber});
        exists = !albums.Eof();
    });
    return exists;
}

void InsertAlbum(Connection &connection, const AlbumRecord &album)
{
    ExecuteCleanSQL(
        connection,
        QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], Label, [#Disks], "
                       "Conductor, Type, SPAR, ReleaseDate, UPCCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {album.cdNumber, album.title, album.artistComposer, album.label, album.discs, album.conductor, album.type,
         album.spar, album.releaseDate, album.upcCode});
}

int CountAlbumsWithUPC(Connection &connection, const QString &upcCode, const QString &otherThan)
{
    QString sql = QStringLiteral("SELECT COUNT(UPCCode) AS RCnt FROM ZORVAK WHERE UPCCode = ?");
    QVariantList values{upcCode};
    // An empty otherThan counts every album. A value such as "A12" leaves that album out, so an
    // album's own UPC is not counted against it.
    if (!otherThan.isEmpty()) {
        sql += QStringLiteral(" AND CDNumber <> ?");
        values << otherThan;
    }
    // A UPC the catalogue cannot hold is counted as one it does not have.
    int count = 0;
    ReadRowsHoldingText([&] {
        Recordset rs;
        rs.Open(sql, connection, adOpenStatic, adLockOptimistic, values);
        // COUNT with no GROUP BY always returns exactly one row, so the field is read without an
        // Eof check.
        count = rs.Fields(QStringLiteral("RCnt")).toInt();
    });
    return count;
}

void SetAlbumDiscId(Connection &connection, const QString &cdNumber, const QString &discId)
{
    connection.Execute(QStringLiteral("UPDATE ZORVAK SET DiskID = ? WHERE CDNumber = ?"), {discId, cdNumber});
}

void OpenDiscIdAlbums(Recordset &albums, Connection &connection, bool oneUPC, const QString &upcCode)
{
    QString sql =
        QStringLiteral("SELECT ZORVAK.CDNumber, Description, [Artist/Composer], Title, Label, UPCCode, DiskID "
                       "FROM CDTYPE RIGHT JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type ");
    QVariantList values;
    if (oneUPC) {
        sql += QStringLiteral("WHERE UPCCode = ? ");
        values << upcCode;
    } else {
        // Albums with an empty UPC are left out; only those meeting MissingDiscIdCondition remain.
        sql += QStringLiteral("WHERE UPCCode <> '' AND ") + MissingDiscIdCondition + u' ';
    }
    sql += QStringLiteral("ORDER BY Description, [Artist/Composer], Title");
    albums.Open(CleanSQL(sql), connection, adOpenStatic, adLockReadOnly, values);
}

void OpenArtworkFlags(Recordset &albums, Connection &connection)
{
    // A keyset set with optimistic locking lets UpdateArtworkFlags write HasArtwork row by row.
    albums.Open(QStringLiteral("SELECT CDNumber, UPCCode, HasArtwork FROM ZORVAK ORDER BY CDNumber"), connection,
                adOpenKeyset, adLockOptimistic);
}

} // namespace zorvaks
