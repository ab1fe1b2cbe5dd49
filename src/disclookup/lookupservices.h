#pragma once
// What the drive windows and the UPC entry reach outside the program: the CD drives, the disc
// reader and the on-line UPC cross-reference. The program uses its own; tests install stand-ins.
#include <QString>
#include <functional>
#include <memory>

namespace zorvaks {

class CDDrives;
class DiscReader;

struct LookupServices {
    std::shared_ptr<CDDrives> drives;
    std::shared_ptr<DiscReader> reader;
    // Mode 0 looks a UPC up (its disc identifier, "" when unknown); mode 1 records a pair.
    std::function<QString(int mode, const QString &upcCode, const QString &discId)> crossReference;
};

// Installs stand-ins; members left empty use the program's own. An empty set restores them all.
void SetLookupServices(LookupServices services);

CDDrives &LookupDrives();
std::shared_ptr<DiscReader> LookupDiscReader();
QString LookUpCrossReference(int mode, const QString &upcCode, const QString &discId);

} // namespace zorvaks
