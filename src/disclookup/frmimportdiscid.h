#pragma once
// The disc-ID recording window: goes through catalogued albums that have a UPC code, asks for
// each one's CD in the drive, reads its disc identifier and records it in the album and in the
// on-line cross-reference. Either every album without a disc identifier, or the main window's
// current album (and the albums sharing its UPC). Modal; the main window is hidden while it is up.
#include "disclookup/discdrivewindow.h"

namespace zorvaks {

class frmImportDiscID : public DiscDriveWindow {
    Q_OBJECT
public:
    explicit frmImportDiscID(IMainWindow &mainWindow, QWidget *parent = nullptr);

    // "Y": the current album only.
    QLineEdit *txtCurrentCD = nullptr;
    // Never shown.
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdSkip = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The window becomes the user's again: the saved drive and the mode from txtCurrentCD.
    void Form_Activate();
    // Records the disc identifiers, album by album.
    void cmdImport_Click() override;
    void mnuPrint_Click();

private:
    void Form_Load();
    void setMode();
    void Toolbar1_ButtonClick(QAction *button);

    bool mCurrentCDOnly = false;
    bool m_passRunning = false;
};

// The main window's Tools items "Record Missing DiscIDs" (every album without a disc identifier)
// and "Capture DiscID for current CD"; they return when the window has closed.
void mnuDiscIDs_Click(IMainWindow &mainWindow);
void mnuDiscID_Click(IMainWindow &mainWindow);

} // namespace zorvaks
