#pragma once
// The CD drive as the windows that read discs use it: is a drive an optical one, and its tray.
// Drives are named by their device ("/dev/sr0"), the text of a drive list entry before its
// bracketed label.
#include <QString>

namespace zorvaks {

// True when the system reports the device as a CD (or DVD) drive; a missing device, a hard disk
// or anything that is no block device gives false.
bool IsCDROMDrive(const QString &drive);

enum CDDoorAction : int { CDDoorOpen = 1, CDDoorClose = 2 };
// Opens (1) or closes (2) the drive's tray and waits until it has moved. True for actions 1 and
// 2 whether or not the drive obeyed (a missing drive or one without a motorised tray stays as
// it is); false for any other action, which moves nothing.
bool SetCDDoor(int action, const QString &drive);

// What the kernel says of the disc in a drive.
enum class DiscStatus {
    NoDisc,      // no disc, or the tray is open
    NotReady,    // the drive is still spinning the disc up
    Audio,       // at least one audio track (audio or mixed disc)
    Data,        // data tracks only
    Unknown,     // the drive cannot tell (a blank disc, a drive that does not report)
};
// The status of the disc in the drive; throws DiscReadError naming the device when the device
// cannot be opened or is no CD drive.
DiscStatus DiscStatusOf(const QString &drive);

} // namespace zorvaks
