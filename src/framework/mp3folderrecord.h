#pragma once
// The MP3 folder of each disc of an album (MP3Directories), relative to the music folder: the
// folders the main window plays and imports from, the rows the MP3 folders window shows and
// writes, and their delete with the album.
#include <QString>
#include <QStringList>

namespace zorvaks {

class Connection;
class Recordset;

// Opens the album's folders into the recordset, ordered by disc, and returns how many of them
// name a folder (rows with a Null folder do not count).
int LoadMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber);

// The first folder of the recordset opened by LoadMP3Directories ("" when it has none).
QString FirstMP3Directory(Recordset &folders);

// Opens the album's rows, by disc, into the recordset.
void OpenMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber);

// Writes one row per folder (disc 1 first): the disc's row of the recordset is changed, or added
// when the album has none. Rows of other discs stay as they are. On failure discReached is the
// disc whose row was being written, so that a folder the catalogue refuses can be told on its box.
void WriteMP3Directories(Recordset &folders, const QString &cdNumber, const QStringList &discFolders,
                         int *discReached = nullptr);

// Deletes every folder row of the album.
void DeleteAlbumMP3Directories(Connection &connection, const QString &cdNumber);

} // namespace zorvaks
