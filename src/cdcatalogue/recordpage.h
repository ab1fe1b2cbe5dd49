#pragma once
// One page of the main window as the window's record commands see it. The window keeps each
// page's mode, bookmark and field rules and runs the commands; the page clears, fills and shows
// its own fields, writes them as its row and removes that row. What lies beyond the page (the
// header, the album's tracks and purchase row, the cover, the disc look-up) the page asks of its
// host, the window.
#include <QString>
#include <functional>

class QWidget;

namespace zorvaks {

struct AlbumFields;
class Recordset;
struct RowValues;

// The services of the main window that its pages use.
class PageHost {
public:
    // The window whose field rules the pages' fields follow.
    virtual QWidget *form() = 0;
    // The album on display: its number and UPC code as read.
    virtual QString albumNumber() const = 0;
    virtual QString albumUPCCode() const = 0;
    // True (after a beep and a message, the refused field focused) when the row was refused.
    virtual bool refused(const RowValues &row) = 0;
    // Reports a key already in use.
    virtual void duplicateRefused() = 0;
    // Writes one row; false after a key in use was refused.
    virtual bool writeRow(Recordset &records, const RowValues &row, bool isNew,
                          const std::function<void()> &alsoWritten = {}) = 0;
    // The CD page's window-level parts: an album shown, the offers made once it is, the look-up
    // of Modify, the read of the disc.
    virtual void albumShown(const AlbumFields &album) = 0;
    virtual void albumOffers() = 0;
    virtual void modifyLookup() = 0;
    virtual void importFromDisc() = 0;
    // The tracks page's: the album's tracks read again, the player set up for them.
    virtual void loadAlbumTracks() = 0;
    virtual void setUpPlayer() = 0;

protected:
    ~PageHost() = default;
};

class RecordPage {
public:
    virtual ~RecordPage() = default;
    void attach(PageHost &host) { m_host = &host; }

    // The page's recordset.
    virtual Recordset *records() const = 0;
    // Clears the fields for New; the field that takes the focus, if any.
    virtual QWidget *clearForNew() = 0;
    // Puts the current record in Modify mode (or beeps when there is none to modify).
    virtual void beginModify() = 0;
    // Fills the fields from the current record; throws while there is none.
    virtual void display(int &slot) = 0;
    // The page left blank: no current record.
    virtual void showEmpty() {}
    // The record shown and its fields in view mode.
    virtual void shown() {}
    // Writes the fields as the page's row; false when refused (already reported).
    virtual bool write() = 0;
    // Deletes the current record after the user agreed.
    virtual void remove() = 0;

protected:
    PageHost &host() const { return *m_host; }

private:
    PageHost *m_host = nullptr;
};

} // namespace zorvaks

class QComboBox;
class QVariant;

namespace zorvaks {

// The bookmark of the recordset's current row; none when it has no current row.
QVariant CurrentBookmark(Recordset *records);
// The selected item's key; Null when nothing is selected.
QVariant SelectedKey(const QComboBox *combo);

} // namespace zorvaks
