#pragma once
// The import of an album's track list from the MP3 files of its disc folders: one CDTitles row
// per file, numbered and titled by the file name, with the tags' artist and the audio's length.
#include <QString>

namespace zorvaks {

class Connection;
class Recordset;

// The album the tracks are written for, as the main window shows it.
struct RippedAlbum {
    QString cdNumber;
    QString upcCode;
};

// Imports one disc: its folder from the folders recordset (found by the criterion "DiscNo = <disc>",
// which stays in gSearchCriteria), its files under the music folder, or under another root the
// user names when none are there. One transaction per disc. Files that give no track number, no
// playing time or a number taken already are skipped and named in one message; a "Track nn" title
// stops the disc (the rows before it stay). Returns the root the files were looked for under last:
// gMP3RootDirectory, the root the user typed, or "" when the user cancelled the question.
QString ImportMP3Disc(Connection &connection, Recordset &folders, const RippedAlbum &album, int disc);

} // namespace zorvaks
