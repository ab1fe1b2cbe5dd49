#include "app/programstart.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/runlog.h"
#include "core/startup.h"
#include "corewindows/splashscreen.h"
#include "disclookup/lookupsettings.h"
#include "framework/artwork.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/qtbuild.h"
#include "platform/windowservice.h"

#include <QLabel>
#include <QPointer>

namespace zorvaks {

namespace {
// The start-up's splash window while it is up.
QPointer<SplashScreen> g_splash;
} // namespace

void ShowCoreStatus(const QString &text)
{
    // Until another window is set up after it, a status text of the start-up (a catalogue that is
    // busy) shows on the splash.
    if (g_splash && LastWindowSetUp() == g_splash) {
        g_splash->StatusBar1->setVisible(!text.isEmpty());
        ShowStatus(g_splash, text);
        return;
    }
    ShowStatusOnUsersWindow(text);
}

void OpenCatalogueAndShowMainWindow()
{
    RunStartupStep(QStringLiteral("FieldColors"), [] { SetFieldColors(); });
    // OpenControlDatabase reads the settings row and prepares the catalogue connection it names
    // (or the local default catalogue); it reports its own errors and ends the program. Only a
    // result other than 0 (or an error escaping it) is this routine's to report.
    try {
        if (OpenControlDatabase() != 0)
            ReportFatalError(QStringLiteral("MAIN"), ErrorDetails());
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        NoteStartupFailure(QStringLiteral("OpenControlDatabase"));
        ReportFatalError(QStringLiteral("MAIN"));
    }
    RunStartupStep(QStringLiteral("LoadGraphicFiles"), [] { LoadGraphicFiles(); });
    RunStartupStep(QStringLiteral("rtnOpenNetworkDatabase"), [] { gReturnCode = rtnOpenNetworkDatabase(); });
    RunStartupStep(QStringLiteral("MainMenu.Show"), [] { MainWindow().showMainWindow(); });
}

void Main()
{
    RunStartupStep(QStringLiteral("InitAppGlobals"), [] { gReturnCode = InitAppGlobals(); });
    // A copy already running takes over; this one ends here, before it shows or writes anything.
    RunStartupStep(QStringLiteral("ActivatePrevInstance"), [] {
        ActivatePrevInstance();
        ListenForLaterCopies();
    });
    RunStartupStep(QStringLiteral("SetHelpFile"), [] { SetHelpFile(); });
    if (DebugStopActive())
        DebugStop(QStringLiteral("MAIN"));
    // The maker word names the registry path and titles windows from the first window set-up on.
    RunStartupStep(QStringLiteral("SplitCompanyName"), [] { SplitCompanyName(); });

    // Support reads first that the program runs on a Qt it was not built for, before anything that
    // may come of it.
    if (!RunningOnBuildQt())
        WriteLog(QStringLiteral("Running on Qt ") + QString::fromLatin1(qVersion()) +
                 QStringLiteral(", built on Qt " QT_VERSION_STR));

    QPointer<SplashScreen> splash;
    RunStartupStep(QStringLiteral("SplashScreen"), [&] {
        splash = new SplashScreen;
        splash->SubTitle->setText(gProgramTitle + u' ');
    });
    RunStartupStep(QStringLiteral("Hourglass"), [] { SetHourglass(true); });
    RunStartupStep(QStringLiteral("SplashScreen.Show"), [&] {
        if (splash)
            splash->show();
        DoEvents();
    });
    g_splash = splash;
    OpenCatalogueAndShowMainWindow();
    RunStartupStep(QStringLiteral("DoEvents"), [] { DoEvents(); });
    RunStartupStep(QStringLiteral("Hourglass"), [] { SetHourglass(false); });
    RunStartupStep(QStringLiteral("SplashScreen.Unload"), [&] { windows().unload(splash); });
    // The cross-reference settings hold a password: others lose their rights to them at once, not
    // only at the first look-up.
    KeepCrossRefSettingsPrivate();
}

} // namespace zorvaks
