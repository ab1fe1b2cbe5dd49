/*
 * Offers to reinstall the program from a network folder. NetworkUpdateFolder finds that folder and
 * caches it in gNDir. UpdateApplication then looks there for a setup program, checks its publisher
 * signature and asks the user and the active window before starting setup and waiting for it. A
 * VbError on the way ends in the fatal-error report.
 */
#include "core/networkupdate.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/shell.h"
#include "core/startup.h"
#include "core/tellask.h"
#include "core/updatecheck.h"
#include "core/upperlayers.h"
#include "core/usersettings.h"
#include "core/versiongate.h"
#include "platform/messages.h"
#include "platform/signature.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QFileInfo>

namespace zorvaks {

namespace {

QString setupPath(const QString &folder)
{
    // Setup/Disk1/setup is preferred; otherwise Setup/setup is returned unchecked, and the caller
    // tests whether it exists.
    const QString onFirstDisk = folder + QStringLiteral("Setup/Disk1/setup");
    return QFileInfo::exists(onFirstDisk) ? onFirstDisk : folder + QStringLiteral("Setup/setup");
}
} // namespace

QString NetworkUpdateFolder()
{
    // The sources are tried in order: the cached gNDir, the NDir setting under Directories, then
    // gUpdateAppDir. The first non-empty one stays cached.
    if (gNDir.isEmpty())
        gNDir = GetSetting(gProgramName, QStringLiteral("Directories"), QStringLiteral("NDir"));
    if (gNDir.isEmpty())
        gNDir = gUpdateAppDir;
    // A trailing slash lets setupPath append "Setup/..." directly: "net/app" becomes "net/app/".
    if (!gNDir.endsWith(u'/'))
        gNDir += u'/';
    return gNDir;
}

void UpdateApplication(bool &)
{
    try {
        const QString termination = QStringLiteral("Contact Information Services if ") + gProgramName +
                                    QStringLiteral(" fails to start properly") + CrLf + gProgramName +
                                    QStringLiteral(" is terminating");
        const QString setup = setupPath(NetworkUpdateFolder());
        if (!QFileInfo::exists(setup)) {
            Tell(QStringLiteral("Unable to locate the Setup Installation file at '") + setup + QStringLiteral("'.") +
                     CrLf + QStringLiteral("A full installation must be done manually."),
                 vbInformation);
            return;
        }
        const QByteArray key = UpdatePublicKey();
        // An empty key counts as unverified, so setup starts only with a signature file (setup
        // path plus SignatureSuffix) that checks out.
        if (key.isEmpty() || !VerifyFileSignature(setup, setup + SignatureSuffix, key)) {
            WriteLog(QStringLiteral("Setup not started: no valid publisher signature for '") + setup + u'\'');
            Tell(QStringLiteral("Unable to verify the Setup Installation file at '") + setup + QStringLiteral("'.") +
                     CrLf + QStringLiteral("A full installation must be done manually."),
                 vbInformation);
            return;
        }
        const int answer =
            Ask(QStringLiteral("Respond 'YES' to run Install Shield to re-install the application for you.") + CrLf +
                    QStringLiteral("-or-") + CrLf + QStringLiteral("Respond 'NO' to skip the installation process") +
                    CrLf + CrLf + QStringLiteral("You may re-run ") + gProgramName +
                    QStringLiteral(" after the new installation is complete.") + CrLf + CrLf + termination,
                vbYesNo);
        // The unsaved-changes question is asked only after Yes. Declining either question returns
        // with nothing started.
        if (answer != vbYes || !AbandonChangesOnActiveWindow())
            return;
        // A setup that cannot be started has been reported; the program goes on.
        if (ShellAndWait(setup, {}, vbMinimizedFocus, true) != 0)
            LogoffProgram();
    } catch (const VbError &error) {
        // Called inside the catch block, so ReportFatalError reads this VbError through
        // CurrentErrorDetails.
        ReportFatalError(QStringLiteral("UpdateApplication"));
    }
}

} // namespace zorvaks
