#pragma once
// Tiny MP3 files made at run time: frames of digital silence (MPEG-1 Layer III, mono, 32 kHz,
// 32 kbit/s: 144 bytes for 36 ms) behind an ID3v2 tag written with TagLib, or behind a damaged tag.
#include <QString>

namespace zorvaks::test {

// About the given length of silence; artist and title go into an ID3v2 tag when given.
void WriteSilentMP3(const QString &path, int milliseconds, const QString &artist = QString(),
                    const QString &title = QString());
// Silence behind an ID3v2 tag whose one frame claims more bytes than the tag holds.
void WriteMP3WithDamagedTag(const QString &path, int milliseconds);
// A file named .mp3 that holds only text.
void WriteTextAsMP3(const QString &path);

} // namespace zorvaks::test
