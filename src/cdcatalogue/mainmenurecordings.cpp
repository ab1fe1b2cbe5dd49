#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/fatalerror.h"
#include "framework/dialogresults.h"
#include "framework/windowseams.h"

// The Tools menu's tape and LP copy windows; both hide this window until they return.

namespace zorvaks {

void MainMenu::mnuCreateTape_Click()
{
    openWindow(QStringLiteral("mnuCreateTape_Click"), [&] {
        gCurrentCDNumber = cdPage->cdNumber();
        OpenSeam(windowSeams().createTape, QStringLiteral("Create a Tape from this CD"),
                 static_cast<IMainWindow &>(*this), TapeAlbum{cdPage->title(), cdPage->composer()});
    });
}

void MainMenu::mnuCreateCD_Click()
{
    openWindow(QStringLiteral("mnuCreateCD_Click"), [&] {
        OpenSeam(windowSeams().createCD, QStringLiteral("Create a CD from an LP"), static_cast<IMainWindow &>(*this));
    });
}

} // namespace zorvaks
