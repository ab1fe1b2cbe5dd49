#include "core/startup.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/cataloguerefusal.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/programend.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "core/usersettings.h"
#include "core/versiongate.h"
#include "platform/messages.h"
#include "platform/singleinstance.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <memory>

namespace zorvaks {

QString gNDir;
QString gSDir;

namespace {

std::unique_ptr<SingleInstance> g_instance;

QString upToLastSlash(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

bool isNetworkPath(const QString &path)
{
    return path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("smb:"), Qt::CaseInsensitive);
}

// The running copy's main window comes to the front; before it exists, whatever window the
// start-up shows at the moment (the splash or the database window).
void comeToFront()
{
    if (MainWindowLoaded()) {
        BringToFront(MainWindow().widget());
        return;
    }
    for (QWidget *window : loadedWindowsNewestFirst()) {
        if (window->isVisible()) {
            BringToFront(window);
            return;
        }
    }
}

// The version gate of a start. A catalogue that refuses it since it opened (held by another
// program or user, damaged, its file gone, its server out of reach) leaves the version untested:
// the start says so once (the main window's load may have said it already), in the gate's own
// notice where it has one (a catalogue in use, one not there), and ends as the gate does when it
// cannot read the version.
void testDatabaseStatusAtStart(int refusalsToldBefore)
{
    try {
        TestDatabaseStatus();
    } catch (const VbError &error) {
        if (!IsCatalogueRefusal(error))
            throw;
        WriteLog(QStringLiteral("Database status not tested at this start: ") + error.description());
        if (CatalogueRefusalsTold() == refusalsToldBefore) {
            const QString notice = VersionGateNotice(error);
            if (!notice.isEmpty()) {
                Tell(notice, vbExclamation);
                NoteCatalogueRefusalTold();
            } else {
                TellCatalogueRefusal(error);
            }
        }
        EndProgramOrderly();
    }
}

} // namespace

void RunStartupStep(const QString &name, const std::function<void()> &step)
{
    try {
        step();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        NoteStartupFailure(name);
    }
}

DatabasePlace DatabasePlaceOf(const QString &connectString)
{
    DatabasePlace place;
    place.value = ParseDBConnect(connectString, QStringLiteral("Server="));
    if (!place.value.isEmpty()) {
        place.kind = DatabasePlace::Server;
        return place;
    }
    place.value = UnquoteConnectValue(ParseDBConnect(connectString, QStringLiteral("Data Source=")));
    if (isNetworkPath(place.value)) {
        place.kind = DatabasePlace::NetworkPath;
        place.folder = upToLastSlash(place.value);
    } else if (place.value.startsWith(u'/')) {
        place.kind = DatabasePlace::LocalFile;
        place.folder = upToLastSlash(place.value);
    }
    return place;
}

int rtnOpenNetworkDatabase()
{
    try {
        WriteLog(QStringLiteral("Opening Network Database..."));
        const int refusalsToldBefore = CatalogueRefusalsTold();
        for (;;) {
            if (!gDatabaseLocation.isEmpty()) {
                const int opened = rtnOpenDatabase();
                if (opened == 0)
                    break;
                // In use by another session: the user asked to try the same catalogue again.
                if (CatalogueHeldElsewhere(opened))
                    continue;
                // The open's own message named a local file and why it failed.
                if (!gConnectString.isEmpty() && DatabasePlaceOf(gConnectString).kind != DatabasePlace::LocalFile) {
                    Tell(QStringLiteral("Network Database is not available") + CrLf +
                             QStringLiteral("Please supply the database connection information"),
                         vbCritical);
                }
            }
            upperLayers().showDatabaseWindow();
            if (gDatabaseLocation.isEmpty()) {
                if (Ask(QStringLiteral("You have not selected a database location") + CrLf +
                            QStringLiteral("Respond 'OK' to try again or 'CANCEL' to exit program"),
                        vbQuestion + vbOKCancel) == vbCancel)
                    TerminatedByUser(ProgramCancelled);
            }
        }
        SaveINIValues();
        // A database shared from elsewhere may belong to another version of the program.
        if (gDatabaseLocation.toUpper() != gAppDir.toUpper())
            testDatabaseStatusAtStart(refusalsToldBefore);
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("modOpenControlDB:rtnOpenNetworkDatabase"));
    }
    return 0;
}

void SaveINIValues()
{
    try {
        gINIdbConnect = gConnectString;
        gINIProviderIndex = qint16(gProviderID);
        gReturnCode = rtnSaveINIData(INIGroupConnection, 0);
        SetSQLGlobals();

        const DatabasePlace place = DatabasePlaceOf(gConnectString);
        IMainWindow &main = MainWindow();
        QString label;
        if (place.kind == DatabasePlace::LocalFile) {
            gDatabaseLocation = place.folder;
            label = QStringLiteral("Using Local Database");
        } else {
            gNDir = place.kind == DatabasePlace::NetworkPath ? place.folder : place.value;
            label = QStringLiteral("Using Network Database");
        }
        // Why the windows offer no New, Modify or Delete.
        if (CatalogueIsReadOnly())
            label += QStringLiteral(" (read-only: it can be viewed, not changed)");
        main.setDatabaseLabel(0, label);
        main.setDatabaseLabel(1, place.value);
        WriteRegistryKeys(gProgramName, QStringLiteral("Directories"));
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("SaveINIValues"));
    }
}

void WriteRegistryKeys(const QString &appName, const QString &section)
{
    const std::pair<const char *, const QString *> folders[] = {
        {"ADIR", &gDatabaseLocation}, {"DDIR", &gAppDir}, {"NDIR", &gNDir}, {"SDIR", &gSDir}};
    for (const auto &[key, value] : folders) {
        const QString name = QString::fromLatin1(key);
        try {
            QString stored;
            try {
                stored = GetSetting(appName, section, name);
            } catch (const VbError &error) {
                // A key that cannot be read counts as different: it is written.
                if (error.number() != VbErr::InvalidArgument)
                    throw;
            }
            if (!value->isEmpty() && *value != stored)
                SaveSetting(appName, section, name, *value);
        } catch (const VbError &error) {
            if (error.number() != VbErr::InvalidArgument)
                ReportFatalError(QStringLiteral("WriteRegistryKeys"));
        }
    }
}

QString InstanceName()
{
    return SingleInstance::serverName(gProgramName, SingleInstance::currentUserName());
}

void ActivatePrevInstance()
{
    if (!g_instance) {
        g_instance = std::make_unique<SingleInstance>();
        QObject::connect(g_instance.get(), &SingleInstance::activationRequested, g_instance.get(), comeToFront);
    }
    // The claim is what makes one copy the running one; the socket only carries the request.
    QString error;
    switch (g_instance->claim(InstanceName(), &error)) {
    case SingleInstance::Claim::Taken:
        return;
    case SingleInstance::Claim::Failed:
        // A full or closed runtime folder is the user's to mend, as a full home is.
        Tell(QStringLiteral("One copy of %1 runs for each user: the running copy keeps a lock file in the folder "
                            "'%2', but that file could not be made there (%3).")
                     .arg(gProgramTitle, QFileInfo(InstanceName()).absolutePath(), error) +
                 CrLf + QStringLiteral("Make room there and start the program again."),
             vbCritical, gProgramTitle);
        windows().endProgram(ExitCodeFatal);
        Q_UNREACHABLE(); // the compiler does not carry [[noreturn]] through the virtual call
    case SingleInstance::Claim::HeldElsewhere:
        break;
    }
    // The running copy may have its claim and not yet its socket.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        if (SingleInstance::requestActivation(InstanceName(), 1000))
            windows().endProgram(0);
        QThread::msleep(100);
    }
    Tell(gProgramTitle + QStringLiteral(" is already running, but its window could not be brought to the front."),
         vbExclamation, gProgramTitle);
    windows().endProgram(ExitCodeFatal);
}

void ListenForLaterCopies()
{
    // Without the socket this copy still runs alone; later starts then cannot bring it forward.
    if (g_instance && !g_instance->listen(InstanceName()))
        WriteLog(QStringLiteral("Later starts cannot reach this copy: no socket at ") + InstanceName());
}

void StopListeningForLaterCopies()
{
    g_instance.reset();
}

} // namespace zorvaks
