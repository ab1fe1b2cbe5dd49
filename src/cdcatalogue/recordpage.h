#pragma once
// One page of the main window as the window's record commands see it. The window runs the
// commands of each page (one RecordCommands per page); the page clears, fills and shows its own
// fields, writes them as its row and deletes that row. The few things a page needs of the window
// it asks of its host; what follows a page's display elsewhere hangs on the page's signals.
#include "framework/recordcommands.h"

#include <QString>

class QComboBox;
class QVariant;
class QWidget;

namespace zorvaks {

class CDPage;
struct RowValues;

// The services of the main window that its pages use.
class PageHost {
public:
    // The window whose field rules the pages' fields follow.
    virtual QWidget *form() = 0;
    // Shows the current record of a page (the window's display of it).
    virtual void showPage(int slot) = 0;
    // The album on display: its number and UPC code as read.
    virtual QString albumNumber() const = 0;
    virtual QString albumUPCCode() const = 0;
    // The album's tracks read again, with what the window does before (the import of a rip's
    // missing discs) and after (the import offer of its menu).
    virtual void loadAlbumTracks() = 0;

protected:
    ~PageHost() = default;
};

class RecordPage : public RecordFields {
public:
    virtual ~RecordPage() = default;
    // The window the page is on, and the CD page, whose album the rows of every page belong to.
    void attach(PageHost &host, CDPage &album)
    {
        m_host = &host;
        m_album = &album;
    }

    // RecordFields: the window's form and display, the album's check of a save on any page (its
    // UPC code), the message for a key in use, and the page's number in the location of a failed
    // display.
    QWidget *form() override { return host().form(); }
    void DisplayFields() override { host().showPage(slot()); }
    bool acceptsEntries() override;
    void duplicateRefused() override;
    QString location(const QString &procedure) override;

protected:
    PageHost &host() const { return *m_host; }
    CDPage &album() const { return *m_album; }
    // True (after a beep and a message, the refused field focused) when the row was refused.
    bool refused(const RowValues &row);
    // Writes the fields as the page's row unless it is refused (already told); false then.
    bool writePageRow(bool isNew, const RowValues &row, const std::function<void()> &alsoWritten = {});

private:
    PageHost *m_host = nullptr;
    CDPage *m_album = nullptr;
};

// The selected item's key; Null when nothing is selected.
QVariant SelectedKey(const QComboBox *combo);

} // namespace zorvaks
