#pragma once
// The catalogue side of recording disc identifiers: the albums to go through, the prompt that
// names one, and the write of its identifier.
#include <QString>
#include <QVector>

namespace zorvaks {

struct DiscIdAlbum {
    QString cdNumber;
    QString description; // the category's name ("" without a category row)
    QString artist;
    QString title;
    QString label;
    QString upcCode;
};

// Every album with a UPC and no disc identifier, or (currentOnly) every album with the UPC given
// (the current album's, "" when it has none); by category, artist and title.
QVector<DiscIdAlbum> DiscIdAlbums(bool currentOnly, const QString &currentUPC);

// The request to put the album's CD in the drive, its values lined up for a fixed-pitch font.
QString DiscIdPrompt(const DiscIdAlbum &album);

// Whether a reader's identifier is one to record: neither empty nor "00000000".
bool IsRecordableDiscId(const QString &discId);

// Writes the identifier into the album of that CD number alone (albums may share a UPC).
void RecordDiscID(const QString &cdNumber, const QString &discId);

// A column of the main window's current album; "" when it is Null or there is no current album.
QString CurrentAlbumValue(const QString &column);

} // namespace zorvaks
