#pragma once
// What the two windows that read discs share (the track import and the disc-ID recording window):
// the drive list with the drive chosen last (UField0), the read time-out box, the import button,
// the message label, their menus, the disc reader and the drive check before a read. Both are
// modal and hide the main window while they are up.
#include "disclookup/cddb.h"
#include "framework/filehelpmenus.h"
#include "framework/windowbase.h"

#include <array>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace zorvaks {

class CDDrives;
class IMainWindow;

class DiscDriveWindow : public DialogBase, public FileHelpMenus {
    Q_OBJECT
public:
    ~DiscDriveWindow() override;

    // False when the load found no drive and the window returned at once.
    bool Loaded() const { return m_loaded; }

    QGroupBox *fraImport = nullptr;
    std::array<QLabel *, 5> label1{}; // elements 0 and 4
    QComboBox *cboDrv = nullptr;
    QLabel *lblTimeout = nullptr;
    QLineEdit *txtTimeout = nullptr;
    QLabel *lblSeconds = nullptr;
    QPushButton *cmdImport = nullptr;
    QLabel *lblMsg = nullptr;
    QLineEdit *txtDataSource = nullptr;
    QToolBar *Toolbar1 = nullptr;
    StatusBar *StatusBar1 = nullptr;

    QMenuBar *menuBar = nullptr;

    // The disc object; the window's reads go through it.
    CDDB cCDDB;

    // Selecting a drive: a CD drive becomes the reader's device and the saved drive.
    void cboDrv_Change();
    // The import button.
    virtual void cmdImport_Click() = 0;
    void mnuReturn_Click();
    void txtTimeout_Change();

protected:
    DiscDriveWindow(IMainWindow &mainWindow, const QString &name, const QString &caption, const QString &importCaption,
                    QWidget *parent);

    // The common load: title, field rules, set-up (toolbar of the mask), the drive list. False
    // after "No interfaces found.", when the window has returned, and after the control file's
    // refusal of the rules, told, when the window is not to be shown.
    bool loadDrives(int toolbarMask);
    // The end of the load: the reader's time-out from the box, the main window hidden, the
    // window's explanation shown.
    void finishLoad(const QString &explanation);
    // Selects each entry in turn, as the user would, up to the one of the saved drive.
    void selectSavedDrive();
    // The import button's drive check: the drive text of the selected entry, or nothing after
    // the warning that it is no CD drive.
    std::optional<QString> checkedDrive();
    // One read of the disc; the button shows the cancel caption meanwhile when asked to. False
    // when it failed.
    bool readDisc(bool buttonCancels);
    void readFailed();
    bool isCancelCaption() const;

    bool returnStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The frame's grid, for controls of one window alone.
    QGridLayout *importGrid = nullptr;
    IMainWindow &m_main;
    CDDrives &cDrives;
    QString mDevice;
    bool mCancel = false;
    bool m_loaded = false;
    // The window was asked to return while a read ran: it returns once the read has stopped.
    bool m_returnAfterRead = false;

private:
    void buildControls();
    void buildMenus();

    QString m_importCaption;
};

} // namespace zorvaks
