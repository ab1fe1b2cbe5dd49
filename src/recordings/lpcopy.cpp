/*
 * Carries out the LP-to-CD copy against the catalogue. ReadLPNames lists the candidates,
 * IsAlbumNumber checks the typed number, and CopyLPToCD writes the album, its tracks and the LP's
 * flag inside one transaction. CopyLPCover takes no connection and copies the picture file outside
 * that transaction. Folder and file names in the picture paths are matched without regard to
 * letter case.
 */
#include "recordings/lpcopy.h"
#include "core/sqldialect.h"
#include "framework/albumrecord.h"
#include "framework/artwork.h"
#include "framework/listrows.h"
#include "framework/trackrecord.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace zorvaks {

namespace {

// The sub-folder of folder whose name equals name ignoring case, "" when there is none.
QString subFolderNoCase(const QString &folder, const QString &name)
{
    // An empty folder, as from an outer call that found nothing, gives "" too, so nested calls
    // such as Graphics then LPs end in "" when any level is missing.
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

} // namespace

QVector<LPEntry> ReadLPNames()
{
    OwnQuery query;
    query.open(QStringLiteral("SELECT Title, LPNumber FROM [LP's] WHERE LPNumber <> '' AND OnCD = 0 "
                              "ORDER BY Title"));
    QVector<LPEntry> entries;
    for (Recordset &rs = query.records; !rs.Eof(); rs.MoveNext()) {
        const QString title = rs.Fields(QStringLiteral("Title")).toString().trimmed();
        if (!title.isEmpty())
            entries.append({title, rs.Fields(QStringLiteral("LPNumber")).toString()});
    }
    // A sorted list: the trimmed titles in the order the user reads them.
    std::stable_sort(entries.begin(), entries.end(), [](const LPEntry &a, const LPEntry &b) {
        // The query orders by the untrimmed title, so titles are sorted again after trimming;
        // because the sort is stable, titles equal ignoring case keep the query's order.
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

bool IsAlbumNumber(const QString &cdNumber)
{
    // The whole text must be upper-case letters, digits, blanks or hyphens, with at least one
    // character that is not a blank: "AB-12 3" passes, while "ab12", "   " and "" do not.
    static const QRegularExpression albumNumber(QStringLiteral("^[A-Z0-9 -]*[A-Z0-9-][A-Z0-9 -]*$"));
    return albumNumber.match(cdNumber).hasMatch();
}

LPCopyResult CopyLPToCD(Connection &connection, const QString &lpNumber, const QString &cdNumber)
{
    // The number's check and every write share this transaction; a return or throw before commit
    // leaves it uncommitted.
    ScopedTransaction transaction(connection);
    if (AlbumExists(connection, cdNumber))
        return LPCopyResult::CDNumberTaken;

    Recordset lp;
    lp.Open(CleanSQL(QStringLiteral("SELECT Title, [Artist/Composer], Label, Conductor, Type, ReleaseDate "
                                    "FROM [LP's] WHERE LPNumber = ?")),
            connection, adOpenStatic, adLockReadOnly, {lpNumber});
    // An LP number with no row raises 3021 before anything is inserted.
    if (lp.Eof())
        throw VbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    // A copied LP is one disc with SPAR code 1 and an empty UPC code.
    InsertAlbum(connection, {cdNumber, lp.Fields(QStringLiteral("Title")), lp.Fields(QStringLiteral("Artist/Composer")),
                             lp.Fields(QStringLiteral("Label")), 1, lp.Fields(QStringLiteral("Conductor")),
                             lp.Fields(QStringLiteral("Type")), 1, lp.Fields(QStringLiteral("ReleaseDate")),
                             QStringLiteral("")});

    Recordset tracks;
    tracks.Open(QStringLiteral("SELECT SelectionName, TrackTime, SelectionArtist FROM LPTitles "
                               "WHERE RecordNumber = ? ORDER BY Disc, Side, TrackNumber"),
                connection, adOpenStatic, adLockReadOnly, {lpNumber});
    // Tracks are numbered 1, 2, 3 straight through all discs and sides of the LP: three tracks on
    // side A and two on side B become tracks 1 to 5 of disc 1.
    int trackNumber = 0;
    for (; !tracks.Eof(); tracks.MoveNext())
        InsertTrack(connection, {cdNumber, 1, ++trackNumber, tracks.Fields(QStringLiteral("SelectionName")),
                                 tracks.Fields(QStringLiteral("SelectionArtist")),
                                 {tracks.Fields(QStringLiteral("TrackTime")), QVariant()}, QVariant()});

    // OnCD is set to a value other than 0, so ReadLPNames no longer lists this LP.
    ExecuteCleanSQL(connection, QStringLiteral("UPDATE [LP's] SET OnCD = -1, CDNumber = ? WHERE LPNumber = ?"),
            {cdNumber, lpNumber});
    transaction.commit();
    return LPCopyResult::Copied;
}

bool CopyLPCover(const QString &databaseFolder, const QString &lpNumber, const QString &cdNumber)
{
    const QString lpFolder =
        subFolderNoCase(subFolderNoCase(databaseFolder, QStringLiteral("Graphics")), QStringLiteral("LPs"));
    const QString source = lpFolder.isEmpty() ? QString() : FindFileNoCase(lpFolder, lpNumber + QStringLiteral(".jpg"));
    const QString artwork = ArtworkFolder();
    // A missing picture, a missing Graphics/LPs folder or an empty artwork folder means nothing is
    // copied.
    if (source.isEmpty() || artwork.isEmpty())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The file the artwork display finds for the number, whatever the letter case of its name.
    QString target = FindFileNoCase(artwork, cdNumber + QStringLiteral(".jpg"));
    // When no file of that name exists in any letter case, a new one named exactly <CD number>.jpg
    // is made.
    if (target.isEmpty())
        target = QDir(artwork).filePath(cdNumber + QStringLiteral(".jpg"));
    // Written whole or not at all, so a failed copy leaves an older picture as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll());
    return out.commit();
}

} // namespace zorvaks
