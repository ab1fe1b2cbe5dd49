#pragma once
// What the disc look-up needs of the main window: its transfer control, the album's CD number and
// UPC code, and the album boxes of its CD page that an imported entry fills. The main window
// implements it and registers itself; tests register a fake.
#include <QString>

namespace zorvaks {

class Inet;

// The values an imported freedb entry puts into the CD page, as the page shows them.
struct AlbumBoxes {
    QString title;       // txtTitle
    QString artist;      // txtCompSort ("" empties it)
    QString tracks;      // txtTracks
    QString totalTime;   // txtTotalTime(0)
    QString releaseDate; // txtReleaseDate
    QString discId;      // txtDiscID
};

class DiscLookupHost {
public:
    virtual ~DiscLookupHost() = default;
    // The window's Internet transfer control Inet1.
    virtual Inet &lookupInet() = 0;
    // The texts of txtCDNumber and txtUPCCode.
    virtual QString cdNumber() const = 0;
    virtual QString upcCode() const = 0;
    virtual void setAlbumBoxes(const AlbumBoxes &boxes) = 0;
    // Selects the category combo's item whose key is typeId (none for -1) without marking the
    // album changed, as SetComboElement does for the CD page; returns its answer.
    virtual int selectCategory(int typeId) = 0;
};

// The window the look-up works for; nullptr until one registers.
DiscLookupHost *discLookupHost();
// Registers the window (not owned); nullptr when it goes.
void SetDiscLookupHost(DiscLookupHost *host);

} // namespace zorvaks
