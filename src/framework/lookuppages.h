#pragma once
// The main window as the disc look-up and the UPC entry see it: its transfer control, the album
// boxes of its CD page that an imported freedb entry fills, and the UPC box. The main window
// implements them; the look-up (src/disclookup) works through them and holds no widget of it.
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

// The CD page as the UPC entry reads and changes it.
class UPCEntryPage {
public:
    virtual ~UPCEntryPage() = default;
    virtual QString upcCode() const = 0;
    // Replaces the box's text; the box's change handling runs as for typing.
    virtual void setUPCCode(const QString &text) = 0;
    virtual bool upcCodeLocked() const = 0;
    virtual void focusUPCCode() = 0;
    // For the leave of the UPC box: CatalogueRefusalsTold() when the user came into the box. Its
    // typing and its leave are one command, which tells a refusal of the catalogue once.
    virtual int refusalsToldOnEntry() const = 0;
    virtual QString cdNumber() const = 0;
    virtual void setCDNumber(const QString &text) = 0;
    // Locks the CD number box in the locked-field colour.
    virtual void lockCDNumber() = 0;
    virtual void focusTitle() = 0;
    virtual QString labelName() const = 0;
    virtual void setLabelName(const QString &text) = 0;
    virtual QString discID() const = 0;
    // The check mark of "Auto &Lookup CD on UPC Entry".
    virtual bool autoLookup() const = 0;
    // The UPC's manufacturer has no label yet: Save records the label typed for it.
    virtual void setUnknownManufacturer() = 0;
    // Shows (or hides) and enables (or disables) the button "Import Titles From Web".
    virtual void setImportButton(bool visible, bool enabled) = 0;
    // Enables the import button and the import menu item.
    virtual void enableImport() = 0;
    // Runs the import button's Click; returns when the track import window has closed.
    virtual void runImport() = 0;
    virtual void showStatus(const QString &text) = 0;
};

// The offer to fill the album from the web by its UPC: the on-line cross-reference, then freedb
// when the UPC is known there, else the track import. Leaving the UPC box of a new album and
// Modify of an album without tracks make it; they differ in one line of the not-found box.
enum class DiscLookupOffer { UPCEntry, Modify };

} // namespace zorvaks
