/*
 * The constructor sizes a tmpfs from the folder's content, swaps it in for the folder, copies the
 * content onto it and fills what is left; the destructor unmounts it and puts the original folder
 * back.
 */
#include "fulldisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace zorvaks::test {

namespace {

constexpr auto Entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Copies the folder's files and folders, with their modes, into another.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, Entries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The target keeps the entry's path below the source root, e.g. from/a/b becomes to/a/b.
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
        QFile::setPermissions(target, it.fileInfo().permissions());
    }
    return true;
}

// Takes the room left: new files until no entry is left, then the blocks into the first of them.
void fill(const QString &folder)
{
    // Empty files are made until none more can be opened, so no entry is left for a new file or
    // folder.
    for (int i = 0; QFile(folder + QStringLiteral("/.full-%1").arg(i)).open(QIODevice::WriteOnly); ++i) {
    }
    QFile blocks(folder + QStringLiteral("/.full-0"));
    if (!blocks.open(QIODevice::WriteOnly))
        return;
    const QByteArray chunk(64 * 1024, 'x');
    // Flushing after each chunk makes a lack of blocks show as a failed write instead of waiting
    // in QFile's buffer.
    while (blocks.write(chunk) > 0 && blocks.flush()) {
    }
}

} // namespace

FullDisk::FullDisk(const QString &folder) : m_folder(QDir::cleanPath(folder))
{
    qint64 bytes = 0;
    int entries = 0;
    for (QDirIterator it(m_folder, Entries, QDirIterator::Subdirectories); it.hasNext(); ++entries) {
        it.next();
        bytes += it.fileInfo().size();
    }
    m_aside = m_folder + QStringLiteral(".aside");
    if (!QDir().rename(m_folder, m_aside) || !QDir().mkdir(m_folder)) {
        m_error = QStringLiteral("could not set %1 aside").arg(m_folder);
        return;
    }
    // Room for the content, each file's last page and a little more; a few entries more than it has.
    const QByteArray options = QStringLiteral("size=%1,nr_inodes=%2,uid=%3")
                                   .arg(bytes + entries * 4096 + (1 << 20))
                                   .arg(entries + 16)
                                   .arg(geteuid())
                                   .toLatin1();
    // For 3 files of 10000 bytes in all plus 1 folder, entries is 4: size is 10000 + 4*4096 +
    // 1048576 = 1074960 bytes and nr_inodes 20; uid gives the mount's root to the test's user.
    if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        m_error = QStringLiteral("could not mount a small disk on %1: %2")
                      .arg(m_folder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Set before the copy, so the destructor unmounts even after a failed copy.
    m_mounted = true;
    QFile::setPermissions(m_folder, QFileInfo(m_aside).permissions());
    if (!copyTree(m_aside, m_folder)) {
        m_error = QStringLiteral("could not copy %1 onto the small disk").arg(m_aside);
        return;
    }
    fill(m_folder);
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    if (QFileInfo(m_aside).isDir()) {
        // When the constructor stopped before mkdir, there is nothing to remove here, and the
        // rename still brings the folder back.
        QDir().rmdir(m_folder);
        QDir().rename(m_aside, m_folder);
    }
}

} // namespace zorvaks::test
