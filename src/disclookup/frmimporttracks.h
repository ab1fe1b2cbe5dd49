#pragma once
// The track import window: reads the disc identifier of the audio CD in the chosen drive and has
// the freedb look-up fill the album shown in the main window with it. Opened by the main window's
// import command (mnuImport_Click), modal; the main window is hidden while it is up.
#include "disclookup/cddb.h"
#include "framework/windowbase.h"

#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace zorvaks {

class CDDrives;
class IMainWindow;

class frmImportTracks : public DialogBase {
    Q_OBJECT
public:
    explicit frmImportTracks(IMainWindow &mainWindow, QWidget *parent = nullptr);
    ~frmImportTracks() override;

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
    QMenu *mnuFile = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuModify = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuCancel = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuReturn = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuAbout = nullptr;

    // The disc object; the window's reads go through it.
    CDDB cCDDB;

    void cboDrv_Change();
    void cmdImport_Click();
    void mnuReturn_Click();
    void txtTimeout_Change();

protected:
    bool returnStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void Form_Load();
    void ImportData();
    // One read of the disc with the button as its cancel; false when it failed.
    bool readDisc();
    void readFailed();
    bool isCancelCaption() const;

    IMainWindow &m_main;
    CDDrives &cDrives;
    QString mDevice;
    bool mCancel = false;
    bool m_loaded = false;
    // The window was asked to return while a read ran: it returns once the read has stopped.
    bool m_returnAfterRead = false;
};

// The main window's import command (its menu item and its button "Import Titles From Web"):
// returns when the track import window has closed.
void mnuImport_Click(IMainWindow &mainWindow);

} // namespace zorvaks
