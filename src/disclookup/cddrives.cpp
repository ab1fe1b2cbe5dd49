/*
 * Hands SystemCDDrives's drive functions to the drive module's free functions and the system drive
 * list, and finds an entry's device through DriveOfListText.
 */
#include "disclookup/cddrives.h"
#include "disclookup/cddrive.h"
#include "framework/drives.h"

namespace zorvaks {

QString CDDrives::DeviceOf(const QString &entry)
{
    return DriveOfListText(entry);
}

QStringList SystemCDDrives::DriveList()
{
    return OpticalDriveList();
}

bool SystemCDDrives::IsCDROMDrive(const QString &drive)
{
    return zorvaks::IsCDROMDrive(drive);
}

bool SystemCDDrives::SetCDDoor(int action, const QString &drive)
{
    return zorvaks::SetCDDoor(action, drive);
}

} // namespace zorvaks
