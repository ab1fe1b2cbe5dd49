#pragma once
// The main window's side of the disc look-up and the UPC entry: its transfer control, the album
// boxes of the CD page that a freedb entry fills, the UPC box's handlers and the import button.
// Registered with the look-up while the window lives.
#include "framework/lookuppages.h"

#include <QObject>

class QAction;

namespace zorvaks {

class MainMenu;

class MainMenuLookup : public QObject, public DiscLookupHost, public UPCEntryPage {
    Q_OBJECT
public:
    // autoLookup: the menu item that turns the look-up on a UPC entry on; import: the menu
    // item of the import, enabled with the page's button.
    MainMenuLookup(MainMenu &window, QAction *autoLookup, QAction *import);
    ~MainMenuLookup() override;

    // DiscLookupHost
    Inet &lookupInet() override;
    QString cdNumber() const override;
    QString upcCode() const override;
    void setAlbumBoxes(const AlbumBoxes &boxes) override;
    int selectCategory(int typeId) override;

    // UPCEntryPage
    void setUPCCode(const QString &text) override;
    bool upcCodeLocked() const override;
    void focusUPCCode() override;
    void setCDNumber(const QString &text) override;
    void lockCDNumber() override;
    void focusTitle() override;
    QString labelName() const override;
    void setLabelName(const QString &text) override;
    QString discID() const override;
    bool autoLookup() const override;
    void setUnknownManufacturer() override;
    void setImportButton(bool visible, bool enabled) override;
    void enableImport() override;
    void runImport() override;
    void showStatus(const QString &text) override;

protected:
    // Leaving the UPC box.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtUPCCode_Change(const QString &text);

    MainMenu &m_window;
    QAction *m_autoLookup;
    QAction *m_import;
};

} // namespace zorvaks
