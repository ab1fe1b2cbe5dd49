#pragma once
// Drives as the disc windows and the choosers offer them on Linux: optical drives by device
// (/dev/sr0, with the volume label of the disc in it), and the mounted file systems as the roots
// of folders.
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

// The roots of the mounted file systems on real devices, "/" first.
QStringList DriveRoots();
// The root in roots that holds path (the longest that is a prefix of it), "" when none.
QString RootOfPath(const QString &path, const QStringList &roots);

} // namespace zorvaks
