#pragma once
// The current album row as the CD page shows it, read once from the album recordset, and the
// small decisions of the display: the title's article, the artwork name, the MP3 folder note.
#include <QString>
#include <QVariant>

namespace zorvaks {

class Recordset;

struct AlbumFields {
    QString cdNumber;
    QString upcCode;
    QString label;
    QString discId;
    QString title;    // with its article
    QString titleHdr; // as stored
    QString composer;
    QString conductor;
    QVariant type; // category key; Null: none
    QString discs;
    QString releaseDate;
    QVariant spar; // SPAR key; Null: none
    bool mp3 = false;
};

// "A ", "The " or "An " for ArticleTitle 1, 2 or 3; "" for anything else and Null.
QString TitleArticle(const QVariant &articleTitle);

// The fields of the current album. A Null value or a column the table lacks gives an empty field;
// no current row raises 3021.
AlbumFields ReadAlbumFields(const Recordset &albums);

// Numbers beginning with "@" are placeholders that never become the current album.
bool IsPlaceholderCDNumber(const QString &cdNumber);

// The artwork file stem: the UPC code, or the CD number when the album has none.
QString PictureName(const QString &upcCode, const QString &cdNumber);

// The note under the first MP3 folder when the album has more than one.
QString MoreMP3DirectoriesText(int folderCount, const QString &buttonCaption);

} // namespace zorvaks
