#pragma once
// The files of a ripped album: disc folders under the music folder, the MP3 files in them named
// "<track> <title>.mp3", the rip's folder.jpg and the copy of it that becomes the album's artwork.
// Files are found without regard to letter case and taken in name order.
#include <QString>
#include <QStringList>

namespace zorvaks {

// A file name split into its track number (0: none usable) and title. The number is the text
// before the first blank when that blank is among the first three characters, else the first two
// characters; it must be digits. The title runs from after the number (and its blank) to the last ".".
struct MP3FileName {
    int trackNumber = 0;
    QString title;
};
MP3FileName SplitMP3FileName(const QString &fileName);

// A title named after its place on the disc ("Track 4"): "Track " anywhere, in any letter case.
bool IsTrackNumberTitle(const QString &title);

// The folder of root + folder on this system. Folders stored with "\" (older rows) are read with
// "/"; a folder that is not there as written is looked for without regard to letter case. Empty
// when root and folder are both empty (no folder at all).
QString MP3FolderPath(const QString &root, const QString &folder);

// The folder's files ending in ".mp3" (any letter case), in name order.
QStringList MP3FilesIn(const QString &folderPath);
// Whether the folder holds any file at all.
bool FolderHoldsFile(const QString &folderPath);
// The first MP3 file of the folder whose name begins with the track number in two digits; ""
// when there is none.
QString MP3TrackFile(const QString &folderPath, int track);

// The rip's picture, folder.jpg in any letter case (hidden files count); "" when none.
QString FolderPicture(const QString &folderPath);
// Where the picture is copied for an album named name: <artwork folder>/<name>.jpg; "" when the
// name would lead out of the folder (it must be one plain file name).
QString ArtworkCopyTarget(const QString &artworkFolder, const QString &name);
// Copies the picture unless the album has a .jpg of that name already (any letter case); the copy
// gets plain read-write permissions. False when nothing was copied.
bool CopyFolderPicture(const QString &picture, const QString &artworkFolder, const QString &name);

} // namespace zorvaks
