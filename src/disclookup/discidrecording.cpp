/*
 * Reads the albums still to get a disc identifier from the catalogue, builds the prompt that names
 * one, and writes the identifier read from its disc back to that album.
 */
#include "disclookup/discidrecording.h"
#include "core/cataloguedb.h"
#include "framework/albumrecord.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"

namespace zorvaks {

QVector<DiscIdAlbum> DiscIdAlbums(bool currentOnly, const QString &currentUPC)
{
    Recordset rs;
    OpenDiscIdAlbums(rs, CatalogueConnection(), currentOnly, currentUPC);
    QVector<DiscIdAlbum> albums;
    // Walks the recordset to its end; the columns are taken by position, so the query's column
    // order must follow DiscIdAlbum's field order.
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto text = [&rs](int index) { return rs.Fields(index).toString(); };
        albums.append({text(0), text(1), text(2), text(3), text(4), text(5)});
    }
    return albums;
}

QString DiscIdPrompt(const DiscIdAlbum &album)
{
    return QStringLiteral("Please Enter The following CD in the CDROM Drive and press YES when ready:") + CrLf +
           QStringLiteral("    Genre: ") + album.description + CrLf + QStringLiteral("   Artist: ") + album.artist +
           CrLf + QStringLiteral("    Title: ") + album.title + CrLf + QStringLiteral("    Label: ") + album.label +
           CrLf + QStringLiteral("      UPC: ") + album.upcCode + CrLf + CrLf;
}

bool IsRecordableDiscId(const QString &discId)
{
    return !discId.isEmpty() && discId != QLatin1String("00000000");
}

void RecordDiscID(const QString &cdNumber, const QString &discId)
{
    SetAlbumDiscId(CatalogueConnection(), cdNumber, discId);
}

QString CurrentAlbumValue(const QString &column)
{
    // No recordset, a closed one, or a position before the first or after the last row means there
    // is no current album.
    if (!rsZorvaks || rsZorvaks->State() != adStateOpen || rsZorvaks->Bof() || rsZorvaks->Eof())
        return QString();
    return rsZorvaks->Fields(column).toString();
}

} // namespace zorvaks
