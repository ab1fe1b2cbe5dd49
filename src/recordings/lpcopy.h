#pragma once
// Copying an LP record of the catalogue into the CD catalogue, free of any window: the LPs not yet
// on CD, the check of the number the new CD is filed under, the copy of the LP and its tracks as
// one disc, and its cover picture.
#include <QString>
#include <QVector>

namespace zorvaks {

class Connection;

// An LP of the list: its title as shown and the number that identifies it.
struct LPEntry {
    QString title;
    QString lpNumber;
};

// The LPs with a number that are not on CD yet, by title (trimmed; LPs without a title left out).
QVector<LPEntry> ReadLPNames();

// Whether a text can be a CD number: letters A to Z, digits, "-" and blanks, not only blanks.
bool IsAlbumNumber(const QString &cdNumber);

enum class LPCopyResult {
    Copied,
    CDNumberTaken, // the CD table holds the number already: nothing written
};

// Adds the album cdNumber with the LP's values, its tracks as disc 1 numbered in disc, side and
// track order, and marks the LP as on CD, in one transaction. An LP number without a row raises
// error 3021.
LPCopyResult CopyLPToCD(Connection &connection, const QString &lpNumber, const QString &cdNumber);

// Copies the LP's picture "Graphics/LPs/<LP number>.jpg" of the database folder to the artwork
// file "<CD number>.jpg", replacing an older one; false when there is no picture or it cannot be
// written.
bool CopyLPCover(const QString &databaseFolder, const QString &lpNumber, const QString &cdNumber);

} // namespace zorvaks
