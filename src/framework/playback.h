#pragma once
// Playing one media file through the main window's media control, and the user's music folder,
// the root of the catalogue's MP3 folders.
#include <QString>

namespace zorvaks {

class MciControl;

// Stops and closes what the control holds, opens the file and plays it with the completion
// notice (the control's Done signal) switched on.
void PlayMediaFile(MciControl &control, const QString &path);

// The music folder from what the desktop names: the folder set as XDG_MUSIC_DIR, else the folder
// a desktop music setting points into, cut back to its "My Music" folder when it lies below one.
// Ends with "/"; "" when neither is known.
QString MusicFolderFrom(const QString &musicDir, const QString &scanFolder);

// The user's music folder ("" when none), from the desktop's user folders (user-dirs.dirs).
QString GetMyMusicDirectory();

} // namespace zorvaks
