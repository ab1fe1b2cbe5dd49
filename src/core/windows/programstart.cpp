/*
 * Runs the program's start in a fixed order. Application globals and the maker word come first,
 * then the splash window and the hourglass, the field colours, the control database, graphics, the
 * network database and the main window. Last, the hourglass goes off and the splash is unloaded.
 * Every step except the control database runs through RunStartupStep.
 */
#include "core/windows/programstart.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/fieldcolours.h"
#include "core/mainwindow.h"
#include "core/startup.h"
#include "core/startupdeps.h"
#include "core/startupsteps.h"
#include "core/windows/splashscreen.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QLabel>
#include <QPointer>

namespace zorvaks {

void Main()
{
    RunStartupStep([] { gReturnCode = InitAppGlobals(); });
    if (gDebugMode)
        startupdeps::debugStop();
    // The maker word names the registry path and titles windows from the first window set-up on.
    RunStartupStep([] { SplitCompanyName(); });

    // A guarded pointer, because the splash deletes itself when closed; the later steps then see
    // null instead of a dangling window.
    QPointer<SplashScreen> splash;
    RunStartupStep([&] {
        splash = new SplashScreen;
        splash->SubTitle->setText(gProgramTitle + u' ');
    });
    RunStartupStep([] { SetHourglass(true); });
    RunStartupStep([&] {
        if (splash)
            splash->show();
        DoEvents();
    });
    RunStartupStep([] {
        gLockedFieldColor = 0xE6D8C1;
        gEditableFieldColor = 0xFFFFFF;
        gHighlightFieldColor = 0xC0FFFF;
    });
    // Opened outside RunStartupStep: a non-zero result and a thrown error both end in
    // startupdeps::fail under "MAIN", and the thrown one first switches debug mode on.
    try {
        if (OpenControlDatabase() != 0)
            startupdeps::fail(QStringLiteral("MAIN"), VbError(0, QString()));
    } catch (const VbError &error) {
        gDebugMode = true;
        startupdeps::fail(QStringLiteral("MAIN"), error);
    }
    RunStartupStep([] { startupSteps().LoadGraphicFiles(); });
    RunStartupStep([] { gReturnCode = rtnOpenNetworkDatabase(); });
    RunStartupStep([] { MainWindow().showMainWindow(); });
    RunStartupStep([] { DoEvents(); });
    RunStartupStep([] { SetHourglass(false); });
    RunStartupStep([&] { windows().unload(splash); });
}

} // namespace zorvaks
