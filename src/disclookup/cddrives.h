#pragma once
// The drive object of the windows that read discs: the machine's optical drives as drive list
// entries ("<device> [<label>]"), which of them is a CD drive, its device, and its tray.
#include <QString>
#include <QStringList>

namespace zorvaks {

class CDDrives {
public:
    virtual ~CDDrives() = default;

    virtual QStringList DriveList() = 0;
    // The drive functions, by the drive text of an entry (its device).
    virtual bool IsCDROMDrive(const QString &drive) = 0;
    virtual bool SetCDDoor(int action, const QString &drive) = 0;

    // True when the machine has a drive to read discs from.
    bool FindInterfaces() { return !DriveList().isEmpty(); }
    bool IsCDDrive(const QString &entry) { return IsCDROMDrive(DeviceOf(entry)); }
    // The device of an entry: the beginning of its text, so that a saved device finds its entry.
    static QString DeviceOf(const QString &entry);
};

// The machine's own drives.
class SystemCDDrives : public CDDrives {
public:
    QStringList DriveList() override;
    bool IsCDROMDrive(const QString &drive) override;
    bool SetCDDoor(int action, const QString &drive) override;
};

} // namespace zorvaks
