#include "cdcatalogue/mainmenu.h"
#include "framework/dialogresults.h"
#include "framework/windowseams.h"

namespace zorvaks {

void MainMenu::mnuPrint_Click()
{
    // The cassette liner asks for its tape when chosen from here.
    gCurrentTapeNumber.clear();
    returnFromWindow([this] {
        QString name = objectName();
        ShowReportMenu(name);
    });
}

} // namespace zorvaks
