#pragma once
// What the disc lookup reaches outside the program: the CD drives, the disc reader, the freedb
// look-up and the on-line UPC cross-reference. The program uses its own; tests install stand-ins.
#include <QString>
#include <functional>
#include <memory>

namespace zorvaks {

class CDDrives;
class DiscReader;

struct LookupServices {
    std::shared_ptr<CDDrives> drives;
    std::shared_ptr<DiscReader> reader;
    // The disc identifier's entry imported from freedb into the main window: the identifier of
    // the imported entry, "" when nothing was imported.
    std::function<QString(const QString &discId)> freeDBEntry;
    // Mode 0 looks a UPC up (its disc identifier, "" when unknown); mode 1 records a pair.
    std::function<QString(int mode, const QString &upcCode, const QString &discId)> crossReference;
};

// Installs stand-ins; members left empty use the program's own. An empty set restores them all.
void SetLookupServices(LookupServices services);

CDDrives &LookupDrives();
std::shared_ptr<DiscReader> LookupDiscReader();
QString LookUpFreeDBEntry(const QString &discId);
QString LookUpCrossReference(int mode, const QString &upcCode, const QString &discId);

} // namespace zorvaks
