/*
 * Reads a drive's table of contents through libdiscid once the drive is ready, and computes the
 * freedb identifier by handing a table of contents back to libdiscid. Both go through a DiscId
 * handle that frees itself when it leaves scope.
 */
#include "disclookup/discreader.h"
#include "disclookup/cddrive.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <chrono>
#include <discid/discid.h>
#include <memory>
#include <thread>

namespace zorvaks {

bool DiscToc::hasAudio() const
{
    // False for a table without tracks.
    return std::any_of(tracks.cbegin(), tracks.cend(), [](const TocTrack &track) { return track.audio; });
}

namespace {
struct DiscIdFree {
    void operator()(DiscId *disc) const { discid_free(disc); }
};
using DiscIdHandle = std::unique_ptr<DiscId, DiscIdFree>;
} // namespace

QString FreedbDiscId(const DiscToc &toc)
{
    // The last track's number: first track 1 with 12 tracks gives 12, and 99 is the highest
    // accepted.
    const int last = toc.firstTrack + int(toc.tracks.size()) - 1;
    if (toc.tracks.isEmpty() || toc.firstTrack < 1 || last > 99)
        return QString();
    // libdiscid indexes the offsets by track number, the lead-out at 0.
    std::array<int, 100> offsets{};
    offsets[0] = toc.leadOut;
    for (qsizetype i = 0; i < toc.tracks.size(); ++i)
        offsets[std::size_t(toc.firstTrack + i)] = toc.tracks[i].offset;
    const DiscIdHandle disc(discid_new());
    // If libdiscid cannot allocate a handle or refuses the table, there is no identifier; the
    // handle is freed on every return.
    if (!disc || !discid_put(disc.get(), toc.firstTrack, last, offsets.data()))
        return QString();
    return QString::fromLatin1(discid_get_freedb_id(disc.get()));
}

DiscReadError::DiscReadError(const QString &text) : std::runtime_error(text.toStdString()) {}

DiscToc LibDiscIdReader::ReadToc(const QString &device, const std::atomic_bool &abandoned)
{
    // A disc just put in is read once the drive has spun it up; the caller's time-out bounds the wait.
    for (;;) {
        switch (DiscStatusOf(device)) {
        case DiscStatus::NoDisc:
        case DiscStatus::Data:
            return DiscToc{};
        case DiscStatus::NotReady:
            // Polls every quarter second until the drive leaves this state or the caller stops
            // waiting.
            if (abandoned)
                return DiscToc{};
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            continue;
        case DiscStatus::Audio:
        case DiscStatus::Unknown:
            break;
        }
        break;
    }
    const DiscIdHandle disc(discid_new());
    if (!disc)
        throw DiscReadError(QStringLiteral("%1: out of memory").arg(device));
    // Features 0 reads only the table of contents; the device path goes through the local
    // file-name encoding.
    if (!discid_read_sparse(disc.get(), QFile::encodeName(device).constData(), 0))
        throw DiscReadError(QStringLiteral("%1: %2").arg(device, QString::fromLocal8Bit(discid_get_error_msg(disc.get()))));
    DiscToc toc;
    toc.firstTrack = discid_get_first_track_num(disc.get());
    // Every track of the read is marked audio.
    for (int track = toc.firstTrack; track <= discid_get_last_track_num(disc.get()); ++track)
        toc.tracks.append(TocTrack{discid_get_track_offset(disc.get(), track), true});
    toc.leadOut = discid_get_sectors(disc.get());
    return toc;
}

} // namespace zorvaks
