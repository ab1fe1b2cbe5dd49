#pragma once
// Reading the table of contents of the disc in a CD drive, and the freedb disc identifier that
// follows from it. The reading itself sits behind DiscReader: the program's reads the drive with
// libdiscid, tests hand in a table of contents.
#include <QString>
#include <QVector>
#include <atomic>
#include <stdexcept>

namespace zorvaks {

// One track of a table of contents: where it starts, in sectors of 1/75 second counted from the
// start of the disc (the first track of an audio CD starts at 150, behind the pre-gap).
struct TocTrack {
    int offset = 0;
    bool audio = true;
};

struct DiscToc {
    int firstTrack = 1;
    QVector<TocTrack> tracks;
    // Sector where the lead-out begins.
    int leadOut = 0;

    bool hasAudio() const;
};

// The 8-digit freedb disc identifier of a table of contents, in lower case (libdiscid's
// computation over every track); "" for a table without tracks.
QString FreedbDiscId(const DiscToc &toc);

// A read that failed for a reason the user can act on (no permission, not a CD drive, an
// unreadable disc); the text names the device.
class DiscReadError : public std::runtime_error {
public:
    explicit DiscReadError(const QString &text);
    QString text() const { return QString::fromUtf8(what()); }
};

class DiscReader {
public:
    virtual ~DiscReader() = default;
    // Reads the table of contents of the disc in the device; a drive without a disc gives a table
    // without tracks. Blocks, so it runs on a worker thread; it may give up early once abandoned
    // turns true (the window has stopped waiting). Throws DiscReadError.
    virtual DiscToc ReadToc(const QString &device, const std::atomic_bool &abandoned) = 0;
};

// The program's reader: the kernel's drive status, then libdiscid.
class LibDiscIdReader : public DiscReader {
public:
    DiscToc ReadToc(const QString &device, const std::atomic_bool &abandoned) override;
};

} // namespace zorvaks
