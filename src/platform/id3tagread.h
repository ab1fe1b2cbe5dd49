#pragma once
// The tag reader of ripped MP3 files: the artist of a file's tags and the length of its audio,
// read with TagLib. Nothing here trusts the file: damaged tags give no artist, a file that holds
// no MPEG audio gives no length.
#include <QString>

namespace zorvaks {

struct ID3TagInfo {
    QString artist;         // "" when the file has no readable artist tag
    int lengthSeconds = -1; // -1 when the file holds no MPEG audio TagLib can measure
};

// Reads one file; never throws.
ID3TagInfo ReadID3Tags(const QString &path);

// A length in seconds as the reader's playing-time text, "h:mm:ss".
QString PlayingTimeText(int seconds);

} // namespace zorvaks
