#pragma once
// The track import window: reads the disc identifier of the audio CD in the chosen drive and has
// the freedb look-up fill the album shown in the main window with it. Opened by the main window's
// import command (mnuImport_Click), modal; the main window is hidden while it is up.
#include "disclookup/discdrivewindow.h"

namespace zorvaks {

class frmImportTracks : public DiscDriveWindow {
    Q_OBJECT
public:
    explicit frmImportTracks(IMainWindow &mainWindow, QWidget *parent = nullptr);

    // Reads the disc and imports its entry; pressed again during the read, it cancels the read.
    void cmdImport_Click() override;

private:
    void Form_Load();
    void ImportData();
};

// The main window's import command (its menu item and its button "Import Titles From Web"):
// returns when the track import window has closed.
void mnuImport_Click(IMainWindow &mainWindow);

} // namespace zorvaks
