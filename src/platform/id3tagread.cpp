/*
 * Reads an MP3 file's artist and rounded length through TagLib, and formats a length as "h:mm:ss".
 */
#include "platform/id3tagread.h"

#include <QFile>

#include <taglib/audioproperties.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

namespace zorvaks {

ID3TagInfo ReadID3Tags(const QString &path)
{
    ID3TagInfo info;
    const QByteArray name = QFile::encodeName(path);
    // Accurate reading walks the frames: a length that does not rest on a damaged header alone.
    TagLib::MPEG::File file(name.constData(), true, TagLib::AudioProperties::Accurate);
    if (!file.isValid())
        return info;
    if (const TagLib::Tag *tag = file.tag())
        info.artist = QString::fromStdWString(tag->artist().toWString()).trimmed();
    if (const TagLib::AudioProperties *audio = file.audioProperties()) {
        // Only a stream with a sample rate gets a length; otherwise it stays at -1.
        if (audio->sampleRate() > 0)
            info.lengthSeconds = (audio->lengthInMilliseconds() + 500) / 1000;
    }
    return info;
}

QString PlayingTimeText(int seconds)
{
    // 3725 seconds gives "1:02:05". Hours are not padded or wrapped.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zorvaks
