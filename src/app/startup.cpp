#include "app/startup.h"
#include "app/programstart.h"
#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "core/debugstop.h"
#include "core/mainwindow.h"
#include "core/upperlayers.h"
#include "corewindows/corewindows.h"
#include "corewindows/frmdatabase.h"
#include "disclookup/frmimportdiscid.h"
#include "disclookup/frmimporttracks.h"
#include "disclookup/upcentry.h"
#include "dvd/dvdwindows.h"
#include "framework/backgroundread.h"
#include "framework/windowseams.h"
#include "platform/qtmessages.h"
#include "recordings/frmcreatecd.h"
#include "recordings/frmcreatetape.h"
#include "recordings/mp3directorieswindow.h"
#include "reports/frmreports.h"
#include "reports/modprintreports.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace zorvaks {

namespace {

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// For the start-up tests: ZORVAKS_EXIT_WHEN_SHOWN=1 reports the shown main window and ends;
// =activation reports it, minimises it and ends once a later start has brought it back; =wait
// reports it and goes on running.
void exitWhenShownIfAsked()
{
    const QString mode = qEnvironmentVariable("ZORVAKS_EXIT_WHEN_SHOWN");
    if (mode.isEmpty())
        return;
    QTimer::singleShot(0, qApp, [mode] {
        QWidget *main = MainWindow().widget();
        report(QStringLiteral("main window shown: ") + main->windowTitle());
        report(QStringLiteral("folder: ") + gAppDir);
        if (mode == QLatin1String("wait"))
            return;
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

// With the same hook every message box is reported ("message: " and its text on one line) and
// answered with Cancel or No where it has one, else with its default button, and every modal window is
// reported ("window: " and its name) and closed, so that a test sees how a start-up ends.
class ReportingMessages : public QtMessages {
public:
    int msgBox(const QString &text, int style, const QString &) override
    {
        report(QStringLiteral("message: ") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")));
        const QList<int> buttons = buttonsOfStyle(style);
        for (const int refusal : {int(vbCancel), int(vbNo)})
            if (buttons.contains(refusal))
                return refusal;
        return defaultAnswerOfStyle(style);
    }
    std::optional<QString> inputBox(const QString &prompt, const QString &, const QString &) override
    {
        report(QStringLiteral("input: ") + prompt);
        return std::nullopt;
    }
};

void reportBoxesIfAsked()
{
    if (qEnvironmentVariable("ZORVAKS_EXIT_WHEN_SHOWN").isEmpty())
        return;
    static ReportingMessages reporting;
    setMessages(&reporting);
    auto *closer = new QTimer(qApp);
    QObject::connect(closer, &QTimer::timeout, qApp, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            report(QStringLiteral("window: ") + modal->objectName());
            modal->close();
        }
    });
    closer->start(100);
}

// The event loop has returned: main() is about to destroy the application object, and the
// database drivers go with the program's statics after it. A list still read from the server would
// go on inside the driver meanwhile and crash there, so every reading is broken off and waited for
// first. One that does not end (a statement that ODBC cannot break off) is left behind by ending
// the process at once, without the destructors that would pull the driver from under it.
void finishReadsBeforeTheEnd(int exitCode)
{
    if (FinishBackgroundReads())
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace

void ConnectWindowSeams()
{
    WindowSeams &seams = windowSeams();
    seams.reportMenu = ShowReportMenuWindow;
    seams.printReport = PrintReports;
    seams.dvdFile = ShowDVDWindow;
    seams.vendors = ShowVendorsWindow;
    seams.createTape = ShowCreateTape;
    seams.createCD = ShowCreateCD;
    seams.mp3Directories = ShowMP3DirectoriesWindow;
    seams.importTracks = mnuImport_Click;
    seams.recordDiscIDs = mnuDiscIDs_Click;
    seams.captureDiscID = mnuDiscID_Click;
    seams.upcLeft = txtUPCCode_LostFocus;
    seams.upcTyped = ProcessUPCCode;
    seams.offerDiscLookup = OfferDiscLookup;
}

void NameApplication()
{
    QApplication::setApplicationName(QStringLiteral("zorvaks"));
    QApplication::setOrganizationName(QStringLiteral("zorvaks"));
}

void ConnectSubsystems()
{
    RegisterMainMenu();
    // What the windows of one part open or run in another.
    ConnectWindowSeams();
    RegisterCoreWindows();
    upperLayers().showDatabaseWindow = ShowDatabaseWindow;
    upperLayers().showStatus = ShowCoreStatus;
}

int RunProgram(QApplication &app)
{
    if (QCoreApplication::arguments().contains(QStringLiteral("--debug-stop")))
        SetDebugStopEnabled(true);
    ConnectSubsystems();
    reportBoxesIfAsked();
    Main();
    exitWhenShownIfAsked();
    const int exitCode = app.exec();
    finishReadsBeforeTheEnd(exitCode);
    return exitCode;
}

} // namespace zorvaks
