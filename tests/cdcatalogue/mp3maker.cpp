/*
 * Writes small MP3 files for the tests: silence() repeats one silent frame to cover a length,
 * write() puts the bytes on disk, and the public functions then add a TagLib ID3v2 tag, put a
 * hand-built broken tag in front, or write plain text instead.
 */
#include "mp3maker.h"

#include <QFile>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

namespace zorvaks::test {

namespace {

constexpr int FrameBytes = 144;
constexpr int FrameMilliseconds = 36;

QByteArray silence(int milliseconds)
{
    QByteArray frame(FrameBytes, '\0');
    // Sync, MPEG-1 Layer III without CRC; 32 kbit/s at 32 kHz; mono. Zero side information and
    // main data decode to silence.
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x18);
    frame[3] = char(0xC0);
    QByteArray audio;
    // Frames are added until the length is reached or passed, so 100 ms gives frames at 0, 36 and
    // 72 ms: three frames, 432 bytes, 108 ms of sound. Zero or less gives no bytes at all.
    for (int elapsed = 0; elapsed < milliseconds; elapsed += FrameMilliseconds)
        audio += frame;
    return audio;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A file that cannot be opened is left unwritten, with no error raised.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

TagLib::String tagText(const QString &text)
{
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

} // namespace

void WriteSilentMP3(const QString &path, int milliseconds, const QString &artist, const QString &title)
{
    write(path, silence(milliseconds));
    // With neither text given, the file stays bare frames with no tag.
    if (artist.isEmpty() && title.isEmpty())
        return;
    // TagLib reopens the silence just written and saves only an ID3v2 tag in front of it.
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    TagLib::ID3v2::Tag *tag = file.ID3v2Tag(true);
    tag->setArtist(tagText(artist));
    tag->setTitle(tagText(title));
    file.save(TagLib::MPEG::File::ID3v2);
}

void WriteMP3WithDamagedTag(const QString &path, int milliseconds)
{
    // A 32-byte ID3v2.3 tag whose artist frame claims 0x7FFF0000 bytes.
    QByteArray tag("ID3\x03\x00\x00\x00\x00\x00\x20", 10);
    tag += QByteArray("TPE1\x7F\xFF\x00\x00\x00\x00", 10);
    tag += QByteArray(32 - 10, 'x');
    write(path, tag + silence(milliseconds));
}

void WriteTextAsMP3(const QString &path)
{
    write(path, QByteArray("These are liner notes, not audio.\n"));
}

} // namespace zorvaks::test
