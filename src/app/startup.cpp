#include "app/startup.h"
#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace zorvaks {

namespace {
// For the start-up smoke test: report the shown main window and end.
void exitWhenShownIfAsked()
{
    if (qEnvironmentVariableIsEmpty("ZORVAKS_EXIT_WHEN_SHOWN"))
        return;
    QTimer::singleShot(0, qApp, [] {
        std::printf("main window shown: %s\nfolder: %s\n", qPrintable(MainWindow().widget()->windowTitle()),
                    qPrintable(gAppDir));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
} // namespace

int RunProgram(QApplication &app)
{
    if (QCoreApplication::arguments().contains(QStringLiteral("--debug-stop")))
        SetDebugStopEnabled(true);
    RegisterMainMenu();
    // A failed step is logged and the start goes on; only a debug build or --debug-stop stops here.
    try {
        gReturnCode = InitAppGlobals();
    } catch (...) {
        NoteStartupFailure(QStringLiteral("InitAppGlobals"));
    }
    if (DebugStopActive())
        DebugStop(QStringLiteral("MAIN"));
    try {
        SplitCompanyName();
    } catch (...) {
        NoteStartupFailure(QStringLiteral("SplitCompanyName"));
    }
    MainWindow().showMainWindow();
    exitWhenShownIfAsked();
    return app.exec();
}

} // namespace zorvaks
