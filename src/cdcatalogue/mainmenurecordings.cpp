#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/fatalerror.h"
#include "framework/dialogresults.h"
#include "recordings/frmcreatecd.h"
#include "recordings/frmcreatetape.h"

#include <QLineEdit>

// The Tools menu's tape and LP copy windows; both hide this window until they return.

namespace zorvaks {

void MainMenu::mnuCreateTape_Click()
{
    try {
        gCurrentCDNumber = cdPage->cdNumber();
        ShowCreateTape(*this, {cdPage->txtTitle->text(), cdPage->txtCompSort->text()});
    } catch (...) {
        ReportFatalError(WindowLocation(this, QStringLiteral("mnuCreateTape_Click")));
    }
}

void MainMenu::mnuCreateCD_Click()
{
    try {
        ShowCreateCD(*this);
    } catch (...) {
        ReportFatalError(WindowLocation(this, QStringLiteral("mnuCreateCD_Click")));
    }
}

} // namespace zorvaks
