/*
 * Answers the disc windows' drive questions on Linux. It checks whether a device is an optical
 * drive, moves the tray through libcdio, and reads the disc status from the kernel's CD-ROM
 * ioctls. IsCDROMDrive first requires a block device, then asks the drive for its capabilities.
 * When the device cannot be opened, it falls back to the kernel's /proc table. SetCDDoor acts only
 * on devices that pass that check; DiscStatusOf needs a device that opens.
 */
#include "disclookup/cddrive.h"
#include "disclookup/discreader.h"
#include "framework/drives.h"

#include <QFile>
#include <QFileInfo>

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvaks {

namespace {

// A file descriptor that closes itself.
class DeviceHandle {
public:
    // A non-blocking open lets a drive with no disc or an open tray still be opened for ioctls;
    // close-on-exec keeps the descriptor out of child processes.
    explicit DeviceHandle(const QString &device)
        : m_fd(::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~DeviceHandle()
    {
        // A failed open leaves -1, which is never closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DeviceHandle(const DeviceHandle &) = delete;
    DeviceHandle &operator=(const DeviceHandle &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool isBlockDevice(const QString &device)
{
    struct stat info {};
    // An empty name fails before stat is called; a missing path or a regular file gives false.
    return !device.isEmpty() && ::stat(QFile::encodeName(device).constData(), &info) == 0 && S_ISBLK(info.st_mode);
}

// The kernel's own list of CD-ROM drives, readable without permission on the devices.
bool kernelListsAsCDROM(const QString &device)
{
    QFile table(QStringLiteral("/proc/sys/dev/cdrom/info"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // The canonical path resolves a link such as /dev/cdrom to its real device, so a link still
    // matches the device list drawn from the table.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return OpticalDevicesFrom(QString::fromLocal8Bit(table.readAll()), {}).contains(canonical);
}

// libcdio reports on stderr unless told otherwise; a tray that does not move is no news.
void quietCdio()
{
    static std::once_flag once;
    // call_once installs the silent handler on the first call only, even across threads.
    std::call_once(once, [] { cdio_log_set_handler([](cdio_log_level_t, const char[]) {}); });
}

} // namespace

bool IsCDROMDrive(const QString &drive)
{
    if (!isBlockDevice(drive))
        return false;
    const DeviceHandle handle(drive);
    // An opened device counts as a CD drive only if the capability ioctl succeeds; a negative
    // result gives false.
    if (handle.isOpen())
        return ::ioctl(handle.fd(), CDROM_GET_CAPABILITY, 0) >= 0;
    // The /proc table is consulted only when the device cannot be opened, for lack of permission
    // for instance.
    return kernelListsAsCDROM(drive);
}

bool SetCDDoor(int action, const QString &drive)
{
    // Any action other than 1 or 2 is refused before any device is touched.
    if (action != CDDoorOpen && action != CDDoorClose)
        return false;
    // Only an optical drive gets the tray commands: ejecting would also unplug a USB disk.
    if (!IsCDROMDrive(drive))
        return true;
    quietCdio();
    const QByteArray device = QFile::encodeName(drive);
    if (action == CDDoorOpen) {
        cdio_eject_media_drive(device.constData());
    } else {
        driver_id_t driver = DRIVER_DEVICE;
        cdio_close_tray(device.constData(), &driver);
    }
    // Returns true whatever libcdio did: the results of the eject and close calls are not checked.
    return true;
}

DiscStatus DiscStatusOf(const QString &drive)
{
    const DeviceHandle handle(drive);
    if (!handle.isOpen())
        throw DiscReadError(QStringLiteral("%1: %2").arg(drive, qt_error_string(errno)));
    const int driveStatus = ::ioctl(handle.fd(), CDROM_DRIVE_STATUS, CDSL_CURRENT);
    // A negative drive status means the device refused the CD-ROM ioctl.
    if (driveStatus < 0)
        throw DiscReadError(QStringLiteral("%1 is not a CD drive").arg(drive));
    switch (driveStatus) {
    // No disc or an open tray is answered here, without the disc-status query.
    case CDS_NO_DISC:
    case CDS_TRAY_OPEN:
        return DiscStatus::NoDisc;
    case CDS_DRIVE_NOT_READY:
        return DiscStatus::NotReady;
    default:
        break;
    }
    // Reached only when the drive reports neither no disc nor not ready. A mixed disc counts as
    // audio because it holds an audio track.
    switch (::ioctl(handle.fd(), CDROM_DISC_STATUS, 0)) {
    case CDS_AUDIO:
    case CDS_MIXED:
        return DiscStatus::Audio;
    case CDS_DATA_1:
    case CDS_DATA_2:
    case CDS_XA_2_1:
    case CDS_XA_2_2:
        return DiscStatus::Data;
    case CDS_NO_DISC:
    case CDS_TRAY_OPEN:
        return DiscStatus::NoDisc;
    default:
        return DiscStatus::Unknown;
    }
}

} // namespace zorvaks
