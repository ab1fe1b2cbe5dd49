#pragma once
// Drives as the disc windows offer them on Linux: optical drives by device (/dev/sr0, with the
// volume label of the disc in it).
#include <QString>
#include <QStringList>

namespace zorvaks {

// Device names of the optical drives from the kernel's CD-ROM table ("drive name:" row of
// /proc/sys/dev/cdrom/info) and the /dev/sr* entries, as "/dev/sr0", sorted, once each.
QStringList OpticalDevicesFrom(const QString &cdromInfo, const QStringList &devEntries);

// The volume label of the medium in a device from a by-label folder of links ("" when none);
// the kernel escapes blanks in link names as \x20.
QString VolumeLabelOf(const QString &device, const QString &byLabelFolder);

// The optical drives of this machine as list texts: the device, then the label in brackets.
QStringList OpticalDriveList();

// The drive of a list text: the part before the bracketed label.
QString DriveOfListText(const QString &text);

} // namespace zorvaks
