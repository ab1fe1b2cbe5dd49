#pragma once
// The MP3 folders of an album, one per disc, relative to the music folder.
#include <QString>

namespace zorvaks {

class Connection;
class Recordset;

// Opens the album's folders into the recordset, ordered by disc, and returns how many there are.
int LoadMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber);

// The first folder of the recordset opened by LoadMP3Directories ("" when it has none).
QString FirstMP3Directory(Recordset &folders);

} // namespace zorvaks
