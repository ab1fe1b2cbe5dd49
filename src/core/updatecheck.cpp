/*
 * Checks the update site for a newer program version and offers to install it. checkForUpdates
 * passes the catalogue's version gate, fetches version.txt when IsTrustedUpdateSite accepts the
 * folder address, parses the list and compares versions. On a yes it takes the automatic route
 * (download the update program and its signature, verify them, run the program) when the list has
 * a marker and the local catalogue file is present; otherwise it takes the browser route.
 * rtnCheckAutoUpdates and rtnSetAutoUpdates tie the menu text to gINIOpt3 and to the saved
 * interval and last-check date.
 */
#include "core/updatecheck.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/cataloguerefusal.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/registry.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "core/versioncheck.h"
#include "core/versiongate.h"
#include "platform/inet.h"
#include "platform/messages.h"
#include "platform/signature.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zorvaks {

namespace {
// Appended to "&Enable" or "&Disable"; rtnSetAutoUpdates reads the letter after "&" back.
const QString AutomaticUpdates = QStringLiteral(" Automatic Updates");
// Days between automatic checks when the settings row holds no interval.
constexpr int DefaultCheckInterval = 30;
// The site's update program and its detached signature.
const QString UpdateProgram = QStringLiteral("Update");

// The text at an address; "" when nothing arrives, the connection fails or times out, or the
// server answers with an error status other than "not there" (*notThere).
QString fetchText(const QString &address, bool *notThere = nullptr)
{
    try {
        Inet &inet = MainWindow().inet();
        const QString text = inet.OpenURL(address);
        // Status codes below 400 return the body; from 400 on the body is dropped and only 404 or
        // 410 set *notThere, so a 500 reaches the caller like a failed connection.
        if (inet.ResponseCode < 400)
            return text;
        // A server's own error page is no version list, whatever it says.
        WriteLog(QStringLiteral("Update site answered ") + QString::number(inet.ResponseCode) + QStringLiteral(": ") +
                 address);
        if (notThere)
            *notThere = inet.ResponseCode == 404 || inet.ResponseCode == 410;
        return QString();
    } catch (const VbError &error) {
        WriteLog(QStringLiteral("Update site not reached (") + QString::number(error.number()) + QStringLiteral("): ") +
                 error.description());
        return QString();
    }
}

void showUnlessSilent(bool silent, const QString &text, int icon)
{
    if (!silent)
        Tell(text, icon);
}

void reportNoConnection(bool silent)
{
    WriteLog(QStringLiteral("No Internet Connection"));
    showUnlessSilent(
        silent,
        QStringLiteral("There was a problem accessing the internet update web site.") + CrLf + CrLf +
            QStringLiteral("Make sure that you have an active internet connection and try again.") + CrLf + CrLf +
            QStringLiteral("Should the problem persist, please contact Technical Support by going to our web site.") +
            CrLf,
        vbExclamation);
}

bool localCatalogueFileExists()
{
    // The delivered catalogue keeps its own letter case ("ZorvaksDB.mdb").
    const QString name = gProgramName + QStringLiteral("DB.mdb");
    // Compared case-insensitively over the folder listing, so "zorvaksdb.MDB" matches as well as
    // the delivered name.
    const QStringList files = QDir(gAppDir).entryList(QDir::Files);
    return std::any_of(files.cbegin(), files.cend(),
                       [&name](const QString &file) { return file.compare(name, Qt::CaseInsensitive) == 0; });
}

void emptyFolder(const QString &folder)
{
    QDir dir(folder);
    // Removes files only, hidden and system ones included; subfolders are left, and failed removes
    // are ignored.
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(file);
}

// The browser route: the site's instructions, then the full download in the browser.
void manualRoute(const QString &folderAddress, const VersionList &list, const QString &localFolder)
{
    // The instructions name is used only when the list had at least three fields.
    if (list.fieldCount >= 3) {
        // UpdateFileAddress yields nothing for a name that is not a file of the update site; the
        // instructions are then skipped, but the download may still go ahead.
        if (const auto page = UpdateFileAddress(folderAddress, list.instructionsName)) {
            const QString instructions = fetchText(page->toString());
            if (!instructions.isEmpty()) {
                WriteLog(QStringLiteral("Upgrade instructions displayed"));
                Tell(instructions + QStringLiteral("We suggest using the following download directory: ") +
                         localFolder + CrLf,
                     vbInformation);
            }
        } else {
            WriteLog(QStringLiteral("Upgrade instructions refused (not a file of the update site): ") +
                     list.instructionsName);
        }
    }
    const auto download = UpdateFileAddress(folderAddress, list.downloadName);
    if (!download) {
        WriteLog(QStringLiteral("File download refused (not a file of the update site): ") + list.downloadName);
        return;
    }
    WriteLog(QStringLiteral("File download initiated: ") + download->toString());
    gReturnCode = LaunchURL(download->toString());
}

// The automatic route: the site's update program, started only with a valid publisher signature.
// Returns false when the manual route is to be taken instead.
bool automaticRoute(const QString &folderAddress, const QString &localFolder)
{
    // Emptied first so that the signature check below only sees the two files just downloaded.
    emptyFolder(localFolder);
    const QString program = localFolder + UpdateProgram;
    const QStringList files{UpdateProgram, UpdateProgram + SignatureSuffix};
    for (int position = 0; position < files.size(); ++position) {
        if (!InternetGetFile(folderAddress + files.at(position), localFolder + files.at(position), true)) {
            WriteLog(QStringLiteral("An error occured while downloading the application update files.") + CrLf +
                     QStringLiteral("Please try the Update Process again.  If the problem persists, ") +
                     QStringLiteral("Please contact Technical Support.") + u' ' + QString::number(position));
            return false;
        }
        ShowStatusOnActiveWindow(
            QStringLiteral("File Download %1 of %2 Completed").arg(position + 1).arg(files.size()));
    }
    const QByteArray key = UpdatePublicKey();
    // An empty key fails like a bad signature; the program file is removed and the browser route
    // follows.
    if (key.isEmpty() || !VerifyFileSignature(program, program + SignatureSuffix, key)) {
        WriteLog(QStringLiteral("Update not started: no valid publisher signature for '") + program + u'\'');
        QFile::remove(program);
        return false;
    }
    // Made executable, for the owner only, once the signature has verified.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // When the user keeps unsaved work the update is not run, but it returns true so the browser
    // route is not taken either.
    if (!AbandonChangesOnActiveWindow()) {
        WriteLog(QStringLiteral("Update postponed: unsaved changes kept"));
        return true;
    }
    WriteLog(QStringLiteral("Calling '") + program);
    // A program that cannot be started has been reported; the program goes on.
    if (ShellAndWait(program, {}, vbNormalFocus, true) != 0)
        LogoffProgram();
    return true;
}

void checkForUpdates(bool silent)
{
    // A catalogue that fails the gate ends the check before anything is fetched.
    if (!TestDatabaseStatus())
        return;
    const QString programVersion = gProgramVersion;
    const QString folderAddress = UpdateFolderAddress(gWebAddress2, gProgramName);
    WriteLog(QStringLiteral("Checking for Program Updates"));
    gMessageTitle = gProgramTitle + QStringLiteral(" - Checking for Updates");

    QString text;
    bool listNotThere = false;
    // A refused address leaves text empty and listNotThere false, so it is reported as no
    // connection.
    if (IsTrustedUpdateSite(QUrl(folderAddress, QUrl::StrictMode)))
        text = fetchText(folderAddress + QStringLiteral("version.txt"), &listNotThere);
    else
        WriteLog(QStringLiteral("Update site refused (https only): ") + folderAddress);
    // A timeout gives "" with listNotThere false, which is reported as no connection; a 404 gives
    // "" with listNotThere true and goes on to "no updates" below.
    if (text.isEmpty() && !listNotThere) {
        reportNoConnection(silent);
        return;
    }
    if (listNotThere || IsNotFoundPage(text)) {
        WriteLog(QStringLiteral("No Updates Available"));
        showUnlessSilent(silent,
                         QStringLiteral("There are no program updates available for ") + gProgramTitle +
                             QStringLiteral(".") + CrLf + CrLf + QStringLiteral("Please check back another time"),
                         vbInformation);
        return;
    }
    const VersionList list = ParseVersionList(text);
    // More fields than MaxVersionListFields is treated like a failed fetch rather than used.
    if (list.fieldCount > MaxVersionListFields) {
        WriteLog(QStringLiteral("Version list not understood: %1 fields").arg(list.fieldCount));
        reportNoConnection(silent);
        return;
    }
    if (!IsNewerVersionText(list.newestVersion, programVersion))
        return;

    // The hourglass is off while the question is open and comes back once the user agrees.
    SetHourglass(false);
    WriteLog(QStringLiteral("A new version is available: ") + list.newestVersion);
    if (Ask(NewVersionNotice(list.newestVersion, programVersion) +
                QStringLiteral("Would you like to download an update for this application now?"),
            vbQuestion + vbYesNo) != vbYes) {
        WriteLog(QStringLiteral("Application Update offer declined"));
        return;
    }
    SetHourglass(true);
    QString localFolder;
    CreateUpdateFolder(localFolder);
    // The automatic route needs a marker in the list and the delivered catalogue file; after a
    // failed download or signature it returns false and the browser route follows.
    if (!list.marker.isEmpty() && localCatalogueFileExists() && automaticRoute(folderAddress, localFolder))
        return;
    manualRoute(folderAddress, list, localFolder);
}
} // namespace

bool AutomaticCheckDue(const QDate &lastCheck, int intervalDays, const QDate &today)
{
    // Due when no check was ever saved or the interval has run out: a last check on day 1 with an
    // interval of 30 is due from day 31 on.
    return !lastCheck.isValid() || lastCheck.addDays(intervalDays) <= today;
}

void mnuUpdateCheck_Click(bool silent)
{
    SetHourglass(true);
    ShowStatusOnActiveWindow(QStringLiteral("Checking for Program Updates..."));
    const auto endOfCheck = [] {
        ShowStatusOnActiveWindow(QString());
        SetHourglass(false);
    };
    try {
        checkForUpdates(silent);
    } catch (const VbError &error) {
        // A refusal is not fatal: status line and hourglass are cleared and the error is rethrown
        // to the calling command; any other VbError goes to ReportFatalError first.
        if (!IsCatalogueRefusal(error))
            ReportFatalError(QStringLiteral("modUpdates:mnuUpdateCheck_Click"));
        // Passed on by the gate: the command that asked for the check tells it, with the work on
        // screen kept.
        endOfCheck();
        throw;
    }
    endOfCheck();
}

bool rtnCheckAutoUpdates(const MenuItemHook &item)
{
    try {
        // A missing item becomes ItemNotFound, which the handler answers by switching automatic
        // updates off and saving that.
        if (!item)
            throw VbError(VbErr::ItemNotFound, QStringLiteral("Item not found in this collection."));
        if (!gINIOpt3) {
            item.setText(QStringLiteral("&Enable") + AutomaticUpdates);
            return false;
        }
        item.setText(QStringLiteral("&Disable") + AutomaticUpdates);
        // A row that holds no interval checks every DefaultCheckInterval days, and keeps that
        // interval from the first check on.
        const qint16 interval = gINIIntervalHeld ? gINIInterval : qint16(DefaultCheckInterval);
        const QDate today = QDate::currentDate();
        if (!AutomaticCheckDue(gINILastDate, interval, today))
            return true;
        // Interval, held flag and date are saved before the check runs, so a failing check is not
        // retried until the next interval.
        gINIInterval = interval;
        gINIIntervalHeld = true;
        gINILastDate = today;
        gReturnCode = rtnSaveINIData(INIGroupUpdateCheck, 0);
    } catch (const VbError &error) {
        if (error.number() == VbErr::ItemNotFound) {
            if (item)
                item.setVisible(false);
            gINIOpt3 = 0;
            try {
                // A failure to save the switched-off option is ignored; it still returns false.
                gReturnCode = rtnSaveINIData(INIGroupOptions, 3);
            } catch (const VbError &) {
            }
            return false;
        }
        ReportFatalError(QStringLiteral("modUpdates:rtnCheckAutoUpdates"));
    }
    // The check deals with its own errors; a refusal of the catalogue goes on to the command.
    mnuUpdateCheck_Click(true);
    return true;
}

bool rtnSetAutoUpdates(const MenuItemHook &item)
{
    bool switchOn = false;
    try {
        // Position 1 is the letter after "&": "&Disable..." switches off, and any other text
        // switches on.
        switchOn = item.text().mid(1, 1) != QLatin1String("D");
        item.setText((switchOn ? QStringLiteral("&Disable") : QStringLiteral("&Enable")) + AutomaticUpdates);
        // gINIOpt3 holds -1 for on and 0 for off; option 3 of the options group is saved at once.
        gINIOpt3 = switchOn ? -1 : 0;
        gReturnCode = rtnSaveINIData(INIGroupOptions, 3);
    } catch (const VbError &error) {
        ReportFatalError(QStringLiteral("modUpdates:rtnSetAutoUpdates"));
    }
    // As in the load: the check at once deals with its own errors, a refusal of the catalogue goes on.
    if (switchOn)
        gReturnCode = rtnCheckAutoUpdates(item) ? -1 : 0;
    return switchOn;
}

bool InternetGetFile(const QString &address, const QString &localPath, bool deleteFirst)
{
    const QString downloading = QStringLiteral("Downloading Program Updates...");
    TellStatus(downloading);
    WriteLog(downloading + address);
    // With deleteFirst an existing file is removed; a file still there afterwards, or present
    // without deleteFirst, stops the download.
    if (deleteFirst && QFileInfo::exists(localPath))
        QFile::remove(localPath);
    if (QFileInfo::exists(localPath)) {
        WriteLog(QStringLiteral("modUpdates:InternetGetFile:Unable to delete files"));
        return false;
    }
    try {
        Inet &inet = MainWindow().inet();
        const QByteArray content = inet.OpenURLBytes(address);
        if (inet.ResponseCode == 404)
            WriteLog(QStringLiteral("modUPdates:InternetGetFile:File not found: ") + address);
        // Only status 200 writes a file; 404 is logged by address, and every other status returns
        // false quietly.
        if (inet.ResponseCode != 200)
            return false;
        QFile file(localPath);
        // A file that cannot be opened or is written short is removed, so no partial download
        // stays at localPath.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            file.remove();
            return false;
        }
    } catch (const VbError &error) {
        WriteLog(QStringLiteral("modUpdates:InternetGetFile:") + error.description());
        return false;
    }
    TellStatus(QStringLiteral("Program Update Download Complete"), AlsoLogged::Yes);
    return true;
}

int LaunchURL(const QString &address)
{
    constexpr int ShellSuccess = 33, ShellNoAssociation = 31;
    // A nonzero result from starting xdg-open counts as success (33), zero as no association (31).
    return programStarter().start(QStringLiteral("xdg-open"), {address}, QString()) != 0 ? ShellSuccess
                                                                                         : ShellNoAssociation;
}

QByteArray UpdatePublicKey()
{
    // The key is read through GetRegSource under "Update Public Key"; an empty result makes
    // automaticRoute refuse the update.
    return DecodeSignaturePublicKey(GetRegSource(QStringLiteral("Update Public Key")));
}

} // namespace zorvaks
