/*
 * Reads the current album row into an AlbumFields once, so the CD page fills its boxes from plain
 * values instead of the recordset. It also makes the page's small text choices: the title's
 * article, the artwork file stem and the note about further MP3 folders. Every column goes through
 * field(), which turns a column the table lacks into Null, and text() then turns Null into an
 * empty string.
 */
#include "cdcatalogue/albumdisplay.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {

// A field's value; a column the table lacks reads as Null, as the display leaves that field blank.
QVariant field(const Recordset &albums, const QString &name)
{
    try {
        return albums.Fields(name);
    } catch (const VbError &error) {
        // Only a missing column is forgiven; any other error, such as having no current row, goes
        // on to the caller.
        if (error.number() != VbErr::ItemNotFound)
            throw;
        return QVariant();
    }
}

QString text(const Recordset &albums, const QString &name)
{
    const QVariant value = field(albums, name);
    // Null and a missing column both end as an empty string, which leaves that box blank.
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString TitleArticle(const QVariant &articleTitle)
{
    if (articleTitle.isNull())
        return QString();
    // A value that is not a number converts to 0 and falls to the default, which gives no article.
    switch (articleTitle.toInt()) {
    case 1:
        return QStringLiteral("A ");
    case 2:
        return QStringLiteral("The ");
    case 3:
        return QStringLiteral("An ");
    default:
        return QString();
    }
}

AlbumFields ReadAlbumFields(const Recordset &albums)
{
    AlbumFields f;
    f.cdNumber = text(albums, QStringLiteral("CDNumber"));
    f.upcCode = text(albums, QStringLiteral("UPCCode"));
    f.label = text(albums, QStringLiteral("Label"));
    f.discId = text(albums, QStringLiteral("DiskID"));
    f.titleHdr = text(albums, QStringLiteral("Title"));
    // An empty stored title gets no article even when ArticleTitle is set: ArticleTitle 2 with
    // Title "Planets" gives "The Planets", while ArticleTitle 2 with an empty Title gives "".
    f.title =
        f.titleHdr.isEmpty() ? QString() : TitleArticle(field(albums, QStringLiteral("ArticleTitle"))) + f.titleHdr;
    f.composer = text(albums, QStringLiteral("Artist/Composer"));
    f.conductor = text(albums, QStringLiteral("Conductor"));
    f.type = field(albums, QStringLiteral("Type"));
    f.discs = text(albums, QStringLiteral("#Disks"));
    f.releaseDate = text(albums, QStringLiteral("ReleaseDate"));
    f.spar = field(albums, QStringLiteral("SPAR"));
    // AlbumRow stores a ticked box as -1, so any non-zero value reads as ripped; Null converts to
    // 0 and reads as not ripped.
    f.mp3 = field(albums, QStringLiteral("MP3File")).toInt() != 0;
    return f;
}

bool IsPlaceholderCDNumber(const QString &cdNumber)
{
    return cdNumber.startsWith(u'@');
}

QString PictureName(const QString &upcCode, const QString &cdNumber)
{
    return upcCode.isEmpty() ? cdNumber : upcCode;
}

QString MoreMP3DirectoriesText(int folderCount, const QString &buttonCaption)
{
    // No note for one folder or none; 3 folders with the caption "View" give "Press the 'View'
    // button to see more directories".
    if (folderCount < 2)
        return QString();
    return QStringLiteral("Press the '") + buttonCaption + QStringLiteral("' button to see more directories");
}

} // namespace zorvaks
