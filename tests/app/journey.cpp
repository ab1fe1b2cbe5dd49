/*
 * Starts the program inside a test on the folder's own catalogue and takes it down again. start()
 * fills the catalogue with the fixture albums, stores its connection and runs the program's
 * start-up to the main window. The destructor resets the globals this fills, so the next journey
 * in the same process starts clean. window() and changeTitleAndSave() need a start() that showed
 * the main window.
 */
#include "journey.h"
#include "app/programstart.h"
#include "app/startup.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenuwindows.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "mainmenufixture.h"
#include "opencatalogue.h"
#include "platform/messages.h"
#include "reports/modreports.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace zorvaks::test {

ProgramJourney::~ProgramJourney()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        top->close();
    if (MainWindowLoaded())
        delete MainWindow().widget();
    // Deletions posted while the windows closed run now, before the globals they may use are reset
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetReportMenu({});
    ResetMainMenuWindows();
    ResetUpperLayers();
    ResetCatalogueDatabase();
    gControlDB.reset();
    ResetSqlDialect();
}

QString ProgramJourney::catalogue() const
{
    return folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
}

QString ProgramJourney::connectString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + catalogue();
}

bool ProgramJourney::start(QFileDevice::Permissions catalogueModes)
{
    gProgramVersion = FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION);
    // The per-user settings the start-up writes stay inside the test's folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    ResetFrameworkGlobals();
    gFrameworkPauses = {0, 0};
    QDir(folder.path()).mkdir(QStringLiteral("Graphics"));
    OpenCatalogueConnection(connectString());
    AddFixtureAlbums(folder.path());
    // The catalogue is closed again so that the start-up opens it itself, through the stored
    // connection.
    CloseCatalogue();
    QString error;
    if (!StoreConnection(folder.filePath(QStringLiteral("zorvaks.CFG")), 2, connectString(), &error)) {
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return false;
    }
    // The modes are set after the fixture albums are written, so even a read-only mode leaves a
    // filled catalogue.
    if (catalogueModes && !QFile::setPermissions(catalogue(), catalogueModes))
        return false;
    ConnectSubsystems();
    OpenCatalogueAndShowMainWindow();
    // A debug-mode start counts as not shown, even when the main window is visible.
    const bool shown = !gDebugMode && MainWindowLoaded() && window().isVisible();
    if (!shown)
        QTest::qFail("the start-up did not show the main window (see zorvaks.log)", __FILE__, __LINE__);
    return shown;
}

MainMenu &ProgramJourney::window()
{
    return *qobject_cast<MainMenu *>(MainWindow().widget());
}

void ProgramJourney::changeTitleAndSave(const QString &title)
{
    MainMenu &w = window();
    w.cdInformation()->txtTitle->setText(title);
    markChanged(w);
    // Earlier boxes and answers are dropped first, so the single No goes to the save's disc
    // question.
    messages.clear();
    messages.answer(vbNo); // no disc to read now
    w.mnuSave_Click();
}

} // namespace zorvaks::test
