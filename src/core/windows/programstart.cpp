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

namespace {
// A failing step marks the run for debugging; the start goes on with the next step.
template <typename Step>
void runStep(Step step)
{
    try {
        step();
    } catch (const VbError &) {
        gDebugMode = true;
    }
}
} // namespace

void Main()
{
    runStep([] { gReturnCode = InitAppGlobals(); });
    if (gDebugMode)
        startupdeps::debugStop();
    // The maker word names the registry path and titles windows from the first window set-up on.
    runStep([] { SplitCompanyName(); });

    QPointer<SplashScreen> splash;
    runStep([&] {
        splash = new SplashScreen;
        splash->SubTitle->setText(gProgramTitle + u' ');
    });
    runStep([] { SetHourglass(true); });
    runStep([&] {
        if (splash)
            splash->show();
        DoEvents();
    });
    runStep([] {
        gLockedFieldColor = 0xE6D8C1;
        gEditableFieldColor = 0xFFFFFF;
        gHighlightFieldColor = 0xC0FFFF;
    });
    try {
        if (OpenControlDatabase() != 0)
            startupdeps::fail(QStringLiteral("MAIN"), VbError(0, QString()));
    } catch (const VbError &error) {
        gDebugMode = true;
        startupdeps::fail(QStringLiteral("MAIN"), error);
    }
    runStep([] { startupSteps().LoadGraphicFiles(); });
    runStep([] { gReturnCode = rtnOpenNetworkDatabase(); });
    runStep([] { MainWindow().showMainWindow(); });
    runStep([] { DoEvents(); });
    runStep([] { SetHourglass(false); });
    runStep([&] { windows().unload(splash); });
}

} // namespace zorvaks
