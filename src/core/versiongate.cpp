#include "core/versiongate.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/cataloguerefusal.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/networkupdate.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "core/startup.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "core/versioncheck.h"
#include "platform/adodb.h"
#include "platform/mail.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QDir>
#include <utility>

namespace zorvaks {

QString gUpdateAppDir;
int gUserLevel = 0;

namespace {


bool isOneOf(int number, std::initializer_list<int> numbers)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// The version row: the first row of INIFile (on other dialects the row of this program).
// Returns false when the table or its rows are missing: the gate then has nothing to compare.
bool readVersionRow()
{
    QString sql = QStringLiteral("SELECT * FROM INIFile ");
    QVariantList values;
    if (gSQLDialect != SQLDialectJet) {
        sql += QStringLiteral("WHERE ProgramName = ?");
        values << gProgramName;
    }
    Recordset rs;
    try {
        rs.Open(CleanSQL(sql), CatalogueConnection(), adOpenDynamic, adLockOptimistic, values);
    } catch (const VbError &error) {
        if (!error.description().contains(QLatin1String("ProgramName"), Qt::CaseInsensitive))
            throw;
        // An older version table without the column: its first row is the version row.
        rs.Open(CleanSQL(QStringLiteral("SELECT * FROM INIFile ")), CatalogueConnection(), adOpenDynamic,
                adLockOptimistic);
    }
    if (rs.Bof() && rs.Eof())
        return false;
    rs.MoveFirst();
    auto textOf = [&rs](const QString &column) {
        return rs.HasField(column) ? rs.Fields(column).toString() : QString();
    };
    gDatabaseVersion = textOf(QStringLiteral("Version"));
    gUpdateAppDir.clear();
    gUpdateAppDir = textOf(QStringLiteral("UpdateAppDir"));
    QString folder;
    CreateUpdateFolder(folder);
    rs.Close();
    return true;
}

void passWithoutVersionRow()
{
    gUpdateAppDir.clear();
    QString folder;
    CreateUpdateFolder(folder);
}

// Shows the gate's notice in the logoff warning window. False when the user kept unsaved changes.
// The notice is taken by value: the unsaved-changes question replaces the message text.
bool logOff(QString notice)
{
    if (!AbandonChangesOnActiveWindow()) {
        WriteLog(QStringLiteral("Logoff postponed: unsaved changes kept"));
        return false;
    }
    // The window reads its notice from the message text.
    gMessageText = std::move(notice);
    ShowLogoffWarning();
    return true;
}

// "Use Local DB": the user picks another database, which is then saved and shown.
void useLocalDatabase()
{
    if (upperLayers().showDatabaseWindow)
        upperLayers().showDatabaseWindow();
    SaveINIValues();
    MainWindow().showMainWindow();
    gReturnCode = 0;
}

bool endWithNotice(const QString &notice)
{
    Tell(notice, vbExclamation);
    return EndProgramOrderly();
}
} // namespace

QString MaintenanceNotice(bool networkDatabase)
{
    return QStringLiteral("Maintenance is currently being performed on the") +
           (networkDatabase ? QStringLiteral(" Network Database.") : QStringLiteral(" Database.")) + CrLf + CrLf +
           QStringLiteral("Please try again later.  If you continue to experience ") +
           QStringLiteral("problems, please contact Information Services.") + CrLf + CrLf;
}

QString NewVersionNotice(const QString &newVersion, const QString &programVersion)
{
    return QStringLiteral("A new version (V") + newVersion + QStringLiteral(") ") + QStringLiteral(" of the ") +
           gProgramTitle + QStringLiteral(" has been released.") + CrLf + CrLf +
           QStringLiteral("This program version is V") + programVersion + QStringLiteral(".") + CrLf + CrLf;
}

QString DatabaseInUseNotice()
{
    return QStringLiteral("Database currently in use by someone else.  ") + QStringLiteral("Please try again later.");
}

QString DatabaseNotAvailableNotice()
{
    return QStringLiteral("Database not currently available.  ") + CrLf + QStringLiteral("Your ") + gProgramName +
           QStringLiteral(" Registry settings may be incorrect.  Please verify ") +
           QStringLiteral("that the proper directory is specified for the Back End database.");
}

QString VersionGateNotice(const VbError &error)
{
    // A catalogue file another program holds (the lock of a file in use) is one in use too, and so
    // is a server's whose statement it stopped while another session held the tables.
    if (isOneOf(error.number(), {3051, 3000, 3261, 75}) || CatalogueHeldElsewhere(error.number()))
        return DatabaseInUseNotice();
    if (isOneOf(error.number(), {VbErr::CouldNotFindFile, 3044, 91}))
        return DatabaseNotAvailableNotice();
    return QString();
}

void CreateUpdateFolder(QString &folder)
{
    if (!folder.isEmpty())
        return;
    folder = gAppDir + QStringLiteral("Updates/");
    if (QFileInfo::exists(folder))
        return;
    WriteLog(QStringLiteral("Creating Update Folder: ") + folder);
    QDir(gAppDir).mkdir(QStringLiteral("Updates"));
}

bool ValidateMDACVersion()
{
    // The Windows data-access components have no counterpart here; the back end's own client
    // libraries come with the system packages.
    WriteLog(
        QStringLiteral("Data access components version undetermined on this platform: Unable to verify MDAC Version"));
    return true;
}

bool TestDatabaseStatus()
{
    WriteLog(QStringLiteral("Testing Database Status..."));
    gReturnCode = 0;
    try {
        if (!readVersionRow()) {
            passWithoutVersionRow();
            return true;
        }
    } catch (const VbError &error) {
        if (error.description().contains(QLatin1String("INIFile"), Qt::CaseInsensitive)) {
            passWithoutVersionRow();
            return true;
        }
        // The catalogue refusing the read (in use, damaged, out of reach, ...) is told by the
        // caller as every command tells it.
        if (IsCatalogueRefusal(error))
            throw;
        const QString notice = VersionGateNotice(error);
        if (!notice.isEmpty())
            return endWithNotice(notice);
        ReportFatalError(QStringLiteral("TestDatabaseStatus"));
    }

    const DatabaseVersionVerdict verdict = CompareDatabaseVersion(gDatabaseVersion, gProgramVersion);
    if (verdict.older) {
        gMessageText = MaintenanceNotice(MainWindow().networkDatabaseOptionChecked());
    } else if (verdict.newer) {
        gMessageText = NewVersionNotice(gDatabaseVersion, gProgramVersion);
    } else if (ValidateMDACVersion()) {
        return true;
    }
    if (!logOff(gMessageText))
        return false;
    if (gReturnCode < 0) {
        useLocalDatabase();
        return true;
    }
    if (verdict.newer) {
        // The logoff window as it stands never comes back here; a window that lets the user go
        // on would hand over to the network update.
        bool forceSetup = verdict.forceSetup;
        if (!gDebugMode)
            UpdateApplication(forceSetup);
        LogoffProgram();
    }
    return true;
}

void ResetVersionGate()
{
    gUpdateAppDir.clear();
    gUserLevel = 0;
    mailSystem().NewSession = false;
}

bool EndProgramOrderly()
{
    if (!AbandonChangesOnActiveWindow()) {
        WriteLog(QStringLiteral("Program end postponed: unsaved changes kept"));
        return false;
    }
    LogoffProgram();
}

void LogoffProgram()
{
    CloseAllDatabases();
    CloseDatabase();
    UnloadAllForms();
    gReturnCode = 0;
    windows().endProgram(0);
    Q_UNREACHABLE(); // the compiler does not carry [[noreturn]] through the virtual call
}

} // namespace zorvaks
