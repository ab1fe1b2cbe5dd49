#include "app/startup.h"
#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"
#include "core/versiongate.h"
#include "corewindows/corewindows.h"
#include "corewindows/frmdatabase.h"
#include "corewindows/programstart.h"
#include "framework/artwork.h"
#include "framework/windowsetup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace zorvaks {

namespace {

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// For the start-up tests: ZORVAKS_EXIT_WHEN_SHOWN=1 reports the shown main window and ends;
// =activation reports it, minimises it and ends once a later start has brought it back.
void exitWhenShownIfAsked()
{
    const QString mode = qEnvironmentVariable("ZORVAKS_EXIT_WHEN_SHOWN");
    if (mode.isEmpty())
        return;
    QTimer::singleShot(0, qApp, [mode] {
        QWidget *main = MainWindow().widget();
        report(QStringLiteral("main window shown: ") + main->windowTitle());
        report(QStringLiteral("folder: ") + gAppDir);
        if (mode != QLatin1String("activation")) {
            QCoreApplication::exit(0);
            return;
        }
        main->showMinimized();
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, qApp, [main] {
            if (main->isMinimized() || !main->isVisible())
                return;
            report(QStringLiteral("main window activated"));
            QCoreApplication::exit(0);
        });
        poll->start(50);
        report(QStringLiteral("waiting for activation"));
    });
}

} // namespace

int RunProgram(QApplication &app)
{
    if (QCoreApplication::arguments().contains(QStringLiteral("--debug-stop")))
        SetDebugStopEnabled(true);
    RegisterMainMenu();
    // The start-up steps that the window framework owns.
    upperLayers().SetHelpFile = SetHelpFile;
    upperLayers().LoadGraphicFiles = LoadGraphicFiles;
    RegisterCoreWindows();
    upperLayers().TestDatabaseStatus = [] { TestDatabaseStatus(); };
    // The catalogue connection, its opening and the database window.
    upperLayers().rtnOpenDatabase = rtnOpenDatabase;
    upperLayers().showDatabaseWindow = ShowDatabaseWindow;
    upperLayers().GetDefaultDatabase = GetDefaultDatabase;
    upperLayers().ParseDBConnect = ParseDBConnect;
    upperLayers().SetSQLGlobals = [] { SetSQLGlobals(); };
    Main();
    exitWhenShownIfAsked();
    return app.exec();
}

} // namespace zorvaks
