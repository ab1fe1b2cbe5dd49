#pragma once
// The UPC box of the main window's CD page: what a typed UPC turns into when the box is left
// (EAN-13 and UPC-A forms, the album's CD number and label from it, the on-line record and the
// look-up offer), and the refusal of a UPC another album already has. The page is reached
// through UPCEntryPage, so that this logic holds no widget.
#include <QString>

namespace zorvaks {

// The CD page as the UPC entry reads and changes it.
class UPCEntryPage {
public:
    virtual ~UPCEntryPage() = default;
    virtual QString upcCode() const = 0;
    // Replaces the box's text; the box's change handling runs as for typing.
    virtual void setUPCCode(const QString &text) = 0;
    virtual bool upcCodeLocked() const = 0;
    virtual void focusUPCCode() = 0;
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

// What an entry becomes by its length: a 13-character EAN whose second character is "0" loses
// that character (the UPC-A code behind it); entries longer than 13 characters are refused
// (empty, *refused true); anything else stays as typed.
QString NormalizeUPCEntry(const QString &entry, bool *refused = nullptr);

// The number of other albums that have the UPC. In Modify mode the album being changed (by
// its CD number) does not count.
int CatalogedUPCCount(const QString &upcCode, const QString &ownCDNumber = QString());

// The offer to fill the album from the web by its UPC: the on-line cross-reference, then freedb
// when the UPC is known there, else the track import. Leaving the UPC box of a new album and
// Modify of an album without tracks make it; they differ in one line of the not-found box.
enum class DiscLookupOffer { UPCEntry, Modify };
void OfferDiscLookup(UPCEntryPage &page, const QString &upc, DiscLookupOffer from);

// Leaving the UPC box.
void txtUPCCode_LostFocus(UPCEntryPage &page);
// A 12-character UPC typed while the CD page is edited: refused when another album has it,
// else the import is offered.
void ProcessUPCCode(UPCEntryPage &page, const QString &upcCode);

} // namespace zorvaks
