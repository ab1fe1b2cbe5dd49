#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/programend.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace zorvaks {

QString gAppDir;
QString gProgramName;
QString gProgramTitle;
QString gProgramVersion;
QString gProgramDate;
QString gCompanyWord;
std::array<QString, 6> gCompanyAddressLine;
bool gDebugMode = false;

QString gMessageTitle;
QString gMessageText;
int gReturnCode = 0;

QString FormatProgramVersion(int major, int minor, int revision)
{
    return FormatNumber(major, QStringLiteral("#0")) + u'.' + FormatNumber(minor, QStringLiteral("00")) + u'.' +
           FormatNumber(revision, QStringLiteral("0000"));
}

QString CompanyField()
{
    return QStringLiteral(ZV_COMPANY_FIELD);
}

void SplitCompanyName(const QString &companyField)
{
    gCompanyWord = companyField.section(u' ', 0, 0);
    gCompanyAddressLine.fill(QString());
    const QStringList parts = companyField.split(u';');
    std::size_t slot = 1;
    for (int i = 0; i < parts.size() && slot < gCompanyAddressLine.size(); ++i) {
        const bool lastPart = i == parts.size() - 1;
        // The part after the last ";" counts only with at least two characters.
        if (lastPart && i > 0 && parts.at(i).size() < 2)
            break;
        gCompanyAddressLine[slot++] = parts.at(i).trimmed();
    }
}

void SplitCompanyName()
{
    SplitCompanyName(CompanyField());
}

QStringList DeliveredFiles()
{
    return {QStringLiteral("zorvaks.CFG"), QStringLiteral("ZorvaksDB.mdb")};
}

namespace {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Copies the delivered files missing from the per-user folder into it, the control file last:
// until that is there the folder counts as not seeded, and the next start tries again. A delivered
// file other than the control file that the source lacks is left out (a missing catalogue is the
// start-up's to ask for). "" when the folder holds the control file; otherwise the user's message
// saying what failed, where.
QString seedPerUserFolder(const QString &perUserDir, const QString &source, QStringList files)
{
    const QString intro = QStringLiteral("The program keeps this user's control file and catalogue in the folder "
                                         "'%1', but ")
                              .arg(perUserDir);
    const QString makeRoom = CrLf + QStringLiteral("Make room there, or give this user the right to write it, and "
                                                   "start the program again.");
    if (!QDir().mkpath(perUserDir)) {
        const int error = errno;
        return intro + QStringLiteral("that folder could not be made (%1).").arg(systemErrorText(error)) + makeRoom;
    }
    const QString controlFile = files.value(0);
    files.move(0, files.size() - 1);
    for (const QString &file : files) {
        const QString from = source + u'/' + file;
        const QString target = perUserDir + u'/' + file;
        if (QFileInfo::exists(target))
            continue;
        if (!QFileInfo::exists(from)) {
            if (file != controlFile)
                continue;
            return intro + QStringLiteral("the file '%1' that it is filled from is missing.").arg(from) + CrLf +
                   QStringLiteral("Install the program again.");
        }
        QFile copy(from);
        if (!copy.copy(target)) {
            // A full disk is told by the copy only as a failed write.
            const QStorageInfo disk(perUserDir);
            const QString reason = disk.isValid() && disk.bytesAvailable() < QFileInfo(from).size()
                                       ? QStringLiteral("the disk is full")
                                       : copy.errorString();
            return intro + QStringLiteral("the file '%1' could not be copied there (%2).").arg(from, reason) + makeRoom;
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return QString();
}

} // namespace

QString ResolveProgramFolder(const QString &executableDir, const QString &perUserDir, const QString &installedDataDir,
                             const QStringList &deliveredFiles, QString *failure)
{
    auto withSlash = [](QString dir) {
        dir = QDir::fromNativeSeparators(dir);
        if (!dir.endsWith(u'/'))
            dir += u'/';
        return dir;
    };
    if (failure)
        failure->clear();
    // The control file marks a program folder; a missing catalogue is the start-up's to ask for.
    const QString controlFile = deliveredFiles.value(0);
    auto holdsControlFile = [&](const QString &dir) { return QFileInfo::exists(dir + u'/' + controlFile); };
    if (holdsControlFile(executableDir) && QFileInfo(executableDir).isWritable())
        return withSlash(executableDir);

    // Seeded on the first start only: a file the user removed later stays removed.
    if (!holdsControlFile(perUserDir)) {
        const QString source = holdsControlFile(executableDir) ? executableDir : installedDataDir;
        const QString failed = seedPerUserFolder(perUserDir, source, deliveredFiles);
        if (failure)
            *failure = failed;
    }
    return withSlash(perUserDir);
}

QString HomeFolder(const QString &homeVariable, const QString &accountHome)
{
    for (const QString &folder : {homeVariable, accountHome})
        if (!folder.isEmpty())
            return QDir::cleanPath(folder) == QDir::rootPath() ? QString() : folder;
    return QString();
}

int InitAppGlobals()
{
    // The per-user files live under the home folder; with HOME unset Qt would put them under "/".
    const passwd *account = getpwuid(getuid());
    const QString home =
        HomeFolder(qEnvironmentVariable("HOME"), account ? QFile::decodeName(account->pw_dir) : QString());
    if (home.isEmpty()) {
        Tell(QStringLiteral("No home folder is known for this user: set HOME and start the program again."), vbCritical,
             QStringLiteral(ZV_PROGRAM_TITLE));
        windows().endProgram(ExitCodeFatal);
    }
    qputenv("HOME", QFile::encodeName(home));
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/") + exe.completeBaseName();
    QString failure;
    gAppDir = ResolveProgramFolder(exe.absolutePath(), perUser, QStringLiteral(ZV_DATA_INSTALL_DIR), DeliveredFiles(),
                                   &failure);
    if (!failure.isEmpty()) {
        Tell(failure, vbCritical, QStringLiteral(ZV_PROGRAM_TITLE));
        windows().endProgram(ExitCodeFatal);
    }
    gProgramVersion = FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION);
    gProgramName = exe.completeBaseName();
    gProgramTitle = QStringLiteral(ZV_PROGRAM_TITLE);
    gProgramDate = FormatDateTime(exe.lastModified(), QStringLiteral("MM/DD/YYYY"));
    return 0;
}

void ResetAppGlobals()
{
    gAppDir.clear();
    gProgramName.clear();
    gProgramTitle.clear();
    gProgramVersion.clear();
    gProgramDate.clear();
    gCompanyWord.clear();
    gCompanyAddressLine.fill(QString());
    gDebugMode = false;
    gMessageTitle.clear();
    gMessageText.clear();
    gReturnCode = 0;
}

} // namespace zorvaks
