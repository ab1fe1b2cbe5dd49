// The main window's commands of the import from the web and of the disc IDs.
#include "cdcatalogue/mainmenu.h"
#include "framework/windowseams.h"

namespace zorvaks {

void MainMenu::cmdImport_Click()
{
    mnuImport_Click();
}

void MainMenu::mnuImport_Click()
{
    OpenSeam(windowSeams().importTracks, QStringLiteral("Import Song Titles from Web"), static_cast<IMainWindow &>(*this));
}

void MainMenu::mnuDiscIDs_Click()
{
    OpenSeam(windowSeams().recordDiscIDs, QStringLiteral("Record Missing DiscIDs"), static_cast<IMainWindow &>(*this));
}

void MainMenu::mnuDiscID_Click()
{
    OpenSeam(windowSeams().captureDiscID, QStringLiteral("Capture DiscID for current CD"), static_cast<IMainWindow &>(*this));
}

} // namespace zorvaks
